/*
 * Picks the renderer implementation and holds the helpers that don't depend on which one was
 * picked.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/render/gl/gl_renderer.h"
#include "engine/render/null/null_renderer.h"

namespace engine {

PixelRect ClampPixelRect(PixelRect region, int width, int height) {
    if (region.width <= 0 || region.height <= 0) return {0, 0, std::max(width, 0), std::max(height, 0)};
    // Clamps the edges, not the size: x -2 with width 5 on a 4-pixel-wide image keeps columns 0 to
    // 2, so width 3.
    const int left = std::max(region.x, 0), top = std::max(region.y, 0);
    const int right = std::min(region.x + region.width, width), bottom = std::min(region.y + region.height, height);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

std::unique_ptr<Renderer> CreateRenderer(RendererKind kind, std::string* error) {
    if (kind == RendererKind::null) return std::make_unique<NullRenderer>();
    std::string why;
    std::unique_ptr<Renderer> gl = GlRenderer::Create(&why);
    // error is written only on failure and may be null.
    if (!gl && error) *error = why;
    return gl;
}

Pixels CaptureScreen(Renderer& renderer) { return renderer.ReadPixels(RenderTargetId{}); }

}  // namespace engine
