#pragma once
// Culling against the sides of a camera's view volume, the curved world included: what cannot
// reach the picture is not sent to the renderer at all, since every vertex sent is transformed,
// bent and clipped even when none of its triangles is drawn.
#include "engine/core/math.h"
#include "engine/render/frame_data.h"

namespace engine {

class ViewSideCull {
public:
    /// The four sides (left, right, bottom, top) of `proj`'s view volume, and the bend the vertex
    /// stage applies in view space before projecting (frame_data.h).
    ViewSideCull(const Mat4& proj, const Bend& bend);

    /// False only when no point of the sphere of `radius` around `viewCenter` (view space, before
    /// the bend) lands within the four sides once bent. Near and far are not tested.
    bool MayShow(Vec3 viewCenter, float radius) const;

private:
    struct Plane {
        Vec3 normal;  // unit, pointing inwards
        float offset = 0;
    };
    Plane planes_[4];
    Bend bend_;
};

}  // namespace engine
