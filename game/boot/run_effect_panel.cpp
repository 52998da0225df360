#include "game/boot/run_effect_panel.h"

#include "engine/anim/animator.h"
#include "engine/scene/world.h"

// Fires the panel's animator triggers; with startOpen false the panel neither opens nor schedules
// its own destruction, so it remains for CallClose.
void RunEffectPanel::OnFirstTick() {
    if (!startOpen) return;
    if (auto* animator = object().GetComponent<engine::Animator>()) animator->SetTrigger("TriOpen");
    world().Destroy(&object(), timeRun);
}

void RunEffectPanel::CallClose() {
    if (auto* animator = object().GetComponent<engine::Animator>()) animator->SetTrigger("TriClose");
}
