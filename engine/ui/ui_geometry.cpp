/*
 * Builds, inverts and measures the affine maps that place widgets. Layout composes them with TRS
 * and takes bounds from MapBounds; hit testing inverts them, and drawing asks for their scales and
 * whether they keep the axes.
 */
#include "engine/ui/ui_geometry.h"

namespace engine {

bool UiMatrix::Invert(UiMatrix& out) const {
    const float det = a * d - b * c;
    // The determinant is an area scale, so a uniform scale below about one millionth counts as
    // singular.
    if (std::fabs(det) < 1e-12f) return false;
    const float inv = 1.0f / det;
    // `out` must not be this same matrix, whose members are still read below.
    out.a = d * inv;
    out.b = -b * inv;
    out.c = -c * inv;
    out.d = a * inv;
    out.tx = -(out.a * tx + out.c * ty);
    out.ty = -(out.b * tx + out.d * ty);
    return true;
}

CanvasRect UiMatrix::MapBounds(const CanvasRect& r) const {
    // All four corners are needed, since a turn or mirror can make any of them the extreme one.
    const Vec2 p[4] = {Apply({r.xMin, r.yMin}), Apply({r.xMax, r.yMin}), Apply({r.xMin, r.yMax}),
                       Apply({r.xMax, r.yMax})};
    CanvasRect out{p[0].x, p[0].y, p[0].x, p[0].y};
    for (const Vec2& q : p) {
        out.xMin = std::min(out.xMin, q.x);
        out.yMin = std::min(out.yMin, q.y);
        out.xMax = std::max(out.xMax, q.x);
        out.yMax = std::max(out.yMax, q.y);
    }
    return out;
}

float UiMatrix::ScaleX() const { return std::sqrt(a * a + b * b); }
float UiMatrix::ScaleY() const { return std::sqrt(c * c + d * d); }

bool UiMatrix::AxisAligned() const {
    const float eps = 1e-5f * (ScaleX() + ScaleY() + 1.0f);
    return std::fabs(b) <= eps && std::fabs(c) <= eps;
}

UiMatrix UiMatrix::TRS(Vec2 t, float degrees, Vec2 s) {
    const float r = degrees * kDegToRad;
    float cs = std::cos(r), sn = std::sin(r);
    // Quarter turns come out exact, so that a widget turned by 90 degrees stays axis-aligned.
    if (std::fabs(cs) < 1e-6f) cs = 0;
    if (std::fabs(sn) < 1e-6f) sn = 0;
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

}  // namespace engine
