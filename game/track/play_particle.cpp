/*
 * Starts one sound and the bursts of the children together, while the busy test asks a single
 * child; an object without children counts as not playing.
 */
#include "game/track/play_particle.h"

#include "engine/scene/object.h"
#include "game/state/modules.h"
#include "game/track/particle_burst.h"

bool PlayParticle::IsPlay() const {
    engine::Transform* first = transform().GetChild(0);
    if (!first) return false;
    auto* burst = first->object().GetComponent<ParticleBurst>();
    return burst && burst->isPlaying();
}

void PlayParticle::Play(bool isCoins) {
    Modules::PlayAudioClipFree(audioPlay.get(), isCoins);
    for (engine::Transform* child : transform().children())
        if (auto* burst = child->object().GetComponent<ParticleBurst>()) burst->Play();
}
