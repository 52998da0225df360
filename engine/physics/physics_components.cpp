/*
 * Registers the body and box collider types with the given registry, one call for each.
 */
#include "engine/physics/physics_components.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/registry.h"

namespace engine {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Register<Rigidbody>();
    registry.Register<BoxCollider>();
}

}  // namespace engine
