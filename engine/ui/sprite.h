#pragma once
// Sprites as named assets ("sprite"). The game draws them by code (on first need) and registers them in the
// AssetRegistry; content refers to them by name. The registry does not own them: a sprite must
// outlive every image that shows it.
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/render/render_types.h"

namespace engine {

/// A picture a UI image draws: RGBA pixels plus the part of them to show.
struct Sprite {
    static constexpr std::string_view kAssetKind = "sprite";
    std::string name;
    /// The texture's pixels (rows from the top). Several sprites may share one texture by each
    /// naming their part of it in `uv`.
    Pixels pixels;
    /// The renderer's copy of `pixels`: none until the renderer side uploads it (UiTextures).
    TextureId texture;
    /// The part of the texture that is this sprite, in 0..1 of the texture, top-left first.
    RenderRect uv{0, 0, 1, 1};
    /// For a sprite drawn by code on first need: fills `pixels.rgba` (whose width and height are set
    /// from the start, so the sprite's shape is known before). Empty once painted, or for a sprite
    /// whose pixels were given at once. Whoever reads the colours calls EnsurePainted first.
    std::function<void(Pixels&)> painter;

    /// Runs `painter` once, if there is one; after it `pixels` holds the picture.
    void EnsurePainted() {
        if (!painter) return;
        auto paint = std::move(painter);
        painter = nullptr;
        paint(pixels);
    }

    /// Width over height of the sprite's part, in pixels; 1 when it has no pixels.
    float Aspect() const {
        const float w = uv.width * static_cast<float>(pixels.width);
        const float h = uv.height * static_cast<float>(pixels.height);
        return (w > 0 && h > 0) ? w / h : 1.0f;
    }
};

}  // namespace engine
