/*
 * Keeps one renderer texture per atlas page and per sprite, in two maps that own them. A lookup
 * creates the texture on a miss; on a hit a changed sprite is uploaded again, while changed pages
 * wait for UploadDirtyAtlasPages. Sprites are keyed by address, so ForgetSprite has to run before
 * one is freed, or a later sprite at that address would find the old entry.
 */
#include "engine/render/scene/scene_textures.h"

#include "engine/text/glyph_atlas.h"
#include "engine/ui/sprite.h"

namespace engine {

SceneTextures::~SceneTextures() {
    for (auto& [page, texture] : pages_) renderer_.DestroyTexture(texture);
    for (auto& [sprite, uploaded] : sprites_) renderer_.DestroyTexture(uploaded.texture);
}

TextureId SceneTextures::AtlasPage(int page) {
    if (!atlas_ || page < 0 || page >= atlas_->PageCount()) return {};
    auto it = pages_.find(page);
    if (it != pages_.end()) return it->second;
    const engine::AtlasPage& p = atlas_->Page(page);
    const TextureId texture = renderer_.CreateTexture(p.size, p.size, p.rgba);
    // Creation has just uploaded the whole page, so it need not go up again until the atlas
    // changes it.
    atlas_->MarkClean(page);
    pages_.emplace(page, texture);
    return texture;
}

void SceneTextures::UploadDirtyAtlasPages() {
    if (!atlas_) return;
    for (int page : atlas_->DirtyPages()) {
        auto it = pages_.find(page);
        if (it == pages_.end()) {
            AtlasPage(page);
            continue;
        }
        const engine::AtlasPage& p = atlas_->Page(page);
        renderer_.UpdateTexture(it->second, p.size, p.size, p.rgba);
        atlas_->MarkClean(page);
    }
}

TextureId SceneTextures::SpriteTexture(Sprite& sprite) {
    sprite.EnsurePainted();
    const Pixels& px = sprite.pixels;
    const size_t bytes = static_cast<size_t>(px.width) * static_cast<size_t>(px.height) * 4;
    // Four bytes a pixel: a 2 by 3 picture must hold exactly 24, or the sprite gets no texture.
    if (px.width <= 0 || px.height <= 0 || px.rgba.size() != bytes) return {};
    auto it = sprites_.find(&sprite);
    if (it != sprites_.end()) {
        Uploaded& u = it->second;
        // Compares the buffer's size and address, not its contents, which keeps the check cheap
        // enough for each lookup.
        if (u.width != px.width || u.height != px.height || u.data != px.rgba.data() || u.bytes != bytes) {
            renderer_.UpdateTexture(u.texture, px.width, px.height, px.rgba);
            u = {u.texture, px.width, px.height, px.rgba.data(), bytes};
        }
        sprite.texture = u.texture;
        return u.texture;
    }
    const TextureId texture = renderer_.CreateTexture(px.width, px.height, px.rgba);
    sprites_.emplace(&sprite, Uploaded{texture, px.width, px.height, px.rgba.data(), bytes});
    sprite.texture = texture;
    return texture;
}

void SceneTextures::ForgetSprite(const Sprite& sprite) {
    auto it = sprites_.find(&sprite);
    if (it == sprites_.end()) return;
    renderer_.DestroyTexture(it->second.texture);
    sprites_.erase(it);
}

}  // namespace engine
