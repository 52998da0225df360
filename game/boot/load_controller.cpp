/*
 * Runs loading as a chain of timed calls, each step scheduling the next by its exposed name.
 * CallStart puts the pool objects in Modules, where CallRun and CheckProgress look them up.
 * CheckProgress then polls the pool's percentage until it is no longer below 1, and NextScene ends
 * the chain.
 */
#include "game/boot/load_controller.h"

#include <cmath>

#include "engine/scene/world.h"
#include "game/track/create_pool_terrains.h"
#include "game/state/modules.h"
#include "game/boot/run_effect_panel.h"

// These strings must match the ones passed to Invoke and InvokeAfterDue below.
LoadController::LoadController() {
    Expose("CallStart", [this] { CallStart(); });
    Expose("CallRun", [this] { CallRun(); });
    Expose("CheckProgress", [this] { CheckProgress(); });
    Expose("NextScene", [this] { NextScene(); });
}

void LoadController::Describe(engine::FieldVisitor& v) {
    v.Field("nameSceneLoad", nameSceneLoad);
    v.Field("poolTerrains", poolTerrains);
    v.Field("poolOthers", poolOthers);
    v.Field("imgProgress", imgProgress);
    v.Field("colorStart", colorStart);
    v.Field("colorEnd", colorEnd);
    v.Field("effectPanel", effectPanel);
    v.Field("startDelay", startDelay, engine::kDurationRange);
}

void LoadController::OnFirstTick() { Invoke("CallStart", startDelay); }

void LoadController::CallStart() {
    Modules::poolTerrains = poolTerrains;
    Modules::poolOthers = poolOthers;
    InvokeAfterDue("CallRun", 1.0f);
}

void LoadController::CallRun() {
    if (Modules::poolTerrains)
        if (auto* pool = Modules::poolTerrains->GetComponent<CreatePoolTerrains>()) pool->CallStart();
    Invoke("CheckProgress", 0.02f);
}

void LoadController::CheckProgress() {
    auto* pool = Modules::poolTerrains ? Modules::poolTerrains->GetComponent<CreatePoolTerrains>() : nullptr;
    float fill = pool ? pool->GetPercent() : std::nanf("");
    if (imgProgress) {
        // A fill that is not a number (nothing to build) shows as a full bar.
        imgProgress->fillAmount = std::isnan(fill) ? 1.0f : fill;
        // Uses the bar's own amount, not fill, so a NaN never reaches the colour. At 0.5 the
        // default colours give 0.65, 0.65, 0.25.
        imgProgress->color = engine::Lerp(colorStart, colorEnd, imgProgress->fillAmount);
    }
    // A comparison with NaN is false, so a missing pool moves on instead of polling forever.
    if (fill < 1.0f) {
        Invoke("CheckProgress", 0.02f);
        return;
    }
    if (effectPanel) {
        effectPanel->SetActive(true);
        if (auto* panel = effectPanel->GetComponent<RunEffectPanel>()) panel->CallClose();
    }
    InvokeAfterDue("NextScene", 1.2f);
}

void LoadController::NextScene() {
    CancelInvoke();
    world().LoadSceneAsync(nameSceneLoad);
}
