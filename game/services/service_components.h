#pragma once
// Registers the components that connect the game to the device's services: the reminder and the
// gameplay recorder.
namespace engine {
class ComponentRegistry;
}

void RegisterServiceComponents(engine::ComponentRegistry& registry);
