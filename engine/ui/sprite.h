#pragma once
// Sprites as named assets ("sprite"). The game draws them by code at start and registers them in the
// AssetRegistry; content refers to them by name. The registry does not own them: a sprite must
// outlive every image that shows it.
#include <string>
#include <string_view>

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

    /// Width over height of the sprite's part, in pixels; 1 when it has no pixels.
    float Aspect() const {
        const float w = uv.width * static_cast<float>(pixels.width);
        const float h = uv.height * static_cast<float>(pixels.height);
        return (w > 0 && h > 0) ? w / h : 1.0f;
    }
};

}  // namespace engine
