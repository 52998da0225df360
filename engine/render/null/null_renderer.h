#pragma once
// The renderer that draws nothing: for headless runs, servers of the frame loop, and tests. It
// keeps every resource's size, checks handles and the frame order as the GL renderer does,
// counts what it is given, and reads back blank (all-zero) pixels of the right size.
#include <unordered_map>

#include "engine/render/renderer.h"

namespace engine {

class NullRenderer final : public Renderer {
public:
    NullRenderer() = default;

    RendererKind Kind() const override { return RendererKind::null; }
    MeshId CreateMesh(const MeshData& mesh) override;
    void DestroyMesh(MeshId mesh) override;
    TextureId CreateTexture(int width, int height, std::span<const uint8_t> rgba, TextureSampling sampling = {}) override;
    void UpdateTexture(TextureId texture, int width, int height, std::span<const uint8_t> rgba) override;
    void DestroyTexture(TextureId texture) override;
    PixelRect TextureSize(TextureId texture) const override;
    RenderTargetId CreateRenderTarget(int width, int height) override;
    void DestroyRenderTarget(RenderTargetId target) override;
    TextureId RenderTargetTexture(RenderTargetId target) const override;
    void BeginFrame(int width, int height, Color clearColor) override;
    void DrawCamera(const CameraView& camera, std::span<const DrawItem> items) override;
    void DrawUi(const UiPass& pass, std::span<const UiQuad> quads) override;
    void EndFrame() override;
    Pixels ReadPixels(RenderTargetId target, PixelRect region = {}) override;

    /// Frames ended so far.
    int FrameCount() const { return frames_; }

private:
    struct Texture {
        int width = 0, height = 0;
        bool ownedByTarget = false;
    };
    void UpdateLiveCounts();

    std::unordered_map<uint32_t, size_t> meshes_;  // id -> vertex count
    std::unordered_map<uint32_t, Texture> textures_;
    std::unordered_map<uint32_t, TextureId> targets_;  // id -> colour texture
    uint32_t nextId_ = 1;
    int screenWidth_ = 0, screenHeight_ = 0;
    bool inFrame_ = false;
    int frames_ = 0;
};

}  // namespace engine
