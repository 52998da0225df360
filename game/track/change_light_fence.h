#pragma once
// A blinking fence light: the object's own renderer changes colour after a random pause drawn from
// `timeChange` (seconds of game time, both ends included), round red, green, yellow, red, ... or red,
// green, red, ... when there is no yellow. The colour shown before the first change is the one the
// renderer has in the content. Runs for as long as its object lives, through its own delayed call
// "UpdateNewLight" (which keeps firing while the object is inactive).
#include "engine/core/math.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/scene/component.h"

class ChangeLightFence : public engine::Component {
    TRAMBOLT_COMPONENT(ChangeLightFence)
public:
    engine::Color lightRed{1, 0.15f, 0.1f, 1};
    engine::Color lightGreen{0.2f, 1, 0.3f, 1};
    /// Fully transparent (the default): no yellow look.
    engine::Color lightYellow{0, 0, 0, 0};
    engine::Vec2 timeChange{5, 10};

    bool lightRedNow = true;
    bool lightYellowNow = false;
    engine::ComponentRef<engine::MeshRenderer> myMesh;  ///< the object's renderer, found at the first tick

    ChangeLightFence();
    void Describe(engine::FieldVisitor& v) override;
    void OnFirstTick() override;

    /// Shows the next look of the cycle and schedules the change after it.
    void UpdateNewLight();
    bool HasYellow() const { return lightYellow.a > 0; }

private:
    void Show(engine::Color look);
    void ScheduleNext();
};
