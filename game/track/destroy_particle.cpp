/*
 * Plays a sound and a particle effect at the first tick, then sets the object's own destruction.
 */
#include "game/track/destroy_particle.h"

#include "engine/core/random.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "game/state/modules.h"
#include "game/track/particle_burst.h"

void DestroyParticle::Describe(engine::FieldVisitor& v) {
    v.Field("sound", sound);
    v.Field("listSound", listSound);
    v.Field("timeMore", timeMore);
}

void DestroyParticle::OnFirstTick() {
    if (!listSound.empty())
        sound = listSound[static_cast<size_t>(engine::Random::Looks().Range(0, static_cast<int>(listSound.size())))];
    engine::SoundClip* clip = sound.get();
    Modules::PlayAudioClipFree(clip, clip && clip->name == "EatCoin");

    auto* burst = object().GetComponent<ParticleBurst>();
    if (burst) burst->Play();
    if (timeMore < 0) return;
    // The effect's duration is added so that the object outlasts it: timeMore 0.5 with a 2 s burst
    // gives 2.5 s, and without a burst 0.5 s.
    world().Destroy(&object(), timeMore + (burst ? burst->duration : 0.0f));
}
