#pragma once
// Primitive meshes built in code, because every model of the game is made of primitives.
// Each builder centres its shape on the origin unless it says otherwise, gives unit normals and
// outward front faces (see MeshData), and paints every vertex with `color`.
#include <span>

#include "engine/render/mesh_data.h"

namespace engine {

/// A box of `size` (metres along x, y, z): 24 vertices (4 per face, hard edges), 36 indices.
MeshData BoxMesh(Vec3 size, Color color = {});

/// A single rectangle in the xy plane facing -z (towards a camera that looks along +z);
/// uv (0, 0) at its top-left as seen from the front. 4 vertices, 6 indices.
MeshData QuadMesh(Vec2 size, Color color = {});

/// A single rectangle in the xz plane facing +y: `size.x` along x, `size.y` along z. The ground
/// under a blob shadow. 4 vertices, 6 indices.
MeshData PlaneMesh(Vec2 size, Color color = {});

/// A closed cylinder along y with flat caps. `segments` >= 3 around.
/// (segments + 1) * 6 vertices, segments * 12 indices.
MeshData CylinderMesh(float radius, float height, int segments = 24, Color color = {});

/// A UV sphere: `rings` >= 2 bands from pole to pole, `segments` >= 3 around.
/// (rings + 1) * (segments + 1) vertices, (rings - 1) * segments * 6 indices.
MeshData SphereMesh(float radius, int rings = 12, int segments = 24, Color color = {});

/// A capsule along y: a cylinder with hemispherical ends, `height` overall (at least 2 * radius;
/// less is raised to it). `rings` bands per hemisphere. Arms, legs, bodies of figures.
MeshData CapsuleMesh(float radius, float height, int segments = 16, int rings = 6, Color color = {});

/// A coin: a disc along z (its faces look along -z and +z) whose edge is rounded with a radius of
/// half the thickness. The flat faces take `faceColor`, the rounded edge `rimColor`.
MeshData CoinMesh(float radius, float thickness, int segments = 24, Color faceColor = {}, Color rimColor = {});

/// A ramp inside a box of `size`: the bottom is full, the back face (z = +size.z / 2) is full
/// height, and the slope rises from the front bottom edge to the back top edge. 18 vertices,
/// 24 indices.
MeshData WedgeMesh(Vec3 size, Color color = {});

/// One point of a lathe profile: a ring of `radius` at height `y`, with the profile normal
/// (`normal.x` outwards from the axis, `normal.y` up; unit length) and the ring's colour.
struct LathePoint {
    float radius = 0;
    float y = 0;
    Vec2 normal{1, 0};
    Color color{};
};

/// A surface of revolution about y. Walk the profile so that the outside lies to the right of the
/// direction of travel in the (radius, y) plane (for example bottom centre, out, up the side, in
/// along the top). Repeat a point with a new normal for a hard edge; rings of radius 0 close the
/// shape without zero-area triangles. `segments` >= 3. uv: u around from 0 to 1, v from 1 at the
/// first profile point to 0 at the last, by length along the profile.
MeshData LatheMesh(std::span<const LathePoint> profile, int segments);

}  // namespace engine
