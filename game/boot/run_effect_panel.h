#pragma once
// The opening or closing transition panel: opens itself when first ticked and goes away after
// `timeRun` seconds; CallClose plays the closing transition.
#include "engine/scene/component.h"

class RunEffectPanel : public engine::Component {
    TRAMBOLT_COMPONENT(RunEffectPanel)
public:
    bool startOpen = true;
    float timeRun = 1.1f;

    RunEffectPanel() { Expose("CallClose", [this] { CallClose(); }); }
    void Describe(engine::FieldVisitor& v) override {
        v.Field("startOpen", startOpen);
        v.Field("timeRun", timeRun, engine::kDurationRange);
    }
    void OnFirstTick() override;
    void CallClose();
};
