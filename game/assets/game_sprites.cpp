#include "game/assets/game_sprites.h"

#include "engine/scene/assets.h"

namespace {
// The registry holds plain pointers, so the sprites stay here for the whole process.
std::deque<engine::Sprite>& Store() {
    static std::deque<engine::Sprite> sprites;
    return sprites;
}
}  // namespace

std::vector<SpriteRecipe> GameSpriteRecipes() {
    std::vector<SpriteRecipe> out = ItemSpriteRecipes();
    for (auto* group : {&FlagSpriteRecipes, &UiSpriteRecipes})
        for (SpriteRecipe& recipe : (*group)()) out.push_back(std::move(recipe));
    return out;
}

engine::Sprite DrawSprite(const SpriteRecipe& recipe) {
    Painter painter(recipe.width, recipe.height);
    if (recipe.draw) recipe.draw(painter);
    engine::Sprite sprite;
    sprite.name = recipe.name;
    sprite.pixels = painter.ToPixels();
    return sprite;
}

void RegisterGameSprites() {
    std::deque<engine::Sprite>& sprites = Store();
    if (sprites.empty())
        for (const SpriteRecipe& recipe : GameSpriteRecipes()) sprites.push_back(DrawSprite(recipe));
    for (engine::Sprite& sprite : sprites) engine::AssetRegistry::Global().Add(&sprite, sprite.name);
}

const std::deque<engine::Sprite>& GameSprites() { return Store(); }
