#pragma once
// How each of the game's sprites is drawn: its asset name, its size in pixels and the drawing.
// The recipes are grouped by what they show; game_sprites.h draws and registers all of them.
#include <functional>
#include <string>
#include <vector>

#include "game/assets/painter.h"

struct SpriteRecipe {
    std::string name;
    int width = 0, height = 0;
    /// Paints the sprite into a transparent painter of the recipe's size.
    std::function<void(Painter&)> draw;
};

/// The 20 item kinds ("ItemCoin" ... "ItemEndTunner"), the five rewards ("BonusCoins" ...), the in-run
/// head-start and score-booster buttons and the empty avatar; 128 x 128 each.
std::vector<SpriteRecipe> ItemSpriteRecipes();
/// One flag-like icon per language ("FlagEN" ... "FlagVN"), 96 x 64.
std::vector<SpriteRecipe> FlagSpriteRecipes();
/// The round buttons ("ButtonPlay" ...), 128 x 128; "White" (4 x 4) and "Panel" (128 x 128).
std::vector<SpriteRecipe> UiSpriteRecipes();
