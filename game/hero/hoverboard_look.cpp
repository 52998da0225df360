/*
 * Copies the look of the board in use onto the parent's mesh renderer, and clones a model under an
 * object with the model's local pose. The look is applied only on enable, so a code that changes
 * while the component stays enabled shows at the next enable.
 */
#include "game/hero/hoverboard_look.h"

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "game/state/modules.h"

const SetupMeshHoverboard* ChangeMeshHoverboard::RowFor(const std::string& code) const {
    for (const SetupMeshHoverboard& row : listHoverboard)
        if (row.id == code) return &row;
    return nullptr;
}

void ChangeMeshHoverboard::OnEnable() {
    const SetupMeshHoverboard* row = RowFor(Modules::codeSkisUse);
    engine::Transform* parent = transform().parent();
    if (!row || !parent) return;
    auto* renderer = parent->object().GetComponent<engine::MeshRenderer>();
    if (!renderer) return;
    renderer->shape = row->mesh.shape;
    renderer->size = row->mesh.size;
    renderer->center = row->mesh.center;
    renderer->segments = row->mesh.segments;
    renderer->color = row->material;
}

void AddChangeMesh::OnFirstTick() {
    const engine::Object* model = objectCheck.get();
    if (!model) return;
    const engine::Transform& from = model->transform();
    engine::Object* copy = world().Instantiate(*model, &transform(), false);
    // Local values are carried over unchanged, so the copy's world pose follows this object and
    // can differ from the model's.
    copy->transform().SetLocalPosition(from.localPosition());
    copy->transform().SetLocalRotation(from.localRotation());
    copy->transform().SetLocalScale(from.localScale());
}
