/*
 * Checks, combines and measures triangle meshes on the CPU through free functions that share no
 * state. TransformedMesh runs through AppendMesh, which takes its normals' matrix from
 * NormalMatrix and asks MirrorsWinding, and through it Det3, whether to reverse the triangles.
 * AppendMesh doesn't validate its input; ValidateMeshData is a separate step for the caller.
 */
#include "engine/render/mesh_data.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

// Expands along the first row, with m.m indexed column first. The translation in column 3 is never
// read, so moving a mesh can't change the sign. A scale of (-1, 1, 1) gives -1.
float Det3(const Mat4& m) {
    return m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[2][1] * m.m[1][2]) -
           m.m[1][0] * (m.m[0][1] * m.m[2][2] - m.m[2][1] * m.m[0][2]) +
           m.m[2][0] * (m.m[0][1] * m.m[1][2] - m.m[1][1] * m.m[0][2]);
}

}  // namespace

std::string ValidateMeshData(const MeshData& mesh) {
    const size_t n = mesh.positions.size();
    if (mesh.normals.size() != n) return "normals count differs from positions count";
    if (!mesh.colors.empty() && mesh.colors.size() != n) return "colors count differs from positions count";
    if (!mesh.uvs.empty() && mesh.uvs.size() != n) return "uvs count differs from positions count";
    if (mesh.indices.size() % 3 != 0) return "index count is not a multiple of 3";
    // With 3 vertices, index 3 is the first one rejected. A mesh with no vertices and no indices
    // passes.
    for (uint32_t i : mesh.indices)
        if (i >= n) return "index " + std::to_string(i) + " is out of range";
    return {};
}

Mat4 NormalMatrix(const Mat4& model) {
    Mat4 upper = model;
    upper.m[3][0] = upper.m[3][1] = upper.m[3][2] = 0;
    upper.m[0][3] = upper.m[1][3] = upper.m[2][3] = 0;
    upper.m[3][3] = 1;
    Mat4 inv = upper.Inverse();
    Mat4 r;
    // Swapping the two subscripts transposes the inverse. A scale of (2, 1, 1) yields (0.5, 1, 1),
    // which keeps normals perpendicular to the stretched surface.
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row) r.m[c][row] = inv.m[row][c];
    return r;
}

bool MirrorsWinding(const Mat4& m) { return Det3(m) < 0; }

void AppendMesh(MeshData& into, const MeshData& part, const Mat4& transform) {
    // Taken before anything is appended, because it is both the length to pad the old attributes
    // to and the offset for the new indices.
    const size_t base = into.positions.size();
    const size_t count = part.positions.size();
    // Keep the optional attributes aligned with the positions on both sides.
    if (!part.colors.empty() || !into.colors.empty()) {
        into.colors.resize(base, Color{});
        if (part.colors.empty())
            into.colors.resize(base + count, Color{});
        else
            into.colors.insert(into.colors.end(), part.colors.begin(), part.colors.end());
    }
    if (!part.uvs.empty() || !into.uvs.empty()) {
        into.uvs.resize(base, Vec2{});
        if (part.uvs.empty())
            into.uvs.resize(base + count, Vec2{});
        else
            into.uvs.insert(into.uvs.end(), part.uvs.begin(), part.uvs.end());
    }
    const Mat4 normalMatrix = NormalMatrix(transform);
    into.positions.reserve(base + count);
    into.normals.reserve(base + count);
    for (size_t i = 0; i < count; ++i) {
        into.positions.push_back(transform.MultiplyPoint(part.positions[i]));
        // A part with too few normals gets up vectors, so normals and positions stay equal in
        // number.
        Vec3 n = i < part.normals.size() ? part.normals[i] : Vec3::Up();
        into.normals.push_back(normalMatrix.MultiplyVector(n).Normalized());
    }
    const bool flip = MirrorsWinding(transform);
    into.indices.reserve(into.indices.size() + part.indices.size());
    // Written as t + 2 so that an empty list can't wrap the unsigned size below zero; one or two
    // leftover indices are dropped.
    for (size_t t = 0; t + 2 < part.indices.size(); t += 3) {
        const uint32_t a = part.indices[t] + static_cast<uint32_t>(base);
        const uint32_t b = part.indices[t + 1] + static_cast<uint32_t>(base);
        const uint32_t c = part.indices[t + 2] + static_cast<uint32_t>(base);
        into.indices.push_back(a);
        // With base 4, triangle 0, 1, 2 becomes 4, 5, 6, or 4, 6, 5 under a mirroring transform.
        into.indices.push_back(flip ? c : b);
        into.indices.push_back(flip ? b : c);
    }
}

MeshData TransformedMesh(const MeshData& mesh, const Mat4& transform) {
    MeshData out;
    AppendMesh(out, mesh, transform);
    return out;
}

void PaintMesh(MeshData& mesh, Color color) { mesh.colors.assign(mesh.positions.size(), color); }

MeshBounds ComputeBounds(const MeshData& mesh) {
    if (mesh.positions.empty()) return {};
    constexpr float big = std::numeric_limits<float>::max();
    // Starts inside out, so the first position replaces both corners.
    MeshBounds b{{big, big, big}, {-big, -big, -big}};
    for (const Vec3& p : mesh.positions) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
    }
    return b;
}

}  // namespace engine
