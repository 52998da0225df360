#include "engine/physics/contact_geometry.h"

namespace engine {

namespace {
// Order in which equal overlaps are broken: floors (y) first, then sides, then fronts.
constexpr int kAxisOrder[3] = {1, 0, 2};
}  // namespace

ContactAxis ChooseContactAxis(const Aabb& aPrev, const Aabb& bPrev, const Aabb& aNow, const Aabb& bNow) {
    bool crossed[3];
    bool any = false;
    for (int a = 0; a < 3; ++a) {
        crossed[a] = OverlapOnAxis(aPrev, bPrev, a) <= kContactEnterTolerance;
        any = any || crossed[a];
    }
    int best = -1;
    float bestOverlap = 0;
    for (int a : kAxisOrder) {
        if (any && !crossed[a]) continue;
        float o = OverlapOnAxis(aNow, bNow, a);
        if (best < 0 || o < bestOverlap) {
            best = a;
            bestOverlap = o;
        }
    }
    // The side A was on before it crossed tells the direction; without history, where it is now.
    float diff = any ? AxisOf(aPrev.Center() - bPrev.Center(), best) : AxisOf(aNow.Center() - bNow.Center(), best);
    return {best, diff >= 0 ? 1.0f : -1.0f};
}

std::vector<Vec3> ContactPoints(const Aabb& a, const Aabb& b, ContactAxis face) {
    const int n = face.axis, u = (n + 1) % 3, v = (n + 2) % 3;
    const float plane = face.sign > 0 ? AxisOf(b.max, n) : AxisOf(b.min, n);
    float lo[3], hi[3];
    for (int axis : {u, v}) {
        lo[axis] = std::max(AxisOf(a.min, axis), AxisOf(b.min, axis));
        hi[axis] = std::min(AxisOf(a.max, axis), AxisOf(b.max, axis));
        if (lo[axis] > hi[axis]) lo[axis] = hi[axis] = (lo[axis] + hi[axis]) * 0.5f;  // touching across a tiny gap
    }
    auto point = [&](float pu, float pv) {
        Vec3 p;
        SetAxis(p, n, plane);
        SetAxis(p, u, pu);
        SetAxis(p, v, pv);
        return p;
    };
    return {point(lo[u], lo[v]), point(hi[u], lo[v]), point(hi[u], hi[v]), point(lo[u], hi[v]),
            point((lo[u] + hi[u]) * 0.5f, (lo[v] + hi[v]) * 0.5f)};
}

}  // namespace engine
