#pragma once
// Registers the game's component types (content names them) and makes the game's assets.
namespace engine {
class ComponentRegistry;
}

void RegisterGameComponents(engine::ComponentRegistry& registry);
/// Sounds, sprites and fonts of the game, registered by name for content to refer to.
void RegisterGameAssets();
