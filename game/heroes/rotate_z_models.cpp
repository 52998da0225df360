/*
 * Turns its object a small step at a time while a flag is on; the two exposed messages set and
 * clear that flag, and stopping also restores the resting pose.
 */
#include "game/heroes/rotate_z_models.h"

#include "engine/scene/transform.h"
#include "engine/scene/world.h"

RotateZModels::RotateZModels() {
    Expose("StartRotate", [this] { StartRotate(); });
    Expose("StopRotate", [this] { StopRotate(); });
}

void RotateZModels::Describe(engine::FieldVisitor& v) {
    v.Field("speedRotate", speedRotate);
    v.Field("startStatus", startStatus);
    v.Field("originAngle", originAngle);
}

void RotateZModels::OnStep() {
    if (!startStatus) return;
    // Scaling by the step length keeps the speed independent of the step rate: at 100 degrees a
    // second, a 0.02 s step turns 2 degrees.
    transform().Rotate({0, 0, speedRotate * world().clock().fixedDeltaTime});
}

void RotateZModels::StartRotate() { startStatus = true; }

void RotateZModels::StopRotate() {
    startStatus = false;
    transform().SetLocalEulerAngles(originAngle);
}
