/*
 * Turns shape fields into a white mesh and keeps the list of renderers now shown. BuildShapeMesh
 * brings the key into range, picks a builder by shape and moves the result to the key's centre.
 * OnCreate gives each renderer a rising rank, by which OnEnable places it in the static list;
 * OnDisable, OnDestroyed and the destructor take it out through Hide. OnCreate must therefore run
 * before OnEnable.
 */
#include "engine/render/scene/mesh_renderer.h"

#include <algorithm>
#include <tuple>

#include "engine/render/mesh_builder.h"

namespace engine {

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kCoinRim{0.72f, 0.72f, 0.72f, 1};

// Has to hold every field of the key: with one left out, two different shapes would count as
// equivalent in an ordered map and share one mesh.
auto Tied(const MeshShapeKey& k) {
    return std::make_tuple(static_cast<int>(k.shape), k.size.x, k.size.y, k.size.z, k.center.x, k.center.y,
                           k.center.z, k.segments, k.tilesZ, k.tileGap);
}

Vec3 NonNegative(Vec3 v) { return {std::max(v.x, 0.0f), std::max(v.y, 0.0f), std::max(v.z, 0.0f)}; }

// `depth` metres along z cut into `tiles` equal slots, each holding build(length) centred in the
// first (1 - gap) of its slot.
template <class Build>
MeshData Tiled(float depth, int tiles, float gap, Build build) {
    MeshData out;
    const float step = depth / static_cast<float>(tiles);
    const float length = step * (1.0f - gap);
    for (int i = 0; i < tiles; ++i) {
        // The slots start at -depth / 2. With depth 10, 5 tiles and gap 0.5, step is 2 and length
        // 1: the first tile covers -5 to -4, the last 3 to 4, and 4 to 5 stays empty.
        const float z0 = -depth * 0.5f + step * static_cast<float>(i);
        AppendMesh(out, build(length), Mat4::TRS({0, 0, z0 + length * 0.5f}, Quat::Identity(), Vec3::One()));
    }
    return out;
}

}  // namespace

bool MeshShapeKey::operator<(const MeshShapeKey& o) const { return Tied(*this) < Tied(o); }

MeshData BuildShapeMesh(const MeshShapeKey& key) {
    const Vec3 s = NonNegative(key.size);
    const int segments = std::max(key.segments, 3);
    const int tiles = std::max(key.tilesZ, 1);
    // The cap below 1 leaves each tile at least a twentieth of its slot, so a dash never shrinks
    // to nothing.
    const float gap = std::clamp(key.tileGap, 0.0f, 0.95f);
    MeshData mesh;
    switch (key.shape) {
        case MeshShape::box:
            mesh = Tiled(s.z, tiles, gap, [&](float length) { return BoxMesh({s.x, s.y, length}, kWhite); });
            break;
        case MeshShape::plane:
            mesh = Tiled(s.z, tiles, gap, [&](float length) { return PlaneMesh({s.x, length}, kWhite); });
            break;
        case MeshShape::quad: mesh = QuadMesh({s.x, s.y}, kWhite); break;
        case MeshShape::cylinder: mesh = CylinderMesh(s.x * 0.5f, s.y, segments, kWhite); break;
        // Integer division: 24 segments give 12 here, while 3 would give 1, which the floor raises
        // to 2.
        case MeshShape::sphere: mesh = SphereMesh(s.x * 0.5f, std::max(segments / 2, 2), segments, kWhite); break;
        case MeshShape::capsule:
            mesh = CapsuleMesh(s.x * 0.5f, s.y, segments, std::max(segments / 4, 2), kWhite);
            break;
        case MeshShape::coin: mesh = CoinMesh(s.x * 0.5f, s.z, segments, kWhite, kCoinRim); break;
        case MeshShape::wedge: mesh = WedgeMesh(s, kWhite); break;
    }
    if (key.center != Vec3{}) mesh = TransformedMesh(mesh, Mat4::TRS(key.center, Quat::Identity(), Vec3::One()));
    return mesh;
}

void MeshRenderer::Describe(FieldVisitor& v) {
    v.Field("shape", shape);
    v.Field("size", size, kSizeRange);
    v.Field("center", center);
    v.Field("segments", segments, Range{3, 256});
    v.Field("tilesZ", tilesZ, Range{1, 256});
    v.Field("tileGap", tileGap, Range{0, 0.95});
    v.Field("color", color);
    v.Field("lit", lit);
    v.Field("transparent", transparent);
    v.Field("sprite", sprite);
}

namespace {

std::vector<MeshRenderer*>& ShownList() {
    static std::vector<MeshRenderer*> list;
    return list;
}

}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::Shown() { return ShownList(); }

void MeshRenderer::OnCreate() {
    static uint64_t nextRank = 1;
    createdRank_ = nextRank++;
    membership_.Join(this);
}

void MeshRenderer::OnEnable() {
    if (shown_) return;
    shown_ = true;
    // Creation order, as the render system has always met renderers (pieces of the track are shown
    // and hidden in any order).
    auto& list = ShownList();
    // Ranks are unique and the list stays sorted: with ranks 1 and 4 shown, enabling rank 3 puts
    // it between them.
    list.insert(std::upper_bound(list.begin(), list.end(), this,
                                 [](const MeshRenderer* a, const MeshRenderer* b) {
                                     return a->createdRank_ < b->createdRank_;
                                 }),
                this);
}

void MeshRenderer::OnDisable() { Hide(); }

// Does nothing when already hidden, so disabling, destroying and freeing may follow one another in
// any combination.
void MeshRenderer::Hide() {
    if (!shown_) return;
    shown_ = false;
    auto& list = ShownList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void MeshRenderer::OnDestroyed() {
    Hide();
    membership_.Leave();
}

// Covers a renderer freed without OnDestroyed, whose pointer would otherwise dangle in the shown
// list.
MeshRenderer::~MeshRenderer() { Hide(); }

}  // namespace engine
