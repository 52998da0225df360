#pragma once
// RotateZModels: turns its object about its own z axis by `speedRotate` degrees a second of physics
// time while `startStatus` is on. Stopping puts the Euler angles back to `originAngle`, so a list
// thumbnail that turns while its row is chosen snaps back to its resting pose when another row is.
//
// Main thread only.
#include "engine/core/math.h"
#include "engine/scene/component.h"

class RotateZModels : public engine::Component {
    TRAMBOLT_COMPONENT(RotateZModels)
public:
    float speedRotate = 100;  ///< degrees per second
    bool startStatus = false;
    engine::Vec3 originAngle{};  ///< local Euler angles, degrees

    RotateZModels();
    void Describe(engine::FieldVisitor& v) override;
    void OnStep() override;

    void StartRotate();
    void StopRotate();
};
