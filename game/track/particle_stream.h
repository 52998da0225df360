#pragma once
// A looping particle effect that streams past a followed object: the speed lines around the camera
// during a flight. The object's direct children are the streaks. While playing, each streak keeps
// its authored x and y and travels along the object's local -z at `speed` units a second, starting
// from its authored z and wrapping from 0 back to `length`, so a streak always stands somewhere in
// [0, length). A lower level of effects shows fewer streaks, or none (EffectLevel). Each frame
// the object is put at the position of `follow` + `offset` (world axes; no
// rotation is taken over) when `follow` is set. Between plays the streaks are hidden.
//
// Answers the messages "Play" and "Stop". Playing while already playing goes on without a jump.
//
// Main thread only.
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

class ParticleStream : public engine::Component {
    TRAMBOLT_COMPONENT(ParticleStream)
public:
    float speed = 60.0f;       ///< units per second toward the followed object
    float length = 40.0f;      ///< depth of the stream along local z, units (> 0)
    engine::ObjectRef follow;  ///< what the stream stays around (none: it stays where it is)
    engine::Vec3 offset;       ///< from the followed object's position, world axes

    ParticleStream();
    void Describe(engine::FieldVisitor& v) override;
    void OnCreate() override;
    void OnFrame() override;

    void Play();
    /// Hides the streaks and puts them back at their authored places.
    void Stop();
    bool isPlaying() const { return playing_; }

private:
    void Remember();
    void Place(float elapsed);

    std::vector<engine::Vec3> authored_;  // the children's authored positions, in child order
    double startTime_ = 0;
    bool playing_ = false;
};
