#pragma once
// Handles and small value types shared by the renderer interface and its callers.
#include <cstdint>
#include <vector>

namespace engine {

/// A typed handle to a renderer resource. Value 0 is "none"; a handle is only meaningful to the
/// renderer that made it, until it is destroyed there.
template <typename Tag>
struct RenderHandle {
    uint32_t value = 0;
    constexpr explicit operator bool() const { return value != 0; }
    constexpr bool operator==(const RenderHandle&) const = default;
};

using MeshId = RenderHandle<struct MeshTag>;
using TextureId = RenderHandle<struct TextureTag>;
/// The none value names the screen (the window's default framebuffer).
using RenderTargetId = RenderHandle<struct RenderTargetTag>;

/// An axis-aligned rectangle; its units are named where it is used. Origin at the top-left,
/// y grows downwards.
struct RenderRect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const RenderRect&) const = default;
    constexpr float Right() const { return x + width; }
    constexpr float Bottom() const { return y + height; }
    constexpr bool Empty() const { return width <= 0 || height <= 0; }
};

/// A region of whole pixels, origin at the top-left row of the image.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

/// `region` cut to a `width` x `height` image; an empty region (zero width or height) stands
/// for the whole image. A region wholly outside gives an empty rect.
PixelRect ClampPixelRect(PixelRect region, int width, int height);

/// RGBA bytes, 4 per pixel, rows from the top row down, no padding between rows.
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    /// The pixel at (x, y) from the top-left; precondition: inside the image.
    const uint8_t* At(int x, int y) const { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
};

/// How a texture is sampled: `smooth` filters linearly (else nearest texel), `repeat` tiles
/// coordinates outside [0, 1] (else clamps to the edge texel).
struct TextureSampling {
    bool smooth = true;
    bool repeat = false;
};

/// Per-frame figures, reset by BeginFrame; the live counts are the resources alive now.
struct RenderStats {
    int cameras = 0;
    int drawItems = 0;
    int transparentItems = 0;
    int uiQuads = 0;
    int drawCalls = 0;
    int liveMeshes = 0;
    int liveTextures = 0;
    int liveRenderTargets = 0;
};

}  // namespace engine
