#pragma once
// Triangle meshes as the renderer takes them. World units are metres; y is up.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// One indexed triangle list. `positions` sets the vertex count; `normals` must match it (unit
/// length), while `colors` and `uvs` may be empty (white, and (0, 0)). Every triangle's front
/// face is the side that Cross(p1 - p0, p2 - p0) points to; the renderer culls back faces and
/// copes with mirroring view or model matrices itself.
/// UV (0, 0) is the top-left of a texture image, v grows downwards.
struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Color> colors;
    std::vector<Vec2> uvs;
    std::vector<uint32_t> indices;

    size_t VertexCount() const { return positions.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }
};

/// Empty when `mesh` keeps the contract above; otherwise what is wrong with it.
std::string ValidateMeshData(const MeshData& mesh);

/// Appends `part` moved by `transform` (normals by its inverse transpose, renormalised). Missing
/// colours and uvs of either side are filled with white and (0, 0) so the result stays valid.
/// A mirroring transform flips the appended triangles so their front faces stay outside.
void AppendMesh(MeshData& into, const MeshData& part, const Mat4& transform = Mat4::Identity());

/// `mesh` moved by `transform`, as AppendMesh does it.
MeshData TransformedMesh(const MeshData& mesh, const Mat4& transform);

/// Sets every vertex colour of `mesh` to `color`.
void PaintMesh(MeshData& mesh, Color color);

struct MeshBounds {
    Vec3 min, max;
};
/// The axis-aligned box around every position; zero box for an empty mesh.
MeshBounds ComputeBounds(const MeshData& mesh);

/// The upper 3x3 of `model` inverted and transposed (as a 4x4 with no translation): the matrix
/// that carries normals. A singular model gives the identity.
Mat4 NormalMatrix(const Mat4& model);

/// True when the upper 3x3 of `m` has a negative determinant (it mirrors), which turns the
/// screen winding of front faces around.
bool MirrorsWinding(const Mat4& m);

}  // namespace engine
