#pragma once
// EffectUpScore: counts the label on its object up to a value over `timeEffect` physics steps, with
// a pulse: for `timeHalfEffect` steps the colour moves toward `colorEffect` and the font grows by
// `addSizeFont` in all, one step turns, the same number of steps bring them back, and a last step
// settles on the exact value with the colour and size the label had at its first tick. With the
// defaults the effect takes 12 steps. StartEffect restarts it from any state.
//
// Used by the high-score page, the shop, the hero chooser and the achievement page. Main thread only.
#include "engine/scene/component.h"
#include "engine/ui/label.h"

class EffectUpScore : public engine::Component {
    TRAMBOLT_COMPONENT(EffectUpScore)
public:
    int timeEffect = 10;     ///< physics steps of the count
    int runTime = 0;
    int timeHalfEffect = 5;  ///< set to timeEffect / 2 at the first tick
    engine::Color colorEffect{1.0f, 0.9216f, 0.0157f, 1.0f};
    int addSizeFont = 5;
    engine::ComponentRef<engine::Label> myText;
    bool mesEffect = false;  ///< running
    engine::Color oldColor{1, 1, 1, 1};
    float oldSize = 20;
    float stepScore = 0;
    engine::Color stepColor{0, 0, 0, 0};
    float stepSize = 0;
    bool runUp = true;  ///< the growing half
    float scoreNew = 0;
    float scoreRun = 0;

    EffectUpScore();
    void Describe(engine::FieldVisitor& v) override;
    void OnFirstTick() override;
    void OnStep() override;

    void StartEffect(float score);

private:
    /// The label, taken from the object when the first tick has not run yet.
    engine::Label* Text();
    bool ready_ = false;
};
