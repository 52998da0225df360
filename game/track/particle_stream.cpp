/*
 * Places looping streaks from the time since the stream started, so the motion does not depend on
 * the frame rate. Play and Stop, called directly or by message, switch it, and OnFrame replaces
 * the streaks while it plays, working from the positions Remember recorded.
 */
#include "game/track/particle_stream.h"

#include <cmath>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "game/state/effect_level.h"

ParticleStream::ParticleStream() {
    Expose("Play", [this] { Play(); });
    Expose("Stop", [this] { Stop(); });
}

void ParticleStream::Describe(engine::FieldVisitor& v) {
    v.Field("speed", speed);
    v.Field("length", length, engine::Range{0.1, 10000});
    v.Field("follow", follow);
    v.Field("offset", offset);
}

void ParticleStream::Remember() {
    const auto& children = transform().children();
    if (authored_.size() == children.size()) return;
    authored_.clear();
    for (engine::Transform* t : children) authored_.push_back(t->localPosition());
}

void ParticleStream::OnCreate() {
    Remember();
    if (!playing_)
        for (engine::Transform* t : transform().children()) t->object().SetActive(false);
}

void ParticleStream::Place(float elapsed) {
    if (engine::Object* target = follow.get()) transform().SetPosition(target->transform().position() + offset);
    if (length <= 0) return;
    const auto& children = transform().children();
    for (size_t i = 0; i < children.size() && i < authored_.size(); ++i) {
        engine::Vec3 p = authored_[i];
        // With length 40, speed 60 and authored z 10, after 0.5 s this gives 10 - 30 = -20. fmod
        // keeps the sign of its first argument, so the next line lifts it to 20.
        p.z = std::fmod(p.z - speed * elapsed, length);
        if (p.z < 0) p.z += length;
        children[i]->SetLocalPosition(p);
    }
}

void ParticleStream::Play() {
    Remember();
    if (!playing_) startTime_ = world().clock().time;
    playing_ = true;
    Place(static_cast<float>(world().clock().time - startTime_));
    const auto& children = transform().children();
    for (size_t i = 0; i < children.size(); ++i) children[i]->object().SetActive(EffectLevel::ShowsParticle(i));
}

void ParticleStream::Stop() {
    playing_ = false;
    const auto& children = transform().children();
    for (size_t i = 0; i < children.size(); ++i) {
        // A child beyond the recorded ones has no authored place to return to, but is still
        // hidden.
        if (i < authored_.size()) children[i]->SetLocalPosition(authored_[i]);
        children[i]->object().SetActive(false);
    }
}

void ParticleStream::OnFrame() {
    if (!playing_) return;
    Place(static_cast<float>(world().clock().time - startTime_));
}
