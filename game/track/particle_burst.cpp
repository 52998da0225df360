/*
 * Computes each particle's place from the time since Play and the remembered authored placement,
 * so nothing accumulates from frame to frame. Play records the start time, OnFrame places the
 * particles until the duration is over, and Stop restores the authored placement.
 */
#include "game/track/particle_burst.h"

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "game/state/effect_level.h"

void ParticleBurst::Describe(engine::FieldVisitor& v) {
    v.Field("duration", duration, engine::kDurationRange);
    v.Field("speed", speed);
}

double ParticleBurst::Now() const { return world().clock().time; }

void ParticleBurst::Remember() {
    const auto& children = transform().children();
    // With an unchanged child count the first record stands; reading again during a burst would
    // take moved, shrunken particles for the authored ones.
    if (authored_.size() == children.size()) return;
    authored_.clear();
    for (engine::Transform* t : children) authored_.push_back({t->localPosition(), t->localScale()});
}

void ParticleBurst::OnCreate() {
    Remember();
    if (!playing_)
        for (engine::Transform* t : transform().children()) t->object().SetActive(false);
}

void ParticleBurst::Place(float elapsed) {
    // With duration 0.5 and speed 2, at 0.25 s the scale factor is 0.5 and the particle is 0.5
    // units out. A duration of 0 skips the division.
    const float left = duration > 0 ? engine::Clamp01(1.0f - elapsed / duration) : 0.0f;
    const auto& children = transform().children();
    for (size_t i = 0; i < children.size() && i < authored_.size(); ++i) {
        const Particle& p = authored_[i];
        children[i]->SetLocalPosition(p.position + p.position.Normalized() * (speed * elapsed));
        children[i]->SetLocalScale(p.scale * left);
    }
}

void ParticleBurst::Play() {
    Remember();
    startTime_ = Now();
    playing_ = true;
    Place(0);
    const auto& children = transform().children();
    for (size_t i = 0; i < children.size(); ++i) children[i]->object().SetActive(EffectLevel::ShowsParticle(i));
}

void ParticleBurst::Stop() {
    playing_ = false;
    const auto& children = transform().children();
    for (size_t i = 0; i < children.size() && i < authored_.size(); ++i) {
        children[i]->SetLocalPosition(authored_[i].position);
        children[i]->SetLocalScale(authored_[i].scale);
        children[i]->object().SetActive(false);
    }
}

bool ParticleBurst::isPlaying() const { return playing_ && Now() - startTime_ < duration; }

void ParticleBurst::OnFrame() {
    if (!playing_) return;
    if (!isPlaying()) return Stop();
    Place(static_cast<float>(Now() - startTime_));
}
