/*
 * Builds meshes in two ways. Boxes, quads, planes and wedges are put together from flat faces that
 * share no vertices, so each face keeps its own normal and its edges stay hard. Round shapes first
 * describe a profile of radius and height, which `LatheMesh` sweeps about the y axis; the coin is
 * then turned onto z. Both ways wind triangles so that the cross product of their first two edges
 * points outwards.
 */
#include "engine/render/mesh_builder.h"

#include <cmath>
#include <vector>

namespace engine {

namespace {

// Adds a rectangle centred on `c` facing `n`; `up` (unit, perpendicular to n) is its top as seen
// from the front. With right = n x up the corners below wind so that Cross(p1 - p0, p2 - p0) = n.
void AddFace(MeshData& m, Vec3 c, Vec3 n, Vec3 up, float halfWidth, float halfHeight, Color color) {
    // For n = (0, 0, -1) and up = (0, 1, 0) this points along +x. `halfWidth` is therefore
    // measured along n x up, which callers must keep in mind when they pick the two extents.
    const Vec3 right = Cross(n, up) * halfWidth;
    const Vec3 u = up * halfHeight;
    // Taken before any vertex is pushed, so the indices stay right when the mesh already holds
    // other faces.
    const uint32_t base = static_cast<uint32_t>(m.positions.size());
    // Order: bottom left, top left, top right, bottom right. The uvs follow the same order, with v
    // = 0 at the top.
    const Vec3 corners[4] = {c - right - u, c - right + u, c + right + u, c + right - u};
    const Vec2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        m.positions.push_back(corners[i]);
        m.normals.push_back(n);
        m.colors.push_back(color);
        m.uvs.push_back(uvs[i]);
    }
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

void AddTriangle(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Color color) {
    // The order of the points decides which side is the front. They must not lie on one line,
    // because the cross product would then be zero and give no direction.
    const Vec3 n = Cross(b - a, c - a).Normalized();
    const uint32_t base = static_cast<uint32_t>(m.positions.size());
    const Vec3 points[3] = {a, b, c};
    const Vec2 uvs[3] = {{0, 1}, {0, 0}, {1, 1}};
    for (int i = 0; i < 3; ++i) {
        m.positions.push_back(points[i]);
        m.normals.push_back(n);
        m.colors.push_back(color);
        m.uvs.push_back(uvs[i]);
    }
    for (uint32_t i : {0u, 1u, 2u}) m.indices.push_back(base + i);
}

// Appends points of an arc of `radius` around (cr, cy), from `fromDeg` to `toDeg` (0 = outwards,
// 90 = up), with the arc's own normals.
void AddArc(std::vector<LathePoint>& profile, float cr, float cy, float radius, float fromDeg, float toDeg, int steps,
            Color color) {
    // Both ends are included, so `steps` bands give steps + 1 points: -90 to 90 in 6 steps gives 7
    // points, 30 degrees apart. `steps` must be at least 1, since it is a divisor.
    for (int i = 0; i <= steps; ++i) {
        const float a = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(steps)) * kDegToRad;
        const Vec2 n{std::cos(a), std::sin(a)};
        // The cosine of 90 degrees can round to just below zero; the clamp keeps a pole from
        // getting a negative radius.
        profile.push_back({std::max(0.0f, cr + radius * n.x), cy + radius * n.y, n, color});
    }
}

}  // namespace

MeshData BoxMesh(Vec3 size, Color color) {
    MeshData m;
    const Vec3 h = size * 0.5f;
    // On the x faces n x up runs along z, so the half width is h.z. The y faces below need an `up`
    // along z, because y is already their normal.
    AddFace(m, {h.x, 0, 0}, {1, 0, 0}, {0, 1, 0}, h.z, h.y, color);
    AddFace(m, {-h.x, 0, 0}, {-1, 0, 0}, {0, 1, 0}, h.z, h.y, color);
    AddFace(m, {0, h.y, 0}, {0, 1, 0}, {0, 0, 1}, h.x, h.z, color);
    AddFace(m, {0, -h.y, 0}, {0, -1, 0}, {0, 0, -1}, h.x, h.z, color);
    AddFace(m, {0, 0, h.z}, {0, 0, 1}, {0, 1, 0}, h.x, h.y, color);
    AddFace(m, {0, 0, -h.z}, {0, 0, -1}, {0, 1, 0}, h.x, h.y, color);
    return m;
}

MeshData QuadMesh(Vec2 size, Color color) {
    MeshData m;
    AddFace(m, {}, {0, 0, -1}, {0, 1, 0}, size.x * 0.5f, size.y * 0.5f, color);
    return m;
}

MeshData PlaneMesh(Vec2 size, Color color) {
    MeshData m;
    AddFace(m, {}, {0, 1, 0}, {0, 0, 1}, size.x * 0.5f, size.y * 0.5f, color);
    return m;
}

MeshData LatheMesh(std::span<const LathePoint> profile, int segments) {
    MeshData m;
    // Too few points or segments yield an empty mesh rather than an error.
    if (profile.size() < 2 || segments < 3) return m;
    const size_t rows = profile.size();
    std::vector<float> along(rows, 0.0f);
    for (size_t i = 1; i < rows; ++i) {
        const float dr = profile[i].radius - profile[i - 1].radius;
        const float dy = profile[i].y - profile[i - 1].y;
        along[i] = along[i - 1] + std::sqrt(dr * dr + dy * dy);
    }
    // A profile whose points all coincide has length 0; dividing by 1 instead keeps v finite.
    const float total = along.back() > 0 ? along.back() : 1.0f;
    // One vertex more than the segments: the first and last share a position but carry u = 0 and u
    // = 1, so a texture does not run backwards across the seam.
    const uint32_t ring = static_cast<uint32_t>(segments) + 1;
    for (size_t i = 0; i < rows; ++i) {
        const LathePoint& p = profile[i];
        for (uint32_t j = 0; j < ring; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(segments);
            const float theta = u * 2.0f * kPi;
            const float cs = std::cos(theta), sn = std::sin(theta);
            m.positions.push_back({p.radius * cs, p.y, p.radius * sn});
            m.normals.push_back(Vec3{p.normal.x * cs, p.normal.y, p.normal.x * sn}.Normalized());
            m.colors.push_back(p.color);
            m.uvs.push_back({u, 1.0f - along[i] / total});
        }
    }
    constexpr float eps = 1e-6f;
    for (size_t i = 0; i + 1 < rows; ++i) {
        const LathePoint& lo = profile[i];
        const LathePoint& hi = profile[i + 1];
        // The repeated rings keep their vertices and separate normals; only the zero-width band
        // between them is left out.
        if (std::fabs(hi.radius - lo.radius) + std::fabs(hi.y - lo.y) < eps) continue;  // hard-edge repeat
        const bool loPole = lo.radius < eps, hiPole = hi.radius < eps;
        if (loPole && hiPole) continue;
        for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
            // a and c are neighbours on the lower ring, b and d sit above them. With 24 segments,
            // i = 1 and j = 3 give a = 28, c = 29, b = 53, d = 54. At a lower pole a and c
            // coincide, at an upper pole b and d do, so the triangle using both is dropped.
            const uint32_t a = static_cast<uint32_t>(i) * ring + j, c = a + 1;
            const uint32_t b = a + ring, d = b + 1;
            if (!loPole) m.indices.insert(m.indices.end(), {a, b, c});
            if (!hiPole) m.indices.insert(m.indices.end(), {c, b, d});
        }
    }
    return m;
}

MeshData CylinderMesh(float radius, float height, int segments, Color color) {
    const float h = height * 0.5f;
    // Each rim appears twice, once with the cap's normal and once with the side's. Per segment the
    // caps add one triangle each and the side two.
    const LathePoint profile[] = {
        {0, -h, {0, -1}, color},      {radius, -h, {0, -1}, color}, {radius, -h, {1, 0}, color},
        {radius, h, {1, 0}, color},   {radius, h, {0, 1}, color},   {0, h, {0, 1}, color},
    };
    return LatheMesh(profile, segments);
}

MeshData SphereMesh(float radius, int rings, int segments, Color color) {
    std::vector<LathePoint> profile;
    // A single band would join pole to pole and produce no triangles, hence the minimum of 2.
    AddArc(profile, 0, 0, radius, -90, 90, std::max(rings, 2), color);
    return LatheMesh(profile, segments);
}

MeshData CapsuleMesh(float radius, float height, int segments, int rings, Color color) {
    // Half the length of the straight part: height 2 and radius 0.5 give 0.5, so the ends reach y
    // = -1 and 1. No side is added explicitly; the lathe joins the last point of the lower arc to
    // the first of the upper. When `half` is 0 those points coincide and the band is skipped.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    std::vector<LathePoint> profile;
    AddArc(profile, 0, -half, radius, -90, 0, std::max(rings, 1), color);
    AddArc(profile, 0, half, radius, 0, 90, std::max(rings, 1), color);
    return LatheMesh(profile, segments);
}

MeshData CoinMesh(float radius, float thickness, int segments, Color faceColor, Color rimColor) {
    const float t = thickness * 0.5f;
    // The rim arc is centred here so that it reaches `radius`: 0.5 with thickness 0.1 gives 0.45 +
    // 0.05. If half the thickness exceeds `radius`, the arc starts from the axis and the coin is
    // as wide as `t`.
    const float inner = std::max(radius - t, 0.0f);
    std::vector<LathePoint> profile = {{0, -t, {0, -1}, faceColor}, {inner, -t, {0, -1}, faceColor}};
    // The arc begins and ends where the flat faces stop, which doubles those rings and keeps the
    // two colours from blending into each other.
    AddArc(profile, inner, 0, t, -90, 90, 6, rimColor);
    profile.push_back({inner, t, {0, 1}, faceColor});
    profile.push_back({0, t, {0, 1}, faceColor});
    // The lathe turns about y; the coin's axis is z.
    return TransformedMesh(LatheMesh(profile, segments), Mat4::TRS({}, Quat::AngleAxis(90, {1, 0, 0}), Vec3::One()));
}

MeshData WedgeMesh(Vec3 size, Color color) {
    MeshData m;
    const Vec3 h = size * 0.5f;
    AddFace(m, {0, -h.y, 0}, {0, -1, 0}, {0, 0, -1}, h.x, h.z, color);
    AddFace(m, {0, 0, h.z}, {0, 0, 1}, {0, 1, 0}, h.x, h.y, color);
    // The slope: its "up" runs from the front bottom edge to the back top edge.
    const Vec3 slopeUp = Vec3{0, size.y, size.z}.Normalized();
    // Perpendicular to `slopeUp`, facing up and to the front. For size (2, 3, 4) the two are (0,
    // 0.8, -0.6) and (0, 0.6, 0.8). The slope passes through the box centre, so its face is
    // centred on the origin.
    const Vec3 slopeNormal = Vec3{0, size.z, -size.y}.Normalized();
    AddFace(m, {}, slopeNormal, slopeUp, h.x, Vec3{0, size.y, size.z}.Length() * 0.5f, color);
    const Vec3 frontLeft{-h.x, -h.y, -h.z}, backLeftLow{-h.x, -h.y, h.z}, backLeftHigh{-h.x, h.y, h.z};
    AddTriangle(m, frontLeft, backLeftLow, backLeftHigh, color);
    const Vec3 frontRight{h.x, -h.y, -h.z}, backRightLow{h.x, -h.y, h.z}, backRightHigh{h.x, h.y, h.z};
    // The last two points are swapped compared with the left side, so that this normal comes out
    // along +x instead of -x.
    AddTriangle(m, frontRight, backRightHigh, backRightLow, color);
    return m;
}

}  // namespace engine
