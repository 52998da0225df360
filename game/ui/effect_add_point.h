#pragma once
// The score-gain effect: a "+N" that pops up under a parent for a moment (a score multiplier taken or
// a score booster spent during the run, the hoverboards and keys gained in the menu).
//
// ShowPanelEffectAddPoint copies the template Modules::panelEffectAddPoint under `parent` with
// `location` as its local position and no rotation, writes "+" and `pointAdd` in decimal on its child
// label "TextXPoint", and destroys the copy after `timeDestroy` seconds of game time. Without a
// template nothing is shown.
//
// EffectAddPoint, on the template, makes the copy read as a gain: it pops from `popScale` to full
// size over the first `popShare` of its life, rises `riseSpeed` canvas units a second, and fades out
// over the last `fadeShare` of its life. Without it the copy just stands there until destroyed.
//
// Main thread only.
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class Object;
}

class EffectAddPoint : public engine::Component {
    TRAMBOLT_COMPONENT(EffectAddPoint)
public:
    float riseSpeed = 60.0f;  ///< canvas units per second, upward
    float popScale = 0.6f;    ///< scale at the start of the pop
    float popShare = 0.3f;    ///< share of the life the pop takes, 0..1
    float fadeShare = 0.4f;   ///< share of the life the fade takes at its end, 0..1

    void Describe(engine::FieldVisitor& v) override;
    void OnFrame() override;

    /// Starts the effect at the copy's current place, for `lifeSeconds` of game time.
    void Begin(float lifeSeconds);

private:
    engine::Vec3 start_;
    engine::Vec3 scale_{1, 1, 1};
    double startTime_ = 0;
    float life_ = 0;
    bool running_ = false;
};

/// The copy made, or null when there is no template. `timeDestroy` in seconds of game time.
engine::Object* ShowPanelEffectAddPoint(int pointAdd, engine::Vec3 location, engine::Object& parent, float timeDestroy);
