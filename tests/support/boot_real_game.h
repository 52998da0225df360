#pragma once
// Boots `content` in `world` as the executable does: the game systems, the content (`content` then
// builds the world's scenes, so it must outlive `world`'s use), the loading scene, stepped at 60 frames a second until the main scene is in (at most 8 s of
// game time). Returns false with `error` set when the content or a scene cannot be loaded.
#include <string>

#include "engine/content/content_library.h"
#include "engine/scene/world.h"
#include "game/game_content.h"

namespace test {

inline bool BootRealGame(engine::World& world, engine::ContentLibrary& content, std::string& error) {
    AddGameSystems(world);
    if (!LoadGameContent(world, content, error) || !world.LoadScene("Loading", error)) return false;
    for (int i = 0; i < 60 * 8 && world.sceneName() != "MainGame"; ++i) world.Frame(1.0f / 60);
    if (world.sceneName() == "MainGame") return true;
    error = "the main scene did not come in: " + world.lastSceneError();
    return false;
}

}  // namespace test
