#pragma once
// A primitive mesh drawn at its object's place: the look of every model of the game, which are all
// made of primitives. The mesh is built by the mesh builders from the shape fields and shared by
// every renderer with the same shape fields (the render system caches it); the colour is applied
// per renderer, so changing `color` never builds a mesh.
//
// Content fields:
//   shape        box | plane | cylinder | sphere | capsule | coin | wedge | quad   (default box)
//   size         metres, [x, y, z], each in 0..10000, read per shape:
//                  box, wedge   x by y by z
//                  plane        x by z, lying in the xz plane facing up
//                  quad         x by y, standing in the xy plane facing -z (towards the camera)
//                  cylinder     diameter x, height y, along y
//                  capsule      diameter x, height y (overall, at least the diameter), along y
//                  sphere       diameter x
//                  coin         diameter x, thickness z, its faces looking along -z and +z
//   center       metres: where the shape's centre sits in the object's local space (default origin)
//   segments     around round shapes (cylinder, sphere, capsule, coin), 3..256 (default 24)
//   tilesZ       box and plane only: cut along z into this many equal tiles, 1..256 (default 1). The world
//                bends per vertex, so a long piece of track needs tiles to curve with it.
//   tileGap      box and plane only: share (0..0.95) of each tile left out at its far end, which turns
//                the tiles into dashes (lane markings); default 0
//   color        [r, g, b(, a)] or "#RRGGBB(AA)"; a coin's rim is drawn a shade darker
//   lit          shaded by the scene's light (default true)
//   transparent  drawn unlit, blended by the colour's alpha, after the opaque ones (default false)
//   sprite       optional sprite asset by name: its whole texture is laid over the mesh's uvs
//
// Shown while the component is enabled and its object active in the hierarchy; game code hides
// and shows renderers through Component::SetEnabled. Only cameras whose culling mask holds the
// object's layer draw it.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/render/mesh_data.h"
#include "engine/render/render_types.h"
#include "engine/render/scene/live_list.h"
#include "engine/scene/component.h"
#include "engine/ui/sprite.h"

namespace engine {

enum class MeshShape { box, plane, cylinder, sphere, capsule, coin, wedge, quad };
template <>
struct EnumNames<MeshShape> {
    static constexpr std::string_view names[] = {"box", "plane", "cylinder", "sphere",
                                                 "capsule", "coin", "wedge", "quad"};
};

/// The fields that decide a mesh's geometry; equal keys share one mesh.
struct MeshShapeKey {
    MeshShape shape = MeshShape::box;
    Vec3 size{1, 1, 1};
    Vec3 center{};
    int segments = 24;
    int tilesZ = 1;
    float tileGap = 0;
    bool operator==(const MeshShapeKey&) const = default;
    bool operator<(const MeshShapeKey& o) const;
};

/// The mesh for `key`, white except a coin's darker rim. Out-of-range values are brought into
/// range (segments >= 3, tilesZ >= 1, tileGap in [0, 0.95], sizes >= 0).
MeshData BuildShapeMesh(const MeshShapeKey& key);

class MeshRenderer final : public Component {
    TRAMBOLT_COMPONENT(MeshRenderer)
public:
    MeshShape shape = MeshShape::box;
    Vec3 size{1, 1, 1};
    Vec3 center{};
    int segments = 24;
    int tilesZ = 1;
    float tileGap = 0;
    Color color{1, 1, 1, 1};
    bool lit = true;
    bool transparent = false;
    AssetRef<Sprite> sprite;

    ~MeshRenderer() override;
    void Describe(FieldVisitor& v) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroyed() override;

    /// The renderers that are enabled and on active objects now, of every world, in the order they
    /// were created: what the render system draws, without walking the thousands of hidden ones.
    static const std::vector<MeshRenderer*>& Shown();

    MeshShapeKey ShapeKey() const { return {shape, size, center, segments, tilesZ, tileGap}; }

    /// The mesh the render system last found for this renderer's key, with the sphere around it
    /// in the object's local space: a cache that system keeps up to date, meaningful only to the
    /// system of that `systemId`.
    struct CachedMesh {
        MeshShapeKey key;
        MeshId mesh;
        Vec3 boundsCenter;
        float boundsRadius = 0;
        uint64_t systemId = 0;
    };
    CachedMesh& cachedMesh() { return cached_; }

private:
    void Hide();

    CachedMesh cached_;
    render_scene::Membership<MeshRenderer> membership_;
    uint64_t createdRank_ = 0;  // place in the order of creation, across worlds
    bool shown_ = false;        // in Shown()
};

}  // namespace engine
