/*
 * Builds axis-aligned boxes and answers containment, overlap and ray queries on them. Both
 * builders halve absolute sizes, so finite input gives min at or below max, an order the queries
 * rely on.
 */
#include "engine/physics/aabb.h"

#include <limits>

namespace engine {

// Half sizes (1, 1, 1) turned 45 degrees about y become about (1.41, 1, 1.41).
Aabb Aabb::FromBox(const Mat4& m, Vec3 center, Vec3 size) {
    Vec3 c = m.MultiplyPoint(center);
    Vec3 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
    // Extent along each world axis: the absolute matrix applied to the half size (m[column][row]).
    Vec3 e{std::fabs(m.m[0][0]) * h.x + std::fabs(m.m[1][0]) * h.y + std::fabs(m.m[2][0]) * h.z,
           std::fabs(m.m[0][1]) * h.x + std::fabs(m.m[1][1]) * h.y + std::fabs(m.m[2][1]) * h.z,
           std::fabs(m.m[0][2]) * h.x + std::fabs(m.m[1][2]) * h.y + std::fabs(m.m[2][2]) * h.z};
    return {c - e, c + e};
}

Aabb Aabb::FromCenterSize(Vec3 center, Vec3 size) {
    Vec3 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
    return {center - h, center + h};
}

bool Aabb::Contains(Vec3 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
}

Aabb Aabb::Inflated(float amount) const {
    Vec3 d{amount, amount, amount};
    return {min - d, max + d};
}

bool Touches(const Aabb& a, const Aabb& b, float tolerance) {
    for (int axis = 0; axis < 3; ++axis)
        if (OverlapOnAxis(a, b, axis) < -tolerance) return false;
    return true;
}

std::optional<RayBoxHit> RayEnter(const Aabb& box, Vec3 origin, Vec3 direction, float maxDistance) {
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    RayBoxHit hit;
    // The ray is in the box while between both faces on all axes, so the latest entry and the
    // earliest exit count. From x = 0 along +x, faces at 2 and 5 give t1 = 2 and t2 = 5: distance
    // 2, sign -1.
    for (int a = 0; a < 3; ++a) {
        float o = AxisOf(origin, a), d = AxisOf(direction, a);
        float lo = AxisOf(box.min, a), hi = AxisOf(box.max, a);
        // A parallel ray misses outright or is unlimited on this axis; dividing would give NaN for
        // an origin on a face.
        if (d == 0.0f) {
            if (o < lo || o > hi) return std::nullopt;
            continue;
        }
        float t1 = (lo - o) / d, t2 = (hi - o) / d;
        float s1 = -1, s2 = 1;
        // Moving toward the min side meets the max face first, so times and signs swap together.
        if (t1 > t2) {
            std::swap(t1, t2);
            std::swap(s1, s2);
        }
        if (t1 > tEnter) {
            tEnter = t1;
            hit.axis = a;
            hit.sign = s1;
        }
        tExit = std::min(tExit, t2);
    }
    // tEnter stays -inf only for a zero direction, which callers never pass.
    if (tEnter <= 0 || tEnter > tExit || tEnter > maxDistance) return std::nullopt;
    hit.distance = tEnter;
    return hit;
}

}  // namespace engine
