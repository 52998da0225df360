#pragma once
// How a world's components reach the services handed in at start: the application (or a test)
// adds a WorldServices system holding the bundle, and a component asks ServicesOf(world()).
//
//     platform::Services services = platform::MakeOfflineServices();
//     world.AddSystem(std::make_unique<platform::WorldServices>(services));
//
// The bundle must outlive the world. A world that was handed none gets offline services and the
// system clock, shared by every such world, so that a part of the game can run and be tested on
// its own. Main thread only.
#include "engine/scene/world.h"
#include "platform/services/services.h"

namespace platform {

class WorldServices final : public engine::WorldSystem {
public:
    explicit WorldServices(Services& services) : services_(services) {}
    Services& services() const { return services_; }

private:
    Services& services_;
};

/// The services handed to `world` (null: the world being run); the shared offline ones when none
/// were.
Services& ServicesOf(const engine::World* world);

}  // namespace platform
