#include "game/assets/game_sprites.h"

#include <mutex>
#include <optional>

#include "engine/scene/assets.h"

namespace {
// The registry holds plain pointers, so the sprites stay here for the whole process.
std::deque<engine::Sprite>& Store() {
    static std::deque<engine::Sprite> sprites;
    return sprites;
}

// Pictures painted ahead of their first use by another thread (PaintGameSpritesAhead), by recipe.
// A sprite's painter, on the game thread, takes its picture from here when it is ready and
// paints it itself otherwise; the sprites themselves are only ever touched by the game thread.
struct PaintedAhead {
    std::vector<SpriteRecipe> recipes;  // set once, before any painting; read-only after
    std::mutex mutex;
    std::vector<std::optional<engine::Pixels>> pixels;
    std::vector<bool> claimed;  // painted, or being painted, by one side or the other
};

PaintedAhead& Ahead() {
    static PaintedAhead ahead;
    return ahead;
}

void PaintFromAheadOrHere(size_t index, engine::Pixels& pixels) {
    PaintedAhead& ahead = Ahead();
    {
        const std::lock_guard lock(ahead.mutex);
        if (ahead.pixels[index]) {
            pixels = std::move(*ahead.pixels[index]);
            ahead.pixels[index].reset();
            return;
        }
        ahead.claimed[index] = true;
    }
    pixels = DrawSprite(ahead.recipes[index]).pixels;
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
    if (sprites.empty()) {
        PaintedAhead& ahead = Ahead();
        ahead.recipes = GameSpriteRecipes();
        ahead.pixels.resize(ahead.recipes.size());
        ahead.claimed.resize(ahead.recipes.size());
        for (size_t i = 0; i < ahead.recipes.size(); ++i) {
            const SpriteRecipe& recipe = ahead.recipes[i];
            engine::Sprite& sprite = sprites.emplace_back();
            sprite.name = recipe.name;
            sprite.pixels.width = recipe.width;
            sprite.pixels.height = recipe.height;
            sprite.painter = [i](engine::Pixels& pixels) { PaintFromAheadOrHere(i, pixels); };
        }
    }
    for (engine::Sprite& sprite : sprites) engine::AssetRegistry::Global().Add(&sprite, sprite.name);
}

const std::deque<engine::Sprite>& GameSprites() {
    for (engine::Sprite& sprite : Store()) sprite.EnsurePainted();
    return Store();
}

void PaintGameSpritesAhead() {
    PaintedAhead& ahead = Ahead();
    for (size_t i = 0; i < ahead.recipes.size(); ++i) {
        {
            const std::lock_guard lock(ahead.mutex);
            if (ahead.claimed[i]) continue;
            ahead.claimed[i] = true;
        }
        engine::Pixels pixels = DrawSprite(ahead.recipes[i]).pixels;
        const std::lock_guard lock(ahead.mutex);
        ahead.pixels[i] = std::move(pixels);
    }
}
