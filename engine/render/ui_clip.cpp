/*
 * Trims an upright quad to its clip and scales its uv rect to match, while a turned quad is only
 * tested by its bounds.
 */
#include "engine/render/ui_clip.h"

#include <algorithm>

namespace engine {

bool ClipUiQuad(const UiQuad& quad, UiQuad& out) {
    out = quad;
    if (quad.rect.Empty()) return false;
    if (quad.clip.Empty()) return true;
    if (quad.rotation != 0) {
        const RenderRect b = UiQuadBounds(quad);
        const RenderRect& c = quad.clip;
        // The clip has served its purpose, and leaving it empty means a second pass would keep the
        // quad whole.
        out.clip = {};
        return b.x < c.Right() && c.x < b.Right() && b.y < c.Bottom() && c.y < b.Bottom();
    }
    const RenderRect& r = quad.rect;
    const float left = std::max(r.x, quad.clip.x);
    const float top = std::max(r.y, quad.clip.y);
    const float right = std::min(r.Right(), quad.clip.Right());
    const float bottom = std::min(r.Bottom(), quad.clip.Bottom());
    if (right <= left || bottom <= top) return false;
    // The uv rect follows the same fractions of the quad that survive the cut.
    const float u0 = (left - r.x) / r.width, u1 = (right - r.x) / r.width;
    // Past the test above, width and height are over 0, so the divisions hold. For x 0, width 100
    // and a clip from 25 to 75, u0 is 0.25 and u1 0.75, which halves the uv width.
    const float v0 = (top - r.y) / r.height, v1 = (bottom - r.y) / r.height;
    out.rect = {left, top, right - left, bottom - top};
    out.uv = {quad.uv.x + quad.uv.width * u0, quad.uv.y + quad.uv.height * v0, quad.uv.width * (u1 - u0),
              quad.uv.height * (v1 - v0)};
    out.clip = {};
    return true;
}

}  // namespace engine
