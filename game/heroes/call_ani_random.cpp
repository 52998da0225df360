/*
 * Runs an endless chain of delayed calls, started by the first tick, in which PlayAnimation books
 * its own successor.
 */
#include "game/heroes/call_ani_random.h"

#include "engine/core/random.h"
#include "engine/scene/object.h"
#include "game/state/modules.h"

// ScheduleNext invokes by this name, so both strings must match.
CallAniRandom::CallAniRandom() { Expose("PlayAnimation", [this] { PlayAnimation(); }); }

void CallAniRandom::Describe(engine::FieldVisitor& v) {
    v.Field("myAnimator", myAnimator);
    v.Field("nameTrigger", nameTrigger);
    v.Field("timeRandom", timeRandom);
}

void CallAniRandom::OnFirstTick() { ScheduleNext(); }

void CallAniRandom::ScheduleNext() {
    Invoke("PlayAnimation", engine::Random::Looks().Range(timeRandom.x, timeRandom.y));
}

void CallAniRandom::PlayAnimation() {
    const engine::Object* parent = object().parentObject();
    const engine::Object* mainPage = Modules::containMainGame.get();
    if (object().activeSelf() && (!parent || parent->activeSelf()) && mainPage && mainPage->activeSelf())
        if (engine::Animator* animator = myAnimator.get()) animator->SetTrigger(nameTrigger);
    // Reached after a skipped trigger too; otherwise one hidden moment would end the chain for
    // good.
    ScheduleNext();
}
