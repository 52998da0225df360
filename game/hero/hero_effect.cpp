/*
 * Play places the object and then restarts the bursts of its direct children; from then on OnFrame
 * asks those bursts whether one still plays, so no playing flag is kept here and following ends by
 * itself with the last burst.
 */
#include "game/hero/hero_effect.h"

#include "engine/scene/object.h"
#include "game/state/modules.h"
#include "game/track/particle_burst.h"

HeroEffect::HeroEffect() {
    Expose("Play", [this] { Play(); });
    Expose("Stop", [this] { Stop(); });
}

void HeroEffect::KeepToHero() {
    if (engine::Object* hero = Modules::mainCharacter.get()) transform().SetPosition(hero->transform().position() + offset);
}

void HeroEffect::Play() {
    KeepToHero();
    for (engine::Transform* child : transform().children())
        if (auto* burst = child->object().GetComponent<ParticleBurst>()) {
            // Stopped first, so that a burst still running from an earlier Play begins again from
            // its start.
            burst->Stop();
            burst->Play();
        }
}

void HeroEffect::Stop() {
    for (engine::Transform* child : transform().children())
        if (auto* burst = child->object().GetComponent<ParticleBurst>()) burst->Stop();
}

bool HeroEffect::isPlaying() const {
    for (engine::Transform* child : transform().children())
        if (auto* burst = child->object().GetComponent<ParticleBurst>(); burst && burst->isPlaying()) return true;
    return false;
}

void HeroEffect::OnFrame() {
    if (isPlaying()) KeepToHero();
}
