/*
 * Finds the bundle for a world, falling back to one offline bundle built at first need.
 */
#include "platform/services/world_services.h"

namespace platform {

Services& ServicesOf(const engine::World* world) {
    if (!world) world = engine::World::Current();
    if (world)
        if (auto* system = world->GetSystem<WorldServices>()) return system->services();
    static Services offline = MakeOfflineServices();
    return offline;
}

}  // namespace platform
