#pragma once
// A self-destroying effect: a copy made for one moment (a burst where something broke). At its first
// tick it plays its sound (one of `listSound` drawn at random when the list has entries, else
// `sound`) as a one-shot sound, on the coin pitch ramp when the clip is named "EatCoin", and plays the
// particle effect on its own object (ParticleBurst), if any. With `timeMore` >= 0 the object is then
// destroyed after `timeMore` seconds of game time plus that effect's duration; a negative `timeMore`
// keeps it.
#include <vector>

#include "engine/audio/source/sound_clip.h"
#include "engine/scene/component.h"

class DestroyParticle : public engine::Component {
    TRAMBOLT_COMPONENT(DestroyParticle)
public:
    engine::AssetRef<engine::SoundClip> sound;
    std::vector<engine::AssetRef<engine::SoundClip>> listSound;
    float timeMore = 0;  ///< seconds; negative keeps the object

    void Describe(engine::FieldVisitor& v) override;
    void OnFirstTick() override;
};
