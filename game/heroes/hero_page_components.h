#pragma once
// Registers the component types of the hero and hoverboard chooser.
namespace engine {
class ComponentRegistry;
}

void RegisterHeroPageComponents(engine::ComponentRegistry& registry);
