#pragma once
// The renderer's copies of the pictures the scene shows: the glyph atlas pages the UI's labels are
// built with, and sprites (UI images and textured meshes). Textures are made on first use, kept
// up to date when a sprite's pixels change, and destroyed with this object, which must go before
// its renderer.
#include <unordered_map>

#include "engine/render/renderer.h"
#include "engine/ui/ui_draw.h"

namespace engine {

class GlyphAtlas;

class SceneTextures final : public UiTextures {
public:
    /// `atlas` (may be null: no labels) must outlive this object.
    SceneTextures(Renderer& renderer, GlyphAtlas* atlas) : renderer_(renderer), atlas_(atlas) {}
    ~SceneTextures() override;
    SceneTextures(const SceneTextures&) = delete;
    SceneTextures& operator=(const SceneTextures&) = delete;

    /// None for a page the atlas does not have.
    TextureId AtlasPage(int page) override;
    /// None for a sprite without pixels (it is then drawn as flat colour). A sprite whose pixels
    /// were replaced (another size or buffer) is uploaded again.
    TextureId SpriteTexture(Sprite& sprite) override;

    /// Uploads the atlas pages written since the last call and marks them clean. Call after the
    /// UI's quads are built and before they are drawn.
    void UploadDirtyAtlasPages();

    /// Forgets a sprite that is about to be freed (its texture goes too).
    void ForgetSprite(const Sprite& sprite);

private:
    struct Uploaded {
        TextureId texture;
        int width = 0, height = 0;
        const uint8_t* data = nullptr;
        size_t bytes = 0;
    };
    Renderer& renderer_;
    GlyphAtlas* atlas_;
    std::unordered_map<int, TextureId> pages_;
    std::unordered_map<const Sprite*, Uploaded> sprites_;
};

}  // namespace engine
