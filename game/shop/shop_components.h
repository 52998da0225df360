#pragma once
// Registers the shop page's component types.
namespace engine {
class ComponentRegistry;
}

void RegisterShopComponents(engine::ComponentRegistry& registry);
