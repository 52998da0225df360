#pragma once
// CallAniRandom: fires the trigger `nameTrigger` on `myAnimator` now and then, after pauses drawn
// anew each time from `timeRandom` (seconds, both ends included), so that menu models stir at
// random. The delayed call "PlayAnimation" fires only while this object and its parent are shown
// and the main page (Modules::containMainGame) is shown; it schedules itself again in every case.
//
// Main thread only.
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

class CallAniRandom : public engine::Component {
    TRAMBOLT_COMPONENT(CallAniRandom)
public:
    engine::ComponentRef<engine::Animator> myAnimator;
    std::string nameTrigger = "TriPlay";
    engine::Vec2 timeRandom{1, 5};  ///< (shortest, longest) pause, seconds

    CallAniRandom();
    void Describe(engine::FieldVisitor& v) override;
    void OnFirstTick() override;

    void PlayAnimation();

private:
    void ScheduleNext();
};
