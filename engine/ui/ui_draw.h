#pragma once
// Turns the UI into the renderer's UI quads: every active canvas in order, each depth first (later
// siblings on top), images with their fill applied and labels through the text layout and the glyph
// atlas, cut to the scroll views and clipping rectangles above them.
//
// Quads are in window pixels (origin top-left, y down): give the renderer a UiPass whose canvas size
// is the window size. Glyph quads name atlas pages and sprite quads sprite textures through the
// UiTextures the renderer side provides. Glyphs first seen while building are rasterised into the
// atlas then, so upload the atlas's dirty pages after building and before drawing.
#include <vector>

#include "engine/render/frame_data.h"
#include "engine/ui/ui_layout.h"

namespace engine {

class FontSet;
class GlyphAtlas;
struct Sprite;

/// Implemented by the renderer side.
class UiTextures {
public:
    virtual ~UiTextures() = default;
    /// The texture that shows page `page` of the glyph atlas the quads are built with.
    virtual TextureId AtlasPage(int page) = 0;
    /// The texture of a sprite (for instance uploading its pixels the first time and keeping the
    /// texture in `sprite.texture`).
    virtual TextureId SpriteTexture(Sprite& sprite) = 0;
};

struct UiDrawContext {
    float screenWidth = 480, screenHeight = 800;
    /// Labels are left out without an atlas and textures; sprites are drawn as flat colour
    /// without textures.
    GlyphAtlas* atlas = nullptr;
    UiTextures* textures = nullptr;
    /// The font of labels that name none (none: such labels are left out).
    const FontSet* defaultFont = nullptr;
};

/// Lays the world's UI out for the window and appends its quads to `out`.
void BuildUiQuads(World& world, const UiDrawContext& context, std::vector<UiQuad>& out);
/// Appends the quads of an already laid-out UI.
void BuildUiQuads(const UiTree& tree, const UiDrawContext& context, std::vector<UiQuad>& out);

}  // namespace engine
