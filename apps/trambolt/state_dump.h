#pragma once
// The game state as JSON: every plain field of Modules (saved progress, run state, settings, tuning),
// plus the scene, frames and game time, and "saves": whether the store's saves are failing, why,
// the notice shown to the player and the warning of a damaged store set aside at start, and "ui":
// the page root shown ("page"; "alsoShown" when several are), the main page's dialogs open and every
// shown label's text by its object's path ("labels"). Written by
// `trambolt --state-json FILE` on exit.
#include <string>
#include <string_view>

#include "game/state/game_types.h"

namespace engine {
class World;
}

std::string StateJson(const engine::World& world);
/// Writes StateJson to `path` (atomically); false with `error` set when it could not.
bool WriteStateJson(const std::string& path, const engine::World& world, std::string& error);
std::string_view StatusGameName(StatusGame status);
