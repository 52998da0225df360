#pragma once
// Registers the component types of the track's barriers, collectibles, sky pool, sinking bonus-road
// segments and their effects, so that content may name them.
namespace engine {
class ComponentRegistry;
}

void RegisterObstacleComponents(engine::ComponentRegistry& registry);
