#pragma once
// The turning sky. `myMatSky` is the sky: a rig of far clouds and sun drawn by the sky camera. Each
// frame, while the effects level (Modules::reducedEffect) is high or medium, its turn about the
// vertical axis is set to the game time since the world started times `speed` (degrees a second); at
// the low level the sky stands still where it was.
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

class RotateSkyBox : public engine::Component {
    TRAMBOLT_COMPONENT(RotateSkyBox)
public:
    engine::ObjectRef myMatSky;
    float speed = 1.0f;  ///< degrees per second

    void Describe(engine::FieldVisitor& v) override;
    void OnFrame() override;
};
