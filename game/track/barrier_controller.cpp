/*
 * Decides at each start whether a barrier takes part, then drives it while the run plays.
 * CallStart sets the flags that OnStep works from: `startNow` lets it act, and `statusPlay` limits
 * the horn to one decision.
 */
#include "game/track/barrier_controller.h"

#include <cmath>

#include "engine/scene/object.h"
#include "game/state/modules.h"
#include "game/track/start_rules.h"

BarrierController::BarrierController() {
    Expose("CallStart", [this] { CallStart(); });
    Expose("ResetBarrier", [this] { ResetBarrier(); });
}

void BarrierController::Describe(engine::FieldVisitor& v) {
    v.Field("lengthBarrier", lengthBarrier, engine::kSizeRange);
    v.Field("percentShow", percentShow);
    v.Field("speedMove", speedMove);
    v.Field("objectOther", objectOther);
    v.Field("farMoreHide", farMoreHide);
    v.Field("listLights", listLights);
    v.Field("audioHorn", audioHorn);
    v.Field("percentPlay", percentPlay);
    v.Field("distancePlay", distancePlay);
}

void BarrierController::Hide() { object().SetActive(false); }

// The end facing the hero: at z 20 with length 10 it is 15.
float BarrierController::NearEnd() const { return transform().position().z - lengthBarrier * 0.5f; }

void BarrierController::CallStart() {
    if (!StartRules::StateAllows(NearEnd())) return Hide();
    // Flying over the track, the short barriers would only be seen from above as clutter.
    if (StartRules::Flying() && lengthBarrier <= 3.0f) return Hide();
    if (StartRules::Chance(percentShow)) {
        if (listLights) listLights->SetActive(false);
        statusPlay = false;
        startNow = true;
        return;
    }
    // Only a lost chance brings in the alternative; the two earlier exits hide the barrier without
    // a replacement.
    StartRules::BringIn(objectOther.get());
    Hide();
}

void BarrierController::OnStep() {
    if (!startNow || Modules::statusGame != StatusGame::play) return;
    const float nearEnd = NearEnd();
    if (nearEnd <= Modules::rangeRunObj) transform().Translate({0, 0, speedMove * Modules::speedGame});
    // Uses the near end from before this step's move. With length 10, rangeHireBack 20 and no
    // extra, it hides at -30 or less.
    if (nearEnd <= -lengthBarrier - Modules::rangeHireBack - farMoreHide) return Hide();
    if (statusPlay || transform().position().z > distancePlay) return;
    // Set before the hero and lane are checked, so a hero in another lane or a lost chance also
    // uses up this start's decision.
    statusPlay = true;
    engine::Object* hero = Modules::mainCharacter.get();
    if (!hero) return;
    const engine::Vec3 delta = hero->transform().position() - transform().position();
    if (std::fabs(delta.y) < 7 && std::fabs(delta.x) < 5 && StartRules::Chance(percentPlay)) {
        if (audioHorn) Modules::PlayAudioClipFree(audioHorn.get(), false);
        if (listLights) listLights->SetActive(true);
    }
}
