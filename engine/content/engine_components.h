#pragma once
// Registers every engine component type that content may name.
namespace engine {
class ComponentRegistry;
void RegisterEngineComponents(ComponentRegistry& registry);
}  // namespace engine
