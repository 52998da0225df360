#pragma once
// Axis-aligned boxes in world space: the only shape the physics world reasons about. A box
// collider turned by multiples of 90 degrees stays exact; any other turn is covered by the box that
// encloses it.
#include <optional>

#include "engine/core/math.h"

namespace engine {

struct Aabb {
    Vec3 min;
    Vec3 max;

    /// The world box of a local box (`center`, `size`) placed by `localToWorld` (moved, scaled,
    /// turned). A negative size counts as its absolute value.
    static Aabb FromBox(const Mat4& localToWorld, Vec3 center, Vec3 size);
    static Aabb FromCenterSize(Vec3 center, Vec3 size);

    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
    Vec3 Extents() const { return (max - min) * 0.5f; }
    /// Inclusive: a point on a face is inside.
    bool Contains(Vec3 p) const;
    /// Grown by `amount` on every side.
    Aabb Inflated(float amount) const;
    /// Moved by `delta`.
    Aabb Shifted(Vec3 delta) const { return {min + delta, max + delta}; }
    /// Squared distance from `p` to the nearest point of the box (0 inside).
    float DistanceSquared(Vec3 p) const {
        const float x = p.x < min.x ? min.x - p.x : (p.x > max.x ? p.x - max.x : 0.0f);
        const float y = p.y < min.y ? min.y - p.y : (p.y > max.y ? p.y - max.y : 0.0f);
        const float z = p.z < min.z ? min.z - p.z : (p.z > max.z ? p.z - max.z : 0.0f);
        return (x * x + y * y) + z * z;
    }
};

/// Component `axis` (0 x, 1 y, 2 z) of a vector.
inline float AxisOf(Vec3 v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }
inline void SetAxis(Vec3& v, int axis, float value) { (axis == 0 ? v.x : (axis == 1 ? v.y : v.z)) = value; }
inline Vec3 AxisVector(int axis, float length) {
    Vec3 v;
    SetAxis(v, axis, length);
    return v;
}

/// Length of the overlap of two boxes along `axis`; negative when they are apart (the gap).
inline float OverlapOnAxis(const Aabb& a, const Aabb& b, int axis) {
    return std::min(AxisOf(a.max, axis), AxisOf(b.max, axis)) - std::max(AxisOf(a.min, axis), AxisOf(b.min, axis));
}
/// True when the boxes overlap or touch (a gap of at most `tolerance`) on all three axes.
bool Touches(const Aabb& a, const Aabb& b, float tolerance);

struct RayBoxHit {
    float distance = 0;
    int axis = 0;       ///< axis of the face the ray enters through
    float sign = 1;     ///< side of that face: +1 the box's max face, -1 its min face
};
/// Where a ray (unit `direction`) enters the box within `maxDistance`. A ray that starts inside
/// the box or on its surface does not hit it: a body's ray from its own face never finds itself.
std::optional<RayBoxHit> RayEnter(const Aabb& box, Vec3 origin, Vec3 direction, float maxDistance);

}  // namespace engine
