/*
 * Stands in for a real renderer in tests: each call is forwarded to an inner null renderer, and
 * the camera passes and the number of UI quads are noted on the way. Beginning a frame empties the
 * notes, so they can be read after a frame ends and until the next one begins. Resource ids come
 * from the inner renderer, so they are valid only with the instance that made them.
 */
#pragma once
// A renderer for tests that keeps what it is asked to draw.
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "engine/render/null/null_renderer.h"

namespace engine {

// Keeps every camera pass of the last frame; the null renderer underneath checks the handles and
// frame order and keeps the resource counts.
class RecordingRenderer final : public Renderer {
public:
    // The items are copied, because the span passed to `DrawCamera` only borrows the caller's
    // memory and the tests read them after the frame.
    struct Pass {
        CameraView view;
        std::vector<DrawItem> items;
    };
    std::vector<Pass> passes;
    int uiQuads = 0;

    RendererKind Kind() const override { return RendererKind::null; }
    MeshId CreateMesh(const MeshData& mesh) override {
        // A malformed mesh fails the running test but is still passed on, so the caller gets
        // whatever the inner renderer returns.
        EXPECT_EQ(ValidateMeshData(mesh), "");
        return inner_.CreateMesh(mesh);
    }
    void DestroyMesh(MeshId mesh) override { inner_.DestroyMesh(mesh); }
    TextureId CreateTexture(int w, int h, std::span<const uint8_t> rgba, TextureSampling s) override {
        return inner_.CreateTexture(w, h, rgba, s);
    }
    void UpdateTexture(TextureId t, int w, int h, std::span<const uint8_t> rgba) override {
        inner_.UpdateTexture(t, w, h, rgba);
    }
    void DestroyTexture(TextureId t) override { inner_.DestroyTexture(t); }
    PixelRect TextureSize(TextureId t) const override { return inner_.TextureSize(t); }
    RenderTargetId CreateRenderTarget(int w, int h) override { return inner_.CreateRenderTarget(w, h); }
    void DestroyRenderTarget(RenderTargetId t) override { inner_.DestroyRenderTarget(t); }
    TextureId RenderTargetTexture(RenderTargetId t) const override { return inner_.RenderTargetTexture(t); }
    void BeginFrame(int w, int h, Color c) override {
        passes.clear();
        uiQuads = 0;
        inner_.BeginFrame(w, h, c);
    }
    void DrawCamera(const CameraView& view, std::span<const DrawItem> items) override {
        passes.push_back({view, {items.begin(), items.end()}});
        inner_.DrawCamera(view, items);
    }
    void DrawUi(const UiPass& pass, std::span<const UiQuad> quads) override {
        // Adds up over all UI passes of one frame; `BeginFrame` sets it back to 0.
        uiQuads += static_cast<int>(quads.size());
        inner_.DrawUi(pass, quads);
    }
    void EndFrame() override { inner_.EndFrame(); }
    Pixels ReadPixels(RenderTargetId t, PixelRect r) override { return inner_.ReadPixels(t, r); }
    int LiveMeshes() const { return inner_.Stats().liveMeshes; }

private:
    NullRenderer inner_;
};

}  // namespace engine
