#pragma once
// What the game registers before it builds a scene, for tests that build scenes from the content
// without LoadGameContent: the engine's and the game's component types, the game's built-in assets and
// the text table.
#include "engine/content/engine_components.h"
#include "engine/scene/registry.h"
#include "game/game_components.h"
#include "tests/support/text_table.h"

namespace test {

inline void RegisterGameTypesAndAssets() {
    engine::RegisterEngineComponents(engine::ComponentRegistry::Global());
    RegisterGameComponents(engine::ComponentRegistry::Global());
    RegisterGameAssets();
    LoadTextTable();
}

}  // namespace test
