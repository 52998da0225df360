/*
 * Stands in for a drawing renderer by keeping only bookkeeping: each resource is an entry in a
 * map, and pixel data is checked for size and then dropped. Creating adds entries, destroying
 * removes them, and the draw calls look handles up in the same maps before counting them.
 * BeginFrame opens the frame that DrawCamera, DrawUi and EndFrame require. ReadPixels relies on
 * the sizes remembered from BeginFrame or from a target's texture.
 */
#include "engine/render/null/null_renderer.h"

#include "engine/core/check.h"

namespace engine {


// Recomputes the counts from the map sizes, so they can't drift. Any method that adds or removes
// an entry has to call it afterwards.
void NullRenderer::UpdateLiveCounts() {
    stats_.liveMeshes = static_cast<int>(meshes_.size());
    stats_.liveTextures = static_cast<int>(textures_.size());
    stats_.liveRenderTargets = static_cast<int>(targets_.size());
}

MeshId NullRenderer::CreateMesh(const MeshData& mesh) {
    if (!Check(ValidateMeshData(mesh).empty(), "CreateMesh: invalid mesh data")) return {};
    // Meshes, textures and targets draw from one counter, so a handle of one kind is never a valid
    // key in another kind's map. The counter starts at 1 because 0 means none.
    const uint32_t id = nextId_++;
    meshes_[id] = mesh.VertexCount();
    UpdateLiveCounts();
    return MeshId{id};
}

void NullRenderer::DestroyMesh(MeshId mesh) {
    // erase returns the number of entries removed, so one call both looks up and destroys; a
    // second destroy of the same handle fails the check.
    if (!Check(meshes_.erase(mesh.value) == 1, "DestroyMesh: unknown mesh")) return;
    UpdateLiveCounts();
}

TextureId NullRenderer::CreateTexture(int width, int height, std::span<const uint8_t> rgba, TextureSampling) {
    // The cast widens the product before it is multiplied out. A 2 x 3 image needs 24 bytes.
    const bool ok = width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * height * 4;
    if (!Check(ok, "CreateTexture: size and pixel count disagree")) return {};
    const uint32_t id = nextId_++;
    textures_[id] = {width, height, false};
    UpdateLiveCounts();
    return TextureId{id};
}

void NullRenderer::UpdateTexture(TextureId texture, int width, int height, std::span<const uint8_t> rgba) {
    auto it = textures_.find(texture.value);
    // A target's colour texture is refused here and in DestroyTexture, since its size and lifetime
    // belong to the target.
    if (!Check(it != textures_.end() && !it->second.ownedByTarget, "UpdateTexture: unknown texture")) return;
    const bool ok = width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * height * 4;
    if (!Check(ok, "UpdateTexture: size and pixel count disagree")) return;
    it->second.width = width;
    it->second.height = height;
}

void NullRenderer::DestroyTexture(TextureId texture) {
    auto it = textures_.find(texture.value);
    if (!Check(it != textures_.end() && !it->second.ownedByTarget, "DestroyTexture: unknown texture")) return;
    textures_.erase(it);
    UpdateLiveCounts();
}

PixelRect NullRenderer::TextureSize(TextureId texture) const {
    auto it = textures_.find(texture.value);
    // An unknown handle yields a zero rect without a failed check, so callers may ask about none.
    if (it == textures_.end()) return {};
    return {0, 0, it->second.width, it->second.height};
}

RenderTargetId NullRenderer::CreateRenderTarget(int width, int height) {
    if (!Check(width > 0 && height > 0, "CreateRenderTarget: empty size")) return {};
    // A target takes two ids: on a new renderer its texture gets 1 and the target 2. Both live
    // counts rise by one.
    const uint32_t textureId = nextId_++;
    textures_[textureId] = {width, height, true};
    const uint32_t id = nextId_++;
    targets_[id] = TextureId{textureId};
    UpdateLiveCounts();
    return RenderTargetId{id};
}

void NullRenderer::DestroyRenderTarget(RenderTargetId target) {
    auto it = targets_.find(target.value);
    if (!Check(it != targets_.end(), "DestroyRenderTarget: unknown target")) return;
    // The texture goes first because its id is read through the iterator, which the next erase
    // invalidates.
    textures_.erase(it->second.value);
    targets_.erase(it);
    UpdateLiveCounts();
}

TextureId NullRenderer::RenderTargetTexture(RenderTargetId target) const {
    auto it = targets_.find(target.value);
    return it == targets_.end() ? TextureId{} : it->second;
}

void NullRenderer::BeginFrame(int width, int height, Color) {
    // The result is ignored on purpose of control flow: a failed check still falls through and
    // starts a new frame, and the unended one is not added to frames_.
    Check(!inFrame_, "BeginFrame: the last frame was not ended");
    inFrame_ = true;
    screenWidth_ = width;
    screenHeight_ = height;
    // Only the per-frame figures are cleared; the live counts carry over between frames.
    stats_.cameras = stats_.drawItems = stats_.transparentItems = stats_.uiQuads = stats_.drawCalls = 0;
}

void NullRenderer::DrawCamera(const CameraView& camera, std::span<const DrawItem> items) {
    if (!Check(inFrame_, "DrawCamera: outside a frame")) return;
    if (!Check(!camera.target || targets_.contains(camera.target.value), "DrawCamera: unknown target")) return;
    ++stats_.cameras;
    for (const DrawItem& item : items) {
        // A bad item is skipped alone, and the rest of the list is still counted. The camera
        // itself was counted above, even if no item passes.
        if (!Check(meshes_.contains(item.mesh.value), "DrawCamera: unknown mesh")) continue;
        if (!Check(!item.texture || textures_.contains(item.texture.value), "DrawCamera: unknown texture"))
            continue;
        ++stats_.drawItems;
        if (item.unlitTransparent) ++stats_.transparentItems;
    }
}

void NullRenderer::DrawUi(const UiPass& pass, std::span<const UiQuad> quads) {
    if (!Check(inFrame_, "DrawUi: outside a frame")) return;
    if (!Check(!pass.target || targets_.contains(pass.target.value), "DrawUi: unknown target")) return;
    for (const UiQuad& quad : quads) {
        if (!Check(!quad.texture || textures_.contains(quad.texture.value), "DrawUi: unknown texture")) continue;
        ++stats_.uiQuads;
    }
}

void NullRenderer::EndFrame() {
    if (!Check(inFrame_, "EndFrame: no frame was begun")) return;
    inFrame_ = false;
    ++frames_;
}

Pixels NullRenderer::ReadPixels(RenderTargetId target, PixelRect region) {
    // With no target the size is that of the last BeginFrame, which stays available after
    // EndFrame; before any frame it is 0 x 0.
    int width = screenWidth_, height = screenHeight_;
    if (target) {
        auto it = targets_.find(target.value);
        if (!Check(it != targets_.end(), "ReadPixels: unknown target")) return {};
        const Texture& t = textures_.at(it->second.value);
        width = t.width;
        height = t.height;
    }
    const PixelRect r = ClampPixelRect(region, width, height);
    Pixels out;
    out.width = r.width;
    out.height = r.height;
    out.rgba.assign(static_cast<size_t>(r.width) * r.height * 4, 0);
    return out;
}

}  // namespace engine
