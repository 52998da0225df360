#pragma once
// A spinning prop: each physics step the object turns about its own z axis by `speedRotate` degrees a
// second of game time (so it stands still while the game is paused).
#include "engine/scene/component.h"

class RotateQuads : public engine::Component {
    TRAMBOLT_COMPONENT(RotateQuads)
public:
    float speedRotate = 100;  ///< degrees per second

    void Describe(engine::FieldVisitor& v) override { v.Field("speedRotate", speedRotate); }
    void OnStep() override;
};
