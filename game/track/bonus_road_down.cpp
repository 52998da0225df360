/*
 * Moves one road segment through dip, rise, wait and fall. A hero contact raises the first phase
 * flag; OnFrame then advances the phase whose flag is up, and the dip hands over to the rise
 * directly, the rise to the fall through the delayed StartTrap call. statusRun turns further
 * contacts away until OnEnable clears it.
 */
#include "game/track/bonus_road_down.h"

#include "engine/core/random.h"
#include "engine/physics/contact.h"
#include "engine/scene/layers.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

BonusRoadDown::BonusRoadDown() { Expose("StartTrap", [this] { StartTrap(); }); }

void BonusRoadDown::Describe(engine::FieldVisitor& v) {
    v.Field("parentTran", parentTran);
    v.Field("timeFall", timeFall, engine::kDurationRange);
    v.Field("timeDownStart", timeDownStart);
    v.Field("timeDownEnd", timeDownEnd);
    v.Field("timeDownTrap", timeDownTrap);
    v.Field("speedDownStart", speedDownStart);
    v.Field("speedDownEnd", speedDownEnd);
    v.Field("speedDownTrap", speedDownTrap);
    v.Field("percentPlay", percentPlay);
}

void BonusRoadDown::OnEnable() {
    statusRun = false;
    // A fall still pending from the segment's last use would otherwise start on a freshly enabled
    // one.
    CancelInvoke("StartTrap");
    runStart = runEnd = runTrap = 0;
    startRunStart = startRunEnd = startRunTrap = false;
}

void BonusRoadDown::OnContactEnter(const engine::Contact& contact) {
    if (statusRun) return;
    // The draw is 0 to 99, so 100 percent passes and 0 does not. A failed draw leaves statusRun
    // false, and the next contact draws again.
    const bool drawn = engine::Random::Global().Range(0, 100) < percentPlay;
    if (!drawn || !contact.otherObject) return;
    if (contact.otherObject->layer() != engine::Layers::NameToLayer("KTZ-Hero")) return;
    statusRun = true;
    runStart = 0;
    startRunStart = true;
}

void BonusRoadDown::StartTrap() {
    runTrap = 0;
    startRunTrap = true;
}

void BonusRoadDown::Lower(float units) {
    if (parentTran) parentTran->transform().Translate({0, -units, 0});
}

void BonusRoadDown::OnFrame() {
    const float dt = world().clock().deltaTime;
    if (startRunStart) {
        // Time is tested before the move, so a phase runs in whole frames: at 0.03 s a frame, a
        // 0.2 s dip makes 7 moves, 3.36 units.
        if (runStart < timeDownStart) {
            Lower(speedDownStart * dt);
            runStart += dt;
        } else {
            startRunStart = false;
            runEnd = 0;
            startRunEnd = true;
        }
    } else if (startRunEnd) {
        if (runEnd < timeDownEnd) {
            Lower(-speedDownEnd * dt);
            runEnd += dt;
        } else {
            startRunEnd = false;
            Invoke("StartTrap", engine::Random::Global().Range(timeFall.x, timeFall.y));
        }
    } else if (startRunTrap) {
        if (runTrap < timeDownTrap) {
            Lower(speedDownTrap * dt);
            runTrap += dt;
        } else {
            startRunTrap = false;
        }
    }
}
