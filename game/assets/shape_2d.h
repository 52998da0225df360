#pragma once
// Flat shapes for the sprite painter, as signed distance fields: for any point a shape gives its
// distance to the shape's edge in pixels, negative inside. Anti-aliased edges, strokes, outlines,
// offsets and soft shadows all come from that one number.
//
// Coordinates are pixels from the image's top-left corner, x right and y down; angles are degrees,
// measured from +x toward +y (so positive angles turn clockwise on screen). The distances of the
// combinations (union, intersection, difference) are exact outside and near the edge, which is all
// the painter relies on.
#include <functional>
#include <vector>

#include "engine/core/math.h"

/// An axis-aligned box holding every point inside a shape (x0 <= x1, y0 <= y1 for a non-empty box).
struct Bounds2D {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

struct Shape2D {
    /// Signed distance in pixels from the point to the edge: < 0 inside, > 0 outside.
    std::function<float(engine::Vec2)> distance;
    /// Every point with a negative distance lies inside.
    Bounds2D bounds;

    float At(engine::Vec2 p) const { return distance ? distance(p) : 1e9f; }
};

namespace Shapes {

Shape2D Circle(engine::Vec2 centre, float radius);
/// An ellipse with the given half-axes; its distance is an approximation, good near the edge.
Shape2D Ellipse(engine::Vec2 centre, engine::Vec2 radii);
/// A rectangle from `min` to `max` with corners rounded by `radius` (clamped to half the shorter side).
Shape2D RoundedRect(engine::Vec2 min, engine::Vec2 max, float radius);
Shape2D Rect(engine::Vec2 min, engine::Vec2 max);
/// A simple polygon in any winding; a self-crossing outline fills by the even-odd rule.
/// Fewer than three points give an empty shape.
Shape2D Polygon(std::vector<engine::Vec2> points);
/// A stroke from `a` to `b` of the given width with round caps.
Shape2D Segment(engine::Vec2 a, engine::Vec2 b, float width);
/// Strokes through the points with round joins and caps; `closed` joins the last point to the first.
Shape2D Polyline(std::vector<engine::Vec2> points, float width, bool closed = false);
/// A stroke of width `width` along the circle of `radius`, from `startDegrees` clockwise to
/// `endDegrees` (end > start; a sweep of 360 or more is a whole ring), with round caps.
Shape2D Arc(engine::Vec2 centre, float radius, float startDegrees, float endDegrees, float width);
/// A band of width `width` centred on the circle of `radius`.
Shape2D Ring(engine::Vec2 centre, float radius, float width);

Shape2D Union(const Shape2D& a, const Shape2D& b);
Shape2D Union(const std::vector<Shape2D>& shapes);
Shape2D Intersect(const Shape2D& a, const Shape2D& b);
/// `a` with `b` cut out of it.
Shape2D Subtract(const Shape2D& a, const Shape2D& b);
/// The band of width `width` centred on the shape's edge.
Shape2D Outline(const Shape2D& shape, float width);
/// The shape grown outward by `amount` pixels (shrunk when negative); corners grow round.
Shape2D Grow(const Shape2D& shape, float amount);
Shape2D Move(const Shape2D& shape, engine::Vec2 offset);
/// Turned by `degrees` (clockwise on screen) about `pivot`.
Shape2D Rotate(const Shape2D& shape, engine::Vec2 pivot, float degrees);
/// Scaled by `factor` (> 0) about `pivot`.
Shape2D Scale(const Shape2D& shape, engine::Vec2 pivot, float factor);

/// Corners of a regular polygon of `sides` around `centre`, the first at `rotationDegrees`.
std::vector<engine::Vec2> RegularPoints(engine::Vec2 centre, float radius, int sides, float rotationDegrees = -90);
/// Corners of a star: `points` tips at `outer` radius alternating with notches at `inner`, the
/// first tip at `rotationDegrees` (the default points straight up).
std::vector<engine::Vec2> StarPoints(engine::Vec2 centre, float outer, float inner, int points,
                                     float rotationDegrees = -90);

}  // namespace Shapes
