#pragma once
// The game's sprites: drawn by our own code from simple shapes when first shown, and registered
// as "sprite" assets under their names (asset_names.h; content/sprites/README.md lists them all).
#include <deque>
#include <vector>

#include "engine/ui/sprite.h"
#include "game/assets/sprite_recipes.h"

/// Every recipe: items, rewards, in-run icons and the avatar, then the flags, then the buttons,
/// "White" and "Panel".
std::vector<SpriteRecipe> GameSpriteRecipes();

/// Paints one recipe into a sprite of the recipe's name and size (the whole texture, no renderer copy yet).
engine::Sprite DrawSprite(const SpriteRecipe& recipe);

/// Makes every sprite once per process and registers each in the global AssetRegistry; later calls
/// register the same sprites again (for a registry that was cleared). The sprites live until exit.
/// Each knows its size at once and is painted when first drawn (Sprite::EnsurePainted).
void RegisterGameSprites();

/// Paints, on the calling thread, every sprite the game thread has not painted yet, for each one's
/// first use to pick up: a thread can do it while the loading scene shows. Call after
/// RegisterGameSprites; safe beside the game thread.
void PaintGameSpritesAhead();

/// The sprites RegisterGameSprites made, in recipe order, every one painted; empty before its first call.
const std::deque<engine::Sprite>& GameSprites();
