#pragma once
// The look of a board shown on a model that is not the board itself (the board on the hero's back):
// ChangeMeshHoverboard gives its parent's mesh the shape and colour of the board in use, and
// AddChangeMesh puts a copy of a model under its object.
//
// Main thread only.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

/// The mesh of a board look: the primitive's shape fields (see MeshRenderer).
struct HoverboardMesh {
    engine::MeshShape shape = engine::MeshShape::box;
    engine::Vec3 size{1, 1, 1};
    engine::Vec3 center{};
    int segments = 24;

    void Describe(engine::FieldVisitor& v) {
        v.Field("shape", shape);
        v.Field("size", size, engine::kSizeRange);
        v.Field("center", center);
        v.Field("segments", segments, engine::Range{3, 256});
    }
};

/// One board's look: its code, mesh and colour.
struct SetupMeshHoverboard {
    std::string id;  ///< a board code (SkisController::idSkis)
    HoverboardMesh mesh;
    engine::Color material{1, 1, 1, 1};

    SetupMeshHoverboard() = default;
    SetupMeshHoverboard(std::string code, HoverboardMesh m, engine::Color c)
        : id(std::move(code)), mesh(m), material(c) {}

    void Describe(engine::FieldVisitor& v) {
        v.Field("id", id);
        v.Field("mesh", mesh);
        v.Field("material", material);
    }
};

/// On a child of the object whose mesh shows a board: each time it is enabled, the first row whose id
/// is Modules::codeSkisUse sets the parent's MeshRenderer shape and colour. No row, or a parent
/// without a renderer, changes nothing.
class ChangeMeshHoverboard : public engine::Component {
    TRAMBOLT_COMPONENT(ChangeMeshHoverboard)
public:
    std::vector<SetupMeshHoverboard> listHoverboard;

    void Describe(engine::FieldVisitor& v) override { v.Field("listHoverboard", listHoverboard); }
    void OnEnable() override;
    /// The row for `code`, or null.
    const SetupMeshHoverboard* RowFor(const std::string& code) const;
};

/// When first ticked, a copy of `objectCheck` becomes a child of this object with the local position,
/// rotation and scale that `objectCheck` has.
class AddChangeMesh : public engine::Component {
    TRAMBOLT_COMPONENT(AddChangeMesh)
public:
    engine::ObjectRef objectCheck;

    void Describe(engine::FieldVisitor& v) override { v.Field("objectCheck", objectCheck); }
    void OnFirstTick() override;
};
