/*
 * Enters a fixed set of track component types in the registry it is handed and keeps no state of
 * its own. It has to run before content naming these types is loaded, and a further type needs its
 * own Register call here.
 */
#include "game/track/obstacle_components.h"

#include "engine/scene/registry.h"
#include "game/track/barrier_controller.h"
#include "game/track/barrier_information.h"
#include "game/track/bonus_road_down.h"
#include "game/track/high_items_controller.h"
#include "game/track/item_bonus_information.h"
#include "game/track/item_information.h"
#include "game/track/particle_burst.h"
#include "game/track/play_particle.h"

void RegisterObstacleComponents(engine::ComponentRegistry& registry) {
    registry.Register<BarrierController>();
    registry.Register<BarrierInformation>();
    registry.Register<ItemInformation>();
    registry.Register<HighItemsController>();
    registry.Register<BonusRoadDown>();
    registry.Register<ItemBonusInformation>();
    registry.Register<ParticleBurst>();
    registry.Register<PlayParticle>();
}
