/*
 * Clones a template under this object once, at the first tick, and does nothing when no template
 * is set.
 */
#include "game/heroes/add_change_mesh.h"

#include "engine/scene/object.h"
#include "engine/scene/world.h"

void AddChangeMesh::OnFirstTick() {
    engine::Object* original = objectCheck.get();
    if (!original) return;
    const engine::Transform& from = original->transform();
    engine::Object* copy = world().Instantiate(*original, &transform());
    copy->transform().SetLocalPosition(from.localPosition());
    copy->transform().SetLocalRotation(from.localRotation());
    copy->transform().SetLocalScale(from.localScale());
    // The copy is shown even when its template is hidden.
    copy->SetActive(true);
}
