#pragma once
// Gets a renderer's driver ready for every way the renderer draws, before a scene needs it.
//
// Some drivers build their drawing code the first time a combination of program and state is used
// (Mesa's software renderer compiles one for each program, blending, depth writing, target format
// and texture kind). A scene's first frame then pays for all of them at once: some 20 ms on a
// typical menu. Each Step draws one such combination with a triangle of no area, so nothing is
// drawn, inside the renderer's frame; a caller spreads the steps over frames that have time left.
//
// The combinations: to the screen and to a render target, the mesh pass opaque and blended and the
// UI pass, each untextured and with a texture of every sampling (smooth or not, repeating or not)
// and of sides a power of two or not.
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class RendererWarmUp {
public:
    explicit RendererWarmUp(Renderer& renderer);
    /// Frees the mesh, textures and target it made.
    ~RendererWarmUp();
    RendererWarmUp(const RendererWarmUp&) = delete;
    RendererWarmUp& operator=(const RendererWarmUp&) = delete;

    /// Draws the next combination; call between the renderer's BeginFrame and EndFrame, after the
    /// frame's own drawing. False, drawing nothing, once every combination has been drawn.
    bool Step();
    bool done() const { return next_ >= StepCount(); }
    int StepCount() const;

private:
    enum class Pass { opaque, blended, ui };
    static constexpr int kPasses = static_cast<int>(Pass::ui) + 1;
    static constexpr int kTargets = 2;  // the screen, a render target

    Renderer& renderer_;
    MeshId mesh_;
    std::vector<TextureId> textures_;  // [0]: none (untextured), then one per kind
    RenderTargetId target_;
    int next_ = 0;
};

}  // namespace engine
