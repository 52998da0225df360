#pragma once
// The OpenGL 3.3 core renderer. It draws with the context that is current when it is made
// (the window's); that context must stay current and alive until the renderer is destroyed.
// No GL header is needed to use it.
#include <memory>
#include <string>

#include "engine/render/renderer.h"

namespace engine {

class GlRenderer final : public Renderer {
public:
    /// Null, with the reason in `error`, when there is no current context of version 3.3 or
    /// later, or when a shader does not build.
    static std::unique_ptr<GlRenderer> Create(std::string* error = nullptr);
    ~GlRenderer() override;

    RendererKind Kind() const override { return RendererKind::gl; }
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

    /// GL_RENDERER and GL_VERSION of the context, for the log (for example "llvmpipe ...").
    const std::string& DeviceName() const;

    struct State;

private:
    explicit GlRenderer(std::unique_ptr<State> state);
    std::unique_ptr<State> s_;
};

}  // namespace engine
