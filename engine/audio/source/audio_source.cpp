/*
 * Plays a clip for a scene object and works out from the game clock whether it still plays and how
 * far in it is. The output and the group mutes are shared by all sources, while each source keeps
 * its start time and the voice number the output returned, -1 meaning none.
 */
#include "engine/audio/source/audio_source.h"

#include <cmath>

#include "engine/scene/world.h"

namespace engine {

namespace {
AudioSource::Output* gOutput = nullptr;
std::array<bool, kAudioGroupCount> gGroupMuted{};

size_t GroupIndex(AudioGroup group) { return static_cast<size_t>(group) % kAudioGroupCount; }
}  // namespace

void AudioSource::SetOutput(Output* output) {
    gOutput = output;
    if (!gOutput) return;
    for (int g = 0; g < kAudioGroupCount; ++g)
        gOutput->SetGroupMuted(static_cast<AudioGroup>(g), gGroupMuted[static_cast<size_t>(g)]);
}

void AudioSource::SetGroupMuted(AudioGroup group, bool muted) {
    gGroupMuted[GroupIndex(group)] = muted;
    if (gOutput) gOutput->SetGroupMuted(group, muted);
}

bool AudioSource::GroupMuted(AudioGroup group) { return gGroupMuted[GroupIndex(group)]; }

void AudioSource::Describe(FieldVisitor& v) {
    v.Field("clip", clip);
    v.Field("volume", volume);
    v.Field("pitch", pitch);
    v.Field("loop", loop);
    v.Field("playOnCreate", playOnCreate);
    v.Field("group", group);
}

void AudioSource::OnCreate() {
    if (playOnCreate) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::SetClip(SoundClip* c) { clip.Set(c ? c->name : "", c); }

void AudioSource::Play() {
    // Must come before voice_ is overwritten below, or the old voice could no longer be stopped. A
    // source without a clip also ends up stopped.
    Stop();
    if (!clip) return;
    startTime_ = world().clock().time;
    playing_ = true;
    if (gOutput) voice_ = gOutput->Start(*clip.get(), volume, pitch, loop, group);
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
    // 2 s after the start at pitch 1.5 is 3 s of sound, which in a 2 s loop is 1 s in.
    if (loop && clip->length > 0) t = std::fmod(t, clip->length);
    return t;
}

bool AudioSource::isPlaying() const {
    if (!playing_ || !clip) return false;
    // playing_ stays true after a one-shot runs out, so the comparison below is what ends it: a 3
    // s clip at pitch 2 counts as playing for 1.5 s.
    if (loop) return true;
    // Game time decides, with or without a mixer, so that headless and windowed runs agree.
    return static_cast<float>(world().clock().time - startTime_) * pitch < clip->length;
}

}  // namespace engine
