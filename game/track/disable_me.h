#pragma once
// Objects that switch themselves off.
//
// DisableMe: DisableObjects() switches its own object off; nothing in the code calls it, content binds
// it (an animation's end event, a button).
//
// AutoDisableMe: a placeholder that goes away once its picture has arrived. Each physics step, when
// `imageCheck` is set and shows a sprite, its own object is switched off.
#include "engine/scene/component.h"
#include "engine/ui/image.h"

class DisableMe : public engine::Component {
    TRAMBOLT_COMPONENT(DisableMe)
public:
    DisableMe();
    void DisableObjects();
};

class AutoDisableMe : public engine::Component {
    TRAMBOLT_COMPONENT(AutoDisableMe)
public:
    engine::ComponentRef<engine::Image> imageCheck;

    void Describe(engine::FieldVisitor& v) override { v.Field("imageCheck", imageCheck); }
    void OnStep() override;
};
