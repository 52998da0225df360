/*
 * Makes the bend of the world wander during play. OnStep passes four channels through Drift, each
 * with its own bounds, speed range, moving flag and stored step, so they reach their bounds
 * independently.
 */
#include "game/track/curved_controller.h"

#include "engine/core/random.h"
#include "engine/scene/object.h"
#include "game/state/modules.h"

void CurvedController::Describe(engine::FieldVisitor& v) {
    v.Field("myCurved", myCurved);
    v.Field("maxXBend", maxXBend);
    v.Field("minXBend", minXBend);
    v.Field("maxYBend", maxYBend);
    v.Field("minYBend", minYBend);
    v.Field("maxXBias", maxXBias);
    v.Field("minXBias", minXBias);
    v.Field("maxYBias", maxYBias);
    v.Field("minYBias", minYBias);
    v.Field("speedXBend", speedXBend);
    v.Field("speedYBend", speedYBend);
    v.Field("speedXBias", speedXBias);
    v.Field("speedYBias", speedYBias);
}

void CurvedController::OnFirstTick() {
    if (Modules::curvedWorld == 0) object().SetActive(false);
    // Looked up even when the object has just been switched off, so the reference is ready if it
    // is switched on later.
    if (!myCurved) myCurved = object().GetComponent<engine::WorldBend>();
}

void CurvedController::OnStep() {
    if (Modules::statusGame != StatusGame::play) return;
    engine::WorldBend* bend = myCurved.get();
    if (!bend) return;
    Drift(bend->horizontalBend, minXBend, maxXBend, speedXBend, mesRunXBend, valueXBend);
    Drift(bend->verticalBend, minYBend, maxYBend, speedYBend, mesRunYBend, valueYBend);
    Drift(bend->horizontalBias, minXBias, maxXBias, speedXBias, mesRunXBias, valueXBias);
    Drift(bend->verticalBias, minYBias, maxYBias, speedYBias, mesRunYBias, valueYBias);
}

// The drawing call moves nothing, and speedGame is taken in only there, so a later change of speed
// waits for the next draw. With bounds of -1 and 1 and a step of 0.3 from 0, the value goes 0.3,
// 0.6, 0.9, then is held at 1.
void CurvedController::Drift(float& current, float low, float high, engine::Vec2 speed, bool& moving, float& step) {
    if (!moving) {
        step = engine::Random::Looks().Range(speed.x, speed.y) * Modules::speedGame;
        moving = true;
        return;
    }
    current += step;
    if (current > high) {
        current = high;
        moving = false;
    } else if (current < low) {
        current = low;
        moving = false;
    }
}
