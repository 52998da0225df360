/*
 * Runs a counting number and a colour and size pulse side by side, one increment for each physics
 * step. StartEffect works out the increments and resets the counters, and OnStep applies them
 * until it clears mesEffect. runUp and runTime together tell which half of the pulse is under way.
 * The label's original look is captured once and written back at the end, so rounding in the
 * increments leaves no trace.
 */
#include "game/ui/effect_up_score.h"

#include <string>

#include "engine/core/math.h"
#include "engine/scene/object.h"

namespace {

engine::Color Add(engine::Color a, engine::Color b, float sign) {
    return {a.r + sign * b.r, a.g + sign * b.g, a.b + sign * b.b, a.a + sign * b.a};
}

std::string Rounded(float value) { return std::to_string(engine::RoundToInt(value)); }

}  // namespace

EffectUpScore::EffectUpScore() {
    Expose("StartEffect", [this](const engine::MessageArg& arg) {
        // Whole-number messages are accepted as well as floats; an argument of another type is
        // ignored.
        if (const float* f = std::get_if<float>(&arg)) StartEffect(*f);
        else if (const int* i = std::get_if<int>(&arg)) StartEffect(static_cast<float>(*i));
    });
}

void EffectUpScore::Describe(engine::FieldVisitor& v) {
    v.Field("timeEffect", timeEffect);
    v.Field("runTime", runTime);
    v.Field("timeHalfEffect", timeHalfEffect);
    v.Field("colorEffect", colorEffect);
    v.Field("addSizeFont", addSizeFont);
    v.Field("myText", myText);
    v.Field("mesEffect", mesEffect);
    v.Field("oldColor", oldColor);
    v.Field("oldSize", oldSize);
    v.Field("stepScore", stepScore);
    v.Field("stepColor", stepColor);
    v.Field("stepSize", stepSize);
    v.Field("runUp", runUp);
    v.Field("scoreNew", scoreNew);
    v.Field("scoreRun", scoreRun);
}

// Lets StartEffect work before the first tick by running the capture early. The result may still
// be null when the object has no label.
engine::Label* EffectUpScore::Text() {
    if (!ready_) OnFirstTick();
    return myText.get();
}

void EffectUpScore::OnFirstTick() {
    // A second capture could take the colour and size in the middle of a pulse and keep them as
    // the original look.
    if (ready_) return;
    ready_ = true;
    // Whole-number division: 10 and 11 both give 5, while 1 gives 0, the case StartEffect guards
    // against.
    timeHalfEffect = timeEffect / 2;
    myText = object().GetComponent<engine::Label>();
    if (engine::Label* label = myText.get()) {
        oldColor = label->color;
        oldSize = label->fontSize;
    }
}

void EffectUpScore::StartEffect(float score) {
    Text();
    scoreNew = score;
    stepScore = timeEffect > 0 ? score / static_cast<float>(timeEffect) : score;
    // A zero-length half would divide by zero: the pulse then has no steps and only the count runs.
    const float half = timeHalfEffect > 0 ? static_cast<float>(timeHalfEffect) : 1.0f;
    // With the defaults and a white label, blue goes from 1 to 0.0157 in 5 steps, about -0.197 a
    // step, and the font grows by 5 / 5 = 1.
    stepColor = {(colorEffect.r - oldColor.r) / half, (colorEffect.g - oldColor.g) / half,
                 (colorEffect.b - oldColor.b) / half, (colorEffect.a - oldColor.a) / half};
    stepSize = static_cast<float>(addSizeFont) / half;
    scoreRun = 0;
    runTime = 0;
    mesEffect = true;
    runUp = true;
}

void EffectUpScore::OnStep() {
    if (!mesEffect) return;
    engine::Label* label = Text();
    scoreRun += stepScore;
    if (label) label->SetText(Rounded(scoreRun));
    if (runTime < timeHalfEffect) {
        ++runTime;
        if (label) {
            label->color = Add(label->color, stepColor, runUp ? 1.0f : -1.0f);
            label->fontSize = static_cast<float>(engine::RoundToInt(label->fontSize + (runUp ? stepSize : -stepSize)));
        }
    } else if (runUp) {
        // This step only turns the pulse round: the count has moved on, but colour and size hold
        // still until the next step.
        runUp = false;
        runTime = 0;
    } else {
        mesEffect = false;
        if (label) {
            label->SetText(Rounded(scoreNew));
            label->color = oldColor;
            label->fontSize = static_cast<float>(engine::RoundToInt(oldSize));
        }
    }
}
