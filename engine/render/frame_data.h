#pragma once
// What the renderer is given each frame: cameras with their flat lists of draw items, and UI
// quads. The caller (the scene) builds these lists; the renderer keeps none of them.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/math.h"
#include "engine/render/render_types.h"

namespace engine {

enum class ClearFlags { colorAndDepth, depthOnly, none };

/// Linear fog by view depth (metres in front of the camera): none up to `start`, full `color`
/// from `end` on.
struct Fog {
    bool enabled = false;
    Color color{0.7f, 0.8f, 0.9f, 1.0f};
    float start = 70.0f;
    float end = 130.0f;
};

/// The curved world: a vertex at view depth d (metres in front of the camera) moves down by
/// `vertical` * (d - start)^2 and sideways by `horizontal` * (d - start)^2 (positive to the
/// camera's right), nothing before `start`. Both 0 leaves the world flat. Fog and lighting use the
/// unbent position.
struct Bend {
    float vertical = 0.0f;
    float horizontal = 0.0f;
    float start = 0.0f;
};

/// One directional light plus ambient. `direction` is the way the light travels, in world space
/// (need not be unit length). A lit surface gets ambient + color * max(0, n . -direction).
struct DirectionalLight {
    Vec3 direction{-0.3f, -1.0f, 0.6f};
    Color color{0.75f, 0.75f, 0.72f, 1.0f};
    Color ambient{0.45f, 0.45f, 0.5f, 1.0f};
};

/// One camera's pass.
struct CameraView {
    /// World to view space, as OpenGL has it: the camera looks along -z, x right, y up. Use
    /// CameraViewMatrix() (view_matrix.h) for a camera placed like any scene object.
    Mat4 view;
    /// View to clip space, for example Mat4::Perspective(60, aspect, 0.3f, 1000).
    Mat4 proj;
    /// Fractions of the target, origin top-left: {0, 0, 1, 1} is all of it.
    RenderRect viewport{0, 0, 1, 1};
    ClearFlags clear = ClearFlags::colorAndDepth;
    /// Used when `clear` is colorAndDepth; clears the viewport only.
    Color clearColor{0, 0, 0, 1};
    Fog fog;
    Bend bend;
    DirectionalLight light;
    /// None draws to the screen.
    RenderTargetId target;
};

/// One mesh to draw. Colour = vertex colour x `tint` x texture (if any), then lighting (if `lit`),
/// then fog. Opaque items are depth-tested and written; `unlitTransparent` items are drawn after
/// them, unlit, alpha-blended by the colour's alpha, depth-tested but not written, farthest first.
struct DrawItem {
    MeshId mesh;
    Mat4 model;
    Color tint{};
    TextureId texture;  ///< none: untextured
    bool lit = true;
    bool unlitTransparent = false;
};

/// One rectangle of the UI pass, in canvas pixels (origin top-left). `uv` picks the part of the
/// texture ((0, 0, 1, 1) is all of it, top-left first). With no texture it is a flat colour.
/// Anything outside `clip` is cut away (an empty clip cuts nothing). Alpha-blended, in order.
/// A quad with a `rotation` is `rect` turned about its centre by that many degrees, counter-clockwise
/// as seen on the screen, texture and all; a clip cuts it only as a whole (it is drawn when its
/// bounds meet the clip, left out when they miss it).
struct UiQuad {
    RenderRect rect;
    RenderRect uv{0, 0, 1, 1};
    Color color{};
    TextureId texture;
    RenderRect clip;
    float rotation = 0;
};

/// The four corners of a UI quad on the canvas (rotation applied), in the order top-left, top-right,
/// bottom-right, bottom-left of the unturned rectangle.
inline std::array<Vec2, 4> UiQuadCorners(const UiQuad& q) {
    const RenderRect& r = q.rect;
    std::array<Vec2, 4> p = {Vec2{r.x, r.y}, Vec2{r.Right(), r.y}, Vec2{r.Right(), r.Bottom()}, Vec2{r.x, r.Bottom()}};
    if (q.rotation == 0) return p;
    // Counter-clockwise as seen, with y pointing down the screen.
    const float a = q.rotation * kDegToRad, cs = std::cos(a), sn = std::sin(a);
    const Vec2 c{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    for (Vec2& v : p) {
        const float dx = v.x - c.x, dy = v.y - c.y;
        v = {c.x + dx * cs + dy * sn, c.y - dx * sn + dy * cs};
    }
    return p;
}

/// The smallest axis-aligned rectangle holding a UI quad as drawn.
inline RenderRect UiQuadBounds(const UiQuad& q) {
    const std::array<Vec2, 4> p = UiQuadCorners(q);
    float x0 = p[0].x, y0 = p[0].y, x1 = p[0].x, y1 = p[0].y;
    for (const Vec2& v : p) {
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

/// The UI pass: a canvas of `canvasWidth` x `canvasHeight` pixels stretched over all of the
/// target, drawn over whatever is there (no depth test).
struct UiPass {
    float canvasWidth = 480;
    float canvasHeight = 800;
    RenderTargetId target;
};

}  // namespace engine
