#pragma once
// A replayable pick-up effect: a sound and the particle effects (ParticleBurst) on its direct
// children. The sky pool plays it where the hero took a coin or an item.
#include "engine/audio/source/sound_clip.h"
#include "engine/scene/component.h"

class PlayParticle : public engine::Component {
    TRAMBOLT_COMPONENT(PlayParticle)
public:
    engine::AssetRef<engine::SoundClip> audioPlay;  ///< played with the effect

    void Describe(engine::FieldVisitor& v) override { v.Field("audioPlay", audioPlay); }

    /// Whether the effect of the object's first child is playing.
    bool IsPlay() const;
    /// Plays `audioPlay` as a one-shot sound (`isCoins`: on the coin pitch ramp), then starts the
    /// effect of every direct child.
    void Play(bool isCoins);
};
