#pragma once
// What the game registers before it builds a scene, for tests that build scenes from the content
// without LoadGameContent: the engine's and the game's component types and the game's built-in assets.
#include "engine/content/engine_components.h"
#include "engine/scene/registry.h"
#include "game/game_components.h"

namespace test {

inline void RegisterGameTypesAndAssets() {
    engine::RegisterEngineComponents(engine::ComponentRegistry::Global());
    RegisterGameComponents(engine::ComponentRegistry::Global());
    RegisterGameAssets();
}

}  // namespace test
