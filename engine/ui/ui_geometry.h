#pragma once
// Plane geometry of the UI: rectangles and affine maps in canvas units.
//
// Canvas space: origin at the bottom-left corner of the canvas, x to the right, y up, one unit per
// reference pixel (the canvas is 480 x 800 units at the reference size). A widget's local space has
// its origin at the widget's pivot, with the same axes before its rotation and scale.
#include "engine/core/math.h"

namespace engine {

/// An axis-aligned rectangle, y up. Empty when either side is zero or negative.
struct CanvasRect {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;

    constexpr float Width() const { return xMax - xMin; }
    constexpr float Height() const { return yMax - yMin; }
    constexpr Vec2 Min() const { return {xMin, yMin}; }
    constexpr Vec2 Max() const { return {xMax, yMax}; }
    constexpr Vec2 Size() const { return {Width(), Height()}; }
    constexpr Vec2 Center() const { return {(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f}; }
    constexpr bool Empty() const { return xMax <= xMin || yMax <= yMin; }
    /// Edges included, so that a point on the border of two widgets hits the upper one.
    constexpr bool Contains(Vec2 p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
    constexpr CanvasRect Moved(Vec2 d) const { return {xMin + d.x, yMin + d.y, xMax + d.x, yMax + d.y}; }
    constexpr bool operator==(const CanvasRect&) const = default;

    static constexpr CanvasRect FromMinSize(Vec2 min, Vec2 size) { return {min.x, min.y, min.x + size.x, min.y + size.y}; }
};

/// The overlap of two rectangles (empty when they miss each other).
constexpr CanvasRect Intersect(const CanvasRect& a, const CanvasRect& b) {
    return {std::max(a.xMin, b.xMin), std::max(a.yMin, b.yMin), std::min(a.xMax, b.xMax), std::min(a.yMax, b.yMax)};
}

/// p' = (a x + c y + tx, b x + d y + ty): rotation, scale and translation in the plane.
struct UiMatrix {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr UiMatrix operator*(const UiMatrix& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    /// The inverse; a singular map (a zero scale) gives false and leaves `out` alone.
    bool Invert(UiMatrix& out) const;
    /// The smallest axis-aligned rectangle holding the mapped corners of `r`.
    CanvasRect MapBounds(const CanvasRect& r) const;
    /// How much longer a length along local x becomes (the x scale, rotation aside).
    float ScaleX() const;
    float ScaleY() const;
    /// True when the map keeps the axes (no rotation other than 0 or 180 degrees, mirror allowed).
    bool AxisAligned() const;

    /// Translation, then rotation by `degrees` counter-clockwise, then scale: T * R * S.
    static UiMatrix TRS(Vec2 t, float degrees, Vec2 s);
};

}  // namespace engine
