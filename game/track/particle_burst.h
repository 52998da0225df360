#pragma once
// A small particle effect: the object's direct children are the particles. Play shows them at their
// authored places and, over `duration` seconds of game time, sends each one outward along the
// direction of its authored position from the effect's origin at `speed` units per second while it
// shrinks to nothing; then they are hidden again. Between plays the particles are hidden. A lower
// level of effects shows fewer of them, or none (EffectLevel), for the same time.
//
// Stands in for the particle systems of the scene content (pop-in sparkles, pick-up bursts), so that
// a pool can ask whether an effect is still playing and replay it elsewhere.
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

class ParticleBurst : public engine::Component {
    TRAMBOLT_COMPONENT(ParticleBurst)
public:
    float duration = 0.5f;  ///< seconds of game time one play lasts
    float speed = 2.0f;     ///< outward speed of the particles, units per second

    void Describe(engine::FieldVisitor& v) override;
    void OnCreate() override;
    void OnFrame() override;

    /// Starts (or restarts) the effect at the object's current place.
    void Play();
    /// Ends the effect now and hides the particles.
    void Stop();
    /// Less than `duration` seconds of game time since the last Play, and not stopped.
    bool isPlaying() const;

private:
    struct Particle {
        engine::Vec3 position;
        engine::Vec3 scale;
    };
    void Remember();
    void Place(float elapsed);
    double Now() const;

    std::vector<Particle> authored_;  // the children's authored placements, in child order
    double startTime_ = 0;
    bool playing_ = false;
};
