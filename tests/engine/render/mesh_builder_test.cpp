/*
 * Builds each basic shape and checks the resulting triangles by geometry instead of against stored
 * vertex lists. A shared check covers validity, unit normals, area and winding; the other tests
 * add sizes, colours, texture coordinates and orientation. The later tests join and transform
 * meshes and spoil them on purpose, to see that the data stays aligned and that the validator
 * names the fault.
 */
#include "engine/render/mesh_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

namespace engine {
namespace {

struct BuilderCase {
    std::string name;
    std::function<MeshData()> build;
    // Zero here or in the index count means that the number is not checked. A box has 6 faces with
    // 4 vertices and 6 indices each, hence 24 and 36.
    size_t vertices;
    size_t indices;
    std::optional<Vec3> inside;  // for convex solids: a point that every face looks away from
};

// The wedge needs its own inside point. Its slope runs from y -0.5 at z -1 to y 0.5 at z 1 and so
// passes through the origin, which would give a distance of 0 where the check needs more than 0.
std::vector<BuilderCase> Builders() {
    return {
        {"box", [] { return BoxMesh({2, 1, 3}); }, 24, 36, Vec3{}},
        {"quad", [] { return QuadMesh({2, 1}); }, 4, 6, std::nullopt},
        {"plane", [] { return PlaneMesh({2, 1}); }, 4, 6, std::nullopt},
        {"cylinder", [] { return CylinderMesh(0.5f, 2, 10); }, 66, 120, Vec3{}},
        {"sphere", [] { return SphereMesh(1, 8, 12); }, 117, 504, Vec3{}},
        {"capsule", [] { return CapsuleMesh(0.3f, 1.8f, 12, 4); }, 130, 0, Vec3{}},
        {"capsule, no middle", [] { return CapsuleMesh(0.5f, 0.2f, 12, 4); }, 130, 0, Vec3{}},
        {"coin", [] { return CoinMesh(0.5f, 0.1f, 16); }, 0, 0, Vec3{}},
        {"wedge", [] { return WedgeMesh({1, 1, 2}); }, 18, 24, Vec3{0, -0.25f, 0.5f}},
    };
}

// The length of the cross product is twice the triangle's area, so one result serves both the area
// check and the facing checks. Swapping b and c would reverse it.
Vec3 TriangleNormal(const MeshData& m, size_t t) {
    const Vec3 a = m.positions[m.indices[t * 3]], b = m.positions[m.indices[t * 3 + 1]],
               c = m.positions[m.indices[t * 3 + 2]];
    return Cross(b - a, c - a);
}

// The checks every built mesh must pass: valid, unit normals, no zero-area triangles, and each
// triangle's winding agreeing with its vertex normals (and facing outwards for closed shapes).
void ExpectWellFormed(const MeshData& m, std::optional<Vec3> inside, const std::string& name) {
    // Comes first because the loops below use the indices without checking them. A failed ASSERT
    // leaves only this helper; the calling test carries on.
    ASSERT_EQ(ValidateMeshData(m), "") << name;
    ASSERT_GT(m.TriangleCount(), 0u) << name;
    for (const Vec3& n : m.normals) ASSERT_NEAR(n.Length(), 1.0f, 1e-4f) << name;
    for (size_t t = 0; t < m.TriangleCount(); ++t) {
        const Vec3 geometric = TriangleNormal(m, t);
        ASSERT_GT(geometric.Length(), 1e-7f) << name << " triangle " << t << " has no area";
        for (int k = 0; k < 3; ++k)
            ASSERT_GT(Dot(geometric.Normalized(), m.normals[m.indices[t * 3 + k]]), 0.0f)
                << name << " triangle " << t << " winds against its normals";
        if (inside) {
            // The triangle faces outwards when its normal points the same way as the line from the
            // inside point to its centre. This holds only for convex shapes, so flat ones pass no
            // point.
            const Vec3 centroid = (m.positions[m.indices[t * 3]] + m.positions[m.indices[t * 3 + 1]] +
                                   m.positions[m.indices[t * 3 + 2]]) / 3.0f;
            ASSERT_GT(Dot(geometric, centroid - *inside), 0.0f) << name << " triangle " << t << " faces inwards";
        }
    }
}

TEST(MeshBuilder, EveryBuilderGivesWellFormedOutwardMeshes) {
    for (const BuilderCase& c : Builders()) {
        const MeshData m = c.build();
        ExpectWellFormed(m, c.inside, c.name);
        if (c.vertices) {
            EXPECT_EQ(m.VertexCount(), c.vertices) << c.name;
        }
        if (c.indices) {
            EXPECT_EQ(m.indices.size(), c.indices) << c.name;
        }
        EXPECT_EQ(m.colors.size(), m.VertexCount()) << c.name;
        EXPECT_EQ(m.uvs.size(), m.VertexCount()) << c.name;
    }
}

TEST(MeshBuilder, BoundsMatchTheRequestedSizes) {
    struct Case {
        std::string name;
        MeshData mesh;
        // Shapes are centred on the origin, so the bounds must be minus and plus this. The
        // capsule's height includes its round ends: 1.5 gives 0.75.
        Vec3 halfExtent;
    };
    const Case cases[] = {
        {"box", BoxMesh({2, 1, 3}), {1, 0.5f, 1.5f}},
        {"wedge", WedgeMesh({1, 2, 4}), {0.5f, 1, 2}},
        {"quad", QuadMesh({2, 1}), {1, 0.5f, 0}},
        {"plane", PlaneMesh({2, 4}), {1, 0, 2}},
        {"cylinder", CylinderMesh(0.5f, 2, 16), {0.5f, 1, 0.5f}},
        {"capsule", CapsuleMesh(0.25f, 1.5f, 16, 4), {0.25f, 0.75f, 0.25f}},
        {"coin lies along z", CoinMesh(0.5f, 0.1f, 16), {0.5f, 0.5f, 0.05f}},
    };
    for (const Case& c : cases) {
        const MeshBounds b = ComputeBounds(c.mesh);
        for (int axis = 0; axis < 3; ++axis) {
            const float lo[3] = {b.min.x, b.min.y, b.min.z}, hi[3] = {b.max.x, b.max.y, b.max.z};
            const float half[3] = {c.halfExtent.x, c.halfExtent.y, c.halfExtent.z};
            EXPECT_NEAR(lo[axis], -half[axis], 1e-4f) << c.name << " axis " << axis;
            EXPECT_NEAR(hi[axis], half[axis], 1e-4f) << c.name << " axis " << axis;
        }
    }
}

TEST(MeshBuilder, QuadFacesMinusZWithItsTopLeftAtUvOrigin) {
    const MeshData q = QuadMesh({2, 2});
    // Only the first triangle is needed here, as the general check compares each triangle with its
    // normals.
    EXPECT_LT(TriangleNormal(q, 0).z, 0.0f);
    for (size_t i = 0; i < q.VertexCount(); ++i) {
        // uv (0, 0) at (-x, +y): the top-left as seen by a camera looking along +z.
        EXPECT_FLOAT_EQ(q.uvs[i].x, q.positions[i].x < 0 ? 0.0f : 1.0f);
        EXPECT_FLOAT_EQ(q.uvs[i].y, q.positions[i].y > 0 ? 0.0f : 1.0f);
    }
}

TEST(MeshBuilder, WedgeRisesTowardsPlusZ) {
    const MeshData w = WedgeMesh({1, 1, 2});
    for (size_t i = 0; i < w.VertexCount(); ++i) {
        // The wedge is 1 high and centred, so its heights are -0.5 and 0.5 and this picks the
        // upper vertices. With a length of 2 the back edge lies at z = 1.
        if (w.positions[i].y > 0.4f) {
            EXPECT_NEAR(w.positions[i].z, 1.0f, 1e-5f) << "only the back edge is high";
        }
    }
}

TEST(MeshBuilder, CoinPaintsFacesAndRimApart) {
    const Color face{1, 0.8f, 0, 1}, rim{0.6f, 0.4f, 0, 1};
    const MeshData c = CoinMesh(0.5f, 0.1f, 16, face, rim);
    for (size_t i = 0; i < c.VertexCount(); ++i) {
        // Takes the vertices whose normal points along z and that lie well inside the radius of
        // 0.5. Those nearer the edge are left out, and so are slanted normals, so this test does
        // not fix their colour.
        if (std::fabs(c.normals[i].z) > 0.999f && std::hypot(c.positions[i].x, c.positions[i].y) < 0.44f) {
            EXPECT_EQ(c.colors[i], face);
        }
        if (std::fabs(c.normals[i].z) < 0.01f) {
            EXPECT_EQ(c.colors[i], rim);
        }
    }
}

TEST(MeshData, AppendUnderMirroringAndNonUniformScaleStaysWellFormed) {
    MeshData figure;
    // The scale of -1 turns the winding over, so AppendMesh has to reverse the triangles again or
    // the box would face inwards.
    AppendMesh(figure, BoxMesh({1, 1, 1}), Mat4::TRS({}, Quat::Euler({0, 30, 0}), {-1, 2, 0.5f}));
    ExpectWellFormed(figure, Vec3{}, "mirrored box");
    // Stretching only x means normals cannot be transformed like positions: they have to be
    // adapted to the scale and brought back to length 1.
    MeshData sphere = TransformedMesh(SphereMesh(1, 8, 12), Mat4::TRS({}, Quat::Identity(), {3, 1, 1}));
    ExpectWellFormed(sphere, Vec3{}, "stretched sphere");
    // The normal on the long axis's side stays along that axis, not skewed by the stretch.
    for (size_t i = 0; i < sphere.VertexCount(); ++i) {
        // Both y and z near zero leaves just the vertices at the two ends of the stretched axis.
        if (std::fabs(sphere.positions[i].y) < 1e-4f && std::fabs(sphere.positions[i].z) < 1e-4f) {
            EXPECT_NEAR(std::fabs(sphere.normals[i].x), 1.0f, 1e-4f);
        }
    }
}

TEST(MeshData, AppendKeepsOptionalAttributesAligned) {
    MeshData bare;
    bare.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    bare.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    bare.indices = {0, 1, 2};
    // Starts without colours and uvs, then takes a box that has them, then a mesh that again has
    // none, so the gaps must be filled both before and after.
    MeshData into = bare;
    AppendMesh(into, BoxMesh({1, 1, 1}, {1, 0, 0, 1}), Mat4::TRS({5, 0, 0}, Quat::Identity(), Vec3::One()));
    AppendMesh(into, bare);
    EXPECT_EQ(ValidateMeshData(into), "");
    // 3 + 24 + 3 vertices. Entries 0 to 2 and 27 to 29 are filled with the default colour, and the
    // box's red takes 3 to 26.
    ASSERT_EQ(into.colors.size(), 30u);
    EXPECT_EQ(into.colors[0], Color{});
    EXPECT_EQ(into.colors[3], (Color{1, 0, 0, 1}));
    EXPECT_EQ(into.colors[29], Color{});
    // The first 3 indices and the box's 36 come before the last triangle, so entry 39 is its first
    // index: 0 moved up by the 27 vertices ahead of it.
    EXPECT_EQ(into.indices[36 + 3], 27u);
    EXPECT_FLOAT_EQ(ComputeBounds(into).max.x, 5.5f);
}

TEST(MeshData, ValidateNamesWhatIsWrong) {
    const MeshData good = QuadMesh({1, 1});
    struct Case {
        std::string name;
        // Damages a fresh copy of the good quad, so each case has just one fault. The quad has 4
        // vertices, which makes index 4 the first one out of range.
        std::function<void(MeshData&)> spoil;
        std::string expected;
    };
    const Case cases[] = {
        {"normals", [](MeshData& m) { m.normals.pop_back(); }, "normals"},
        {"colors", [](MeshData& m) { m.colors.pop_back(); }, "colors"},
        {"uvs", [](MeshData& m) { m.uvs.push_back({}); }, "uvs"},
        {"partial triangle", [](MeshData& m) { m.indices.push_back(0); }, "multiple of 3"},
        {"index past the end", [](MeshData& m) { m.indices[2] = 4; }, "index 4"},
    };
    for (const Case& c : cases) {
        MeshData m = good;
        c.spoil(m);
        EXPECT_NE(ValidateMeshData(m).find(c.expected), std::string::npos) << c.name << ": " << ValidateMeshData(m);
    }
    // Leaving out colours or uvs altogether is valid; only a count that differs from the vertices
    // is an error.
    MeshData noOptional = good;
    noOptional.colors.clear();
    noOptional.uvs.clear();
    EXPECT_EQ(ValidateMeshData(noOptional), "");
}

}  // namespace
}  // namespace engine
