#pragma once
// Registers the physics component types (Rigidbody, BoxCollider) that content may name.
namespace engine {
class ComponentRegistry;
void RegisterPhysicsComponents(ComponentRegistry& registry);
}  // namespace engine
