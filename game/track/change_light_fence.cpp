/*
 * Cycles a fence light by a delayed call that shows the next colour and then schedules itself
 * again; without a renderer the cycle still runs but shows nothing.
 */
#include "game/track/change_light_fence.h"

#include "engine/core/random.h"
#include "engine/scene/object.h"

ChangeLightFence::ChangeLightFence() { Expose("UpdateNewLight", [this] { UpdateNewLight(); }); }

void ChangeLightFence::Describe(engine::FieldVisitor& v) {
    v.Field("lightRed", lightRed);
    v.Field("lightGreen", lightGreen);
    v.Field("lightYellow", lightYellow);
    v.Field("timeChange", timeChange);
}

void ChangeLightFence::OnFirstTick() {
    lightRedNow = true;
    myMesh = object().GetComponent<engine::MeshRenderer>();
    ScheduleNext();
}

void ChangeLightFence::UpdateNewLight() {
    // The flags (red, yellow) go from (1, 0) to green (0, 0), yellow (0, 1), red (1, 1) and green
    // again, which clears both so that yellow gets its turn.
    if (lightRedNow) {
        Show(lightGreen);
        lightRedNow = false;
        lightYellowNow = false;
    } else if (HasYellow() && !lightYellowNow) {
        Show(lightYellow);
        lightYellowNow = true;
    } else {
        Show(lightRed);
        lightRedNow = true;
    }
    ScheduleNext();
}

void ChangeLightFence::Show(engine::Color look) {
    if (engine::MeshRenderer* mesh = myMesh.get()) mesh->color = look;
}

void ChangeLightFence::ScheduleNext() {
    Invoke("UpdateNewLight", engine::Random::Looks().Range(timeChange.x, timeChange.y));
}
