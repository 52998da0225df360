#include "engine/audio/source/audio_source.h"

#include <cmath>

#include "engine/scene/world.h"

namespace engine {

namespace {
AudioSource::Output* gOutput = nullptr;
}

void AudioSource::SetOutput(Output* output) { gOutput = output; }

void AudioSource::Describe(FieldVisitor& v) {
    v.Field("clip", clip);
    v.Field("volume", volume);
    v.Field("pitch", pitch);
    v.Field("loop", loop);
    v.Field("playOnCreate", playOnCreate);
}

void AudioSource::OnCreate() {
    if (playOnCreate) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::SetClip(SoundClip* c) { clip.Set(c ? c->name : "", c); }

void AudioSource::Play() {
    Stop();
    if (!clip) return;
    startTime_ = world().clock().time;
    playing_ = true;
    if (gOutput) voice_ = gOutput->Start(*clip.get(), volume, pitch, loop);
}

void AudioSource::Stop() {
    if (voice_ >= 0 && gOutput) gOutput->Stop(voice_);
    voice_ = -1;
    playing_ = false;
}

void AudioSource::Refresh() {
    if (voice_ >= 0 && gOutput) gOutput->Update(voice_, volume, pitch, loop);
}

float AudioSource::playbackTime() const {
    if (!playing_ || !clip) return 0;
    float t = static_cast<float>(world().clock().time - startTime_) * pitch;
    if (loop && clip->length > 0) t = std::fmod(t, clip->length);
    return t;
}

bool AudioSource::isPlaying() const {
    if (!playing_ || !clip) return false;
    if (loop) return true;
    // Game time decides, with or without a mixer, so that headless and windowed runs agree.
    return static_cast<float>(world().clock().time - startTime_) * pitch < clip->length;
}

}  // namespace engine
