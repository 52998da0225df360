#pragma once
// The stock sound recipes: every sound the game needs, made by our synthesiser (no recorded assets).
// Content may replace or add recipes; these are the defaults it starts from.
//
// Names: "EatCoin", "SwipeMove", "SwipeUp", "SwipeDown", "CrashThud", "CrashDie", "Horn", "ButtonClick",
// "TapPlay", "OpenBox", "HoverboardUp", "Surprise", "ShowMessage", "BrokenGlass", "RebornSparkle",
// "HoverboardCrash", "BonusText", "PoliceStart", "PoliceNear", "PoliceFar", "Rocket", "Cable",
// "Trampoline", "EatBonusBox", and two seamless loops, "RoadBonusLoop" and "BackgroundMusic".
#include <optional>
#include <string_view>
#include <vector>

#include "engine/audio/synth.h"

namespace engine {

/// All stock recipe names, in the order above.
const std::vector<std::string_view>& StockRecipeNames();

/// The stock recipe of that name (case-sensitive), or nothing.
std::optional<SynthRecipe> StockRecipe(std::string_view name);

}  // namespace engine
