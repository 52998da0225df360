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
    // Painted on first need (most runs show a few of them; a headless run shows none).
    if (sprites.empty())
        for (SpriteRecipe& recipe : GameSpriteRecipes()) {
            engine::Sprite& sprite = sprites.emplace_back();
            sprite.name = recipe.name;
            sprite.pixels.width = recipe.width;
            sprite.pixels.height = recipe.height;
            sprite.painter = [recipe = std::move(recipe)](engine::Pixels& pixels) { pixels = DrawSprite(recipe).pixels; };
        }
    for (engine::Sprite& sprite : sprites) engine::AssetRegistry::Global().Add(&sprite, sprite.name);
}

const std::deque<engine::Sprite>& GameSprites() {
    for (engine::Sprite& sprite : Store()) sprite.EnsurePainted();
    return Store();
}
