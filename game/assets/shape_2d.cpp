/*
 * Builds shapes as signed distance functions, negative inside and positive outside, each paired
 * with a bounding box. The combining functions copy their operands' distance functions into a new
 * one, so a result outlives its operands, and each sample walks the whole chain. The box must be
 * kept in step by hand: the painter visits only pixels around it, so one that is too small cuts
 * the shape off, while one that is too large only costs time. With y pointing down, positive
 * angles turn clockwise on screen.
 */
#include "game/assets/shape_2d.h"

#include <algorithm>
#include <cmath>
#include <utility>

using engine::Vec2;

namespace {

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float Length(Vec2 v) { return std::sqrt(Dot(v, v)); }

Bounds2D Box(Vec2 min, Vec2 max) { return {min.x, min.y, max.x, max.y}; }

Bounds2D Expanded(const Bounds2D& b, float amount) {
    return {b.x0 - amount, b.y0 - amount, b.x1 + amount, b.y1 + amount};
}

// An empty box is left out, not merged, since its coordinates would stretch the result toward a
// place where nothing is drawn.
Bounds2D Joined(const Bounds2D& a, const Bounds2D& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Boxes that lie apart give an inverted result: 0 to 10 and 20 to 30 yield x0 = 20, x1 = 10.
Bounds2D Overlap(const Bounds2D& a, const Bounds2D& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

Bounds2D PointsBox(const std::vector<Vec2>& points) {
    if (points.empty()) return {};
    Bounds2D b{points[0].x, points[0].y, points[0].x, points[0].y};
    for (Vec2 p : points) b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
    return b;
}

/// Squared distance from p to the segment a-b.
float SegmentDistanceSquared(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a, ap = p - a;
    const float len2 = Dot(ab, ab);
    // Clamping t makes points beyond an end measure to that end: for a {0, 0}, b {10, 0} and p
    // {13, 4}, t drops from 1.3 to 1 and the result is 9 + 16 = 25. A segment of zero length
    // counts as the point a.
    const float t = len2 > 0 ? std::clamp(Dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
    const Vec2 d = ap - ab * t;
    return Dot(d, d);
}

Vec2 Turn(Vec2 v, float cosA, float sinA) { return {v.x * cosA - v.y * sinA, v.x * sinA + v.y * cosA}; }

// Stands in for shapes with unusable sizes. The huge distance reads as far outside everywhere, so
// a union ignores it and an intersection with it is empty.
Shape2D Empty() {
    return {[](Vec2) { return 1e9f; }, {}};
}

}  // namespace

namespace Shapes {

Shape2D Circle(Vec2 centre, float radius) {
    return {[=](Vec2 p) { return Length(p - centre) - radius; },
            Box({centre.x - radius, centre.y - radius}, {centre.x + radius, centre.y + radius})};
}

Shape2D Ellipse(Vec2 centre, Vec2 radii) {
    if (radii.x <= 0 || radii.y <= 0) return Empty();
    // The first-order estimate |f| / |grad f| of f = |p / r| - 1: exact on circles, close near the
    // edge of any ellipse.
    return {[=](Vec2 p) {
                const Vec2 q = p - centre;
                const float k0 = Length({q.x / radii.x, q.y / radii.y});
                const float k1 = Length({q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)});
                // At the centre both lengths vanish and the quotient would be 0 / 0; the depth
                // there is the shorter radius.
                if (k1 < 1e-6f) return -std::min(radii.x, radii.y);
                // Radii {58, 16} and a point 20 below the centre give k0 = 1.25 and k1 = 20 / 256,
                // so 1.25 * 0.25 / 0.078 = 4, the true distance on that axis.
                return k0 * (k0 - 1.0f) / k1;
            },
            Box({centre.x - radii.x, centre.y - radii.y}, {centre.x + radii.x, centre.y + radii.y})};
}

Shape2D RoundedRect(Vec2 min, Vec2 max, float radius) {
    const Vec2 centre = (min + max) * 0.5f;
    const Vec2 half = (max - min) * 0.5f;
    if (half.x <= 0 || half.y <= 0) return Empty();
    // Capped at half the shorter side, where the corner arcs meet; a larger radius would make them
    // overlap.
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    return {[=](Vec2 p) {
                // Folds the four corners into one and measures from that corner's arc centre. For
                // a 100 x 40 box with r = 10, a point 3 right of the right side at mid height has
                // q = {13, -10}, giving 13 - 10 = 3; the box's centre has q = {-40, -10}, giving
                // -10 - 10 = -20.
                const Vec2 q{std::abs(p.x - centre.x) - half.x + r, std::abs(p.y - centre.y) - half.y + r};
                const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
                return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - r;
            },
            Box(min, max)};
}

Shape2D Rect(Vec2 min, Vec2 max) { return RoundedRect(min, max, 0); }

// The points may run either way round, and the last joins the first. Where the outline crosses
// itself, areas enclosed twice count as outside.
Shape2D Polygon(std::vector<Vec2> points) {
    if (points.size() < 3) return Empty();
    // Has to be computed before the capture below moves `points` away.
    const Bounds2D bounds = PointsBox(points);
    return {[pts = std::move(points)](Vec2 p) {
                float best = Dot(p - pts[0], p - pts[0]);
                bool inside = false;
                for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                    best = std::min(best, SegmentDistanceSquared(p, pts[i], pts[j]));
                    // Even-odd crossing test of a ray toward +x.
                    const Vec2 a = pts[i], b = pts[j];
                    // Comparing one end with > on both sides counts a corner lying on the ray
                    // once, and skips horizontal edges, so the division below never has a zero
                    // divisor.
                    if ((a.y > p.y) != (b.y > p.y)) {
                        const float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
                        if (p.x < x) inside = !inside;
                    }
                }
                const float d = std::sqrt(best);
                return inside ? -d : d;
            },
            bounds};
}

Shape2D Segment(Vec2 a, Vec2 b, float width) { return Polyline({a, b}, width, false); }

// Taking the distance to the nearest segment makes ends and joints round, and each end reaches
// half the width past its point. A single point gives a dot.
Shape2D Polyline(std::vector<Vec2> points, float width, bool closed) {
    if (points.empty() || width <= 0) return Empty();
    const float half = width * 0.5f;
    const Bounds2D bounds = Expanded(PointsBox(points), half);
    return {[pts = std::move(points), half, closed](Vec2 p) {
                float best = Dot(p - pts[0], p - pts[0]);
                for (size_t i = 1; i < pts.size(); ++i) best = std::min(best, SegmentDistanceSquared(p, pts[i - 1], pts[i]));
                if (closed && pts.size() > 2) best = std::min(best, SegmentDistanceSquared(p, pts.back(), pts.front()));
                return std::sqrt(best) - half;
            },
            bounds};
}

Shape2D Arc(Vec2 centre, float radius, float startDegrees, float endDegrees, float width) {
    const float sweep = endDegrees - startDegrees;
    // Tested before the sweep is used: angles are wrapped into one turn below, so a full circle
    // has no ends to measure to.
    if (sweep >= 360.0f) return Ring(centre, radius, width);
    if (sweep <= 0 || width <= 0) return Empty();
    const float half = width * 0.5f;
    const float start = startDegrees * engine::kDegToRad;
    const float sweepRad = sweep * engine::kDegToRad;
    const Vec2 a = centre + Vec2{std::cos(start), std::sin(start)} * radius;
    const Vec2 b = centre + Vec2{std::cos(start + sweepRad), std::sin(start + sweepRad)} * radius;
    const float extent = radius + half;
    return {[=](Vec2 p) {
                const Vec2 q = p - centre;
                float angle = std::atan2(q.y, q.x) - start;
                const float turn = 2.0f * engine::kPi;
                angle = std::fmod(angle, turn);
                // fmod keeps the sign, so negative results are lifted into 0 to one turn. For an
                // arc from 300 to 390 degrees, a point at 10 gives -290, then 70, which is within
                // the sweep of 90.
                if (angle < 0) angle += turn;
                if (angle <= sweepRad) return std::abs(Length(q) - radius) - half;
                // Past the ends the nearer end point counts, which gives round caps.
                return std::min(Length(p - a), Length(p - b)) - half;
            },
            Box({centre.x - extent, centre.y - extent}, {centre.x + extent, centre.y + extent})};
}

Shape2D Ring(Vec2 centre, float radius, float width) { return Outline(Circle(centre, radius), width); }

Shape2D Union(const Shape2D& a, const Shape2D& b) {
    return {[da = a.distance, db = b.distance](Vec2 p) { return std::min(da(p), db(p)); }, Joined(a.bounds, b.bounds)};
}

Shape2D Union(const std::vector<Shape2D>& shapes) {
    if (shapes.empty()) return Empty();
    Bounds2D bounds = shapes[0].bounds;
    std::vector<std::function<float(Vec2)>> parts;
    for (const Shape2D& s : shapes) {
        bounds = Joined(bounds, s.bounds);
        parts.push_back(s.distance);
    }
    return {[parts = std::move(parts)](Vec2 p) {
                float d = 1e9f;
                for (const auto& part : parts) d = std::min(d, part(p));
                return d;
            },
            bounds};
}

// A point is inside only when both distances are negative. Beyond a corner the larger one
// understates the true distance, so growing or outlining the result keeps corners sharp instead of
// rounding them.
Shape2D Intersect(const Shape2D& a, const Shape2D& b) {
    return {[da = a.distance, db = b.distance](Vec2 p) { return std::max(da(p), db(p)); }, Overlap(a.bounds, b.bounds)};
}

// Negating b's distance swaps its inside and outside. Cutting cannot enlarge a, so a's box still
// holds.
Shape2D Subtract(const Shape2D& a, const Shape2D& b) {
    return {[da = a.distance, db = b.distance](Vec2 p) { return std::max(da(p), -db(p)); }, a.bounds};
}

Shape2D Outline(const Shape2D& shape, float width) {
    const float half = width * 0.5f;
    // With width 5, a point 2 inside the edge gives 2 - 2.5 = -0.5 and is painted. Half the band
    // lies outside the old edge, so the box grows by that half.
    return {[d = shape.distance, half](Vec2 p) { return std::abs(d(p)) - half; }, Expanded(shape.bounds, half)};
}

// A negative amount shrinks the shape; its box is then left as it was, larger than needed but
// still covering it.
Shape2D Grow(const Shape2D& shape, float amount) {
    return {[d = shape.distance, amount](Vec2 p) { return d(p) - amount; },
            Expanded(shape.bounds, std::max(amount, 0.0f))};
}

Shape2D Move(const Shape2D& shape, Vec2 offset) {
    const Bounds2D& b = shape.bounds;
    return {[d = shape.distance, offset](Vec2 p) { return d(p - offset); },
            {b.x0 + offset.x, b.y0 + offset.y, b.x1 + offset.x, b.y1 + offset.y}};
}

Shape2D Rotate(const Shape2D& shape, Vec2 pivot, float degrees) {
    const float rad = degrees * engine::kDegToRad;
    const float c = std::cos(rad), s = std::sin(rad);
    const Bounds2D& b = shape.bounds;
    std::vector<Vec2> corners;
    // The new box surrounds the turned old box, so it can be loose: a 10 x 10 box turned by 45
    // degrees becomes about 14.1 wide.
    for (Vec2 corner : {Vec2{b.x0, b.y0}, Vec2{b.x1, b.y0}, Vec2{b.x0, b.y1}, Vec2{b.x1, b.y1}})
        corners.push_back(pivot + Turn(corner - pivot, c, s));
    // Sampling turns the point back by the same angle into the shape's own frame.
    return {[d = shape.distance, pivot, c, s](Vec2 p) { return d(pivot + Turn(p - pivot, c, -s)); },
            PointsBox(corners)};
}

Shape2D Scale(const Shape2D& shape, Vec2 pivot, float factor) {
    if (factor <= 0) return Empty();
    const Bounds2D& b = shape.bounds;
    // Multiplying by the factor restores real distances: at factor 2, a point 10 outside the
    // result samples 5 outside the original, and 5 * 2 = 10. Without it, edge softness and outline
    // widths would change with the scale.
    return {[d = shape.distance, pivot, factor](Vec2 p) { return d(pivot + (p - pivot) * (1.0f / factor)) * factor; },
            {pivot.x + (b.x0 - pivot.x) * factor, pivot.y + (b.y0 - pivot.y) * factor,
             pivot.x + (b.x1 - pivot.x) * factor, pivot.y + (b.y1 - pivot.y) * factor}};
}

// The first point lies at rotationDegrees, where 0 is to the right. No sides give an empty list,
// which Polygon turns into an empty shape.
std::vector<Vec2> RegularPoints(Vec2 centre, float radius, int sides, float rotationDegrees) {
    std::vector<Vec2> out;
    for (int i = 0; i < sides; ++i) {
        const float a = (rotationDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(sides)) * engine::kDegToRad;
        out.push_back(centre + Vec2{std::cos(a), std::sin(a)} * radius);
    }
    return out;
}

std::vector<Vec2> StarPoints(Vec2 centre, float outer, float inner, int points, float rotationDegrees) {
    std::vector<Vec2> out;
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate, so the step is half of 360 / points: 36 degrees for five
        // points. Even indices are tips, and a rotation of -90 puts the first one straight up.
        const float a = (rotationDegrees + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * engine::kDegToRad;
        out.push_back(centre + Vec2{std::cos(a), std::sin(a)} * (i % 2 == 0 ? outer : inner));
    }
    return out;
}

}  // namespace Shapes
