#include "engine/render/view_cull.h"

#include <algorithm>
#include <cmath>

namespace engine {

ViewSideCull::ViewSideCull(const Mat4& proj, const Bend& bend) : bend_(bend) {
    // A view-space point p is inside where -w <= x <= w and -w <= y <= w in clip space, that is
    // (row 3 +- row 0) . p >= 0 and (row 3 +- row 1) . p >= 0 (m[column][row]).
    auto side = [&](float sign, int i) {
        return Plane{{proj.m[0][3] + sign * proj.m[0][i], proj.m[1][3] + sign * proj.m[1][i],
                      proj.m[2][3] + sign * proj.m[2][i]},
                     proj.m[3][3] + sign * proj.m[3][i]};
    };
    planes_[0] = side(1, 0);
    planes_[1] = side(-1, 0);
    planes_[2] = side(1, 1);
    planes_[3] = side(-1, 1);
    for (Plane& p : planes_) {
        const float length = p.normal.Length();
        if (length > 0) {
            p.normal = p.normal / length;
            p.offset /= length;
        }
    }
}

bool ViewSideCull::MayShow(Vec3 viewCenter, float radius) const {
    // A point at view depth t moves by f(t) * (horizontal, -vertical), f(t) = max(t - start, 0)^2,
    // which never falls as t grows. The sphere's points lie between depths depth -+ radius, so once
    // bent they lie within the sphere moved by the middle of that range of moves and grown by half
    // its length.
    const float depth = -viewCenter.z;
    auto moveAt = [&](float t) {
        const float d = std::max(t - bend_.start, 0.0f);
        return d * d;
    };
    const float nearest = moveAt(depth - radius), farthest = moveAt(depth + radius);
    const float middle = (nearest + farthest) * 0.5f, half = (farthest - nearest) * 0.5f;
    const Vec3 centre{viewCenter.x + bend_.horizontal * middle, viewCenter.y - bend_.vertical * middle, viewCenter.z};
    const float bendLength = std::sqrt(bend_.horizontal * bend_.horizontal + bend_.vertical * bend_.vertical);
    // A little room for rounding, here and in the vertex stage.
    const float grown = radius + half * bendLength + 1e-4f * (1.0f + radius + centre.Length());
    for (const Plane& p : planes_)
        if (Dot(p.normal, centre) + p.offset < -grown) return false;
    return true;
}

}  // namespace engine
