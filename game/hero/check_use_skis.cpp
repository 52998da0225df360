/*
 * Polls the bone and the hoverboard count, so code that attaches or removes a board need not
 * notify this component.
 */
#include "game/hero/check_use_skis.h"

#include "engine/scene/object.h"
#include "game/state/modules.h"

void CheckUseSkis::Describe(engine::FieldVisitor& v) {
    v.Field("boneControllSkis", boneControllSkis);
    v.Field("meshShowSkis", meshShowSkis);
}

void CheckUseSkis::OnStep() {
    engine::Object* bone = boneControllSkis.get();
    engine::Object* mesh = meshShowSkis.get();
    if (!bone || !mesh) return;
    // Any child of the bone counts, whatever it is.
    const bool show = bone->transform().childCount() == 0 && Modules::totalSkis > 0;
    if (mesh->activeSelf() != show) mesh->SetActive(show);
}
