#pragma once
// The hoverboard the hero carries on its back while it does not ride one: `meshShowSkis` is shown
// exactly when `boneControllSkis` (the bone a ridden board is attached under) has no child and the
// player owns at least one hoverboard (Modules::totalSkis above 0), and hidden otherwise. Checked each
// physics step; the mesh is switched only when its state differs. Unset references do nothing.
//
// Main thread only.
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

class CheckUseSkis : public engine::Component {
    TRAMBOLT_COMPONENT(CheckUseSkis)
public:
    engine::ObjectRef boneControllSkis;  ///< where a ridden board (and the other worn items) hangs
    engine::ObjectRef meshShowSkis;      ///< the board on the hero's back

    void Describe(engine::FieldVisitor& v) override;
    void OnStep() override;
};
