#pragma once
// The renderer interface. Two implementations: OpenGL 3.3 core (gl/gl_renderer.h), which needs a
// current context from the window, and null (null/null_renderer.h) for headless runs and tests,
// which keeps the same resources and counts but draws nothing.
//
// A frame: BeginFrame, any number of DrawCamera and DrawUi calls (drawn in call order), EndFrame.
// Read the screen back (ReadPixels with no target) after EndFrame and before the window swaps.
// Every call is made from the thread that owns the GL context.
//
// Handles: a handle of the wrong kind, an unknown or destroyed handle, or a call out of the frame
// order is a caller's mistake: it asserts in debug builds and is ignored (a neutral result) in
// release builds.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/render/frame_data.h"
#include "engine/render/mesh_data.h"
#include "engine/render/render_types.h"

namespace engine {

enum class RendererKind { gl, null };

class Renderer {
public:
    virtual ~Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    virtual RendererKind Kind() const = 0;

    /// Uploads `mesh` (it must pass ValidateMeshData). The data is copied; the caller may drop it.
    virtual MeshId CreateMesh(const MeshData& mesh) = 0;
    virtual void DestroyMesh(MeshId mesh) = 0;

    /// A `width` x `height` texture (both >= 1) from RGBA bytes, top row first
    /// (`rgba.size()` == width * height * 4).
    virtual TextureId CreateTexture(int width, int height, std::span<const uint8_t> rgba,
                                    TextureSampling sampling = {}) = 0;
    /// Replaces the pixels, and the size if it differs. Not for a render target's texture.
    virtual void UpdateTexture(TextureId texture, int width, int height, std::span<const uint8_t> rgba) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;
    /// Width and height of a texture; (0, 0) for none.
    virtual PixelRect TextureSize(TextureId texture) const = 0;

    /// An off-screen colour target with depth, `width` x `height` pixels (both >= 1). Cameras
    /// and UI passes draw into it; its colour texture can then be drawn like any other texture
    /// (the same way up as an uploaded image).
    virtual RenderTargetId CreateRenderTarget(int width, int height) = 0;
    /// Also destroys its texture.
    virtual void DestroyRenderTarget(RenderTargetId target) = 0;
    virtual TextureId RenderTargetTexture(RenderTargetId target) const = 0;

    /// Starts a frame on a screen of `width` x `height` pixels (the window's drawable size) and
    /// clears all of it to `clearColor`.
    virtual void BeginFrame(int width, int height, Color clearColor) = 0;
    /// Draws `items` through `camera` into its target (opaque first, then transparent ones).
    virtual void DrawCamera(const CameraView& camera, std::span<const DrawItem> items) = 0;
    /// Draws `quads` in order over the pass's target.
    virtual void DrawUi(const UiPass& pass, std::span<const UiQuad> quads) = 0;
    virtual void EndFrame() = 0;

    /// The pixels of `region` of `target` (none: the screen; an empty region: all of it), RGBA,
    /// top row first. The region is cut to the target. Waits for the drawing to finish.
    virtual Pixels ReadPixels(RenderTargetId target, PixelRect region = {}) = 0;

    /// Figures of the current (or last) frame and the live resource counts.
    const RenderStats& Stats() const { return stats_; }

protected:
    Renderer() = default;
    RenderStats stats_;
};

/// The renderer of `kind`. The GL one needs a current OpenGL 3.3 core context (a Window made
/// one); without it, or if its shaders fail, the result is null and `error` says why.
std::unique_ptr<Renderer> CreateRenderer(RendererKind kind, std::string* error = nullptr);

/// The whole screen after the frame, RGBA top row first: what a screenshot saves. Call after
/// EndFrame and before the window swaps.
Pixels CaptureScreen(Renderer& renderer);

}  // namespace engine
