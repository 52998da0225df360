#pragma once
// A one-shot effect played at the hero (the revival's burst, the hoverboard breaking): on "Play" the
// object is put at the hero's position (Modules::mainCharacter) + `offset` and the particle effect
// (ParticleBurst) of every direct child starts again; while any of them plays, the object keeps
// to the hero, so the burst stays with a hero that goes on running or changes lanes. Without a hero
// the effect plays where the object stands. "Stop" ends it at once.
//
// Main thread only.
#include "engine/core/math.h"
#include "engine/scene/component.h"

class HeroEffect : public engine::Component {
    TRAMBOLT_COMPONENT(HeroEffect)
public:
    engine::Vec3 offset{0, 1, 0};  ///< from the hero's position, world axes

    HeroEffect();
    void Describe(engine::FieldVisitor& v) override { v.Field("offset", offset); }
    void OnFrame() override;

    void Play();
    void Stop();
    /// Whether the effect of some direct child is playing.
    bool isPlaying() const;

private:
    void KeepToHero();
};
