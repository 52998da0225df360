/*
 * Forwards calls to the plugged output. With none, Start returns -1 and Stop and Update do
 * nothing, but mutes are still recorded for Plug to replay.
 */
#include "engine/audio/source/pluggable_output.h"

namespace engine {

void PluggableOutput::Plug(AudioSource::Output* output) {
    output_ = output;
    if (!output_) return;
    for (int g = 0; g < kAudioGroupCount; ++g)
        output_->SetGroupMuted(static_cast<AudioGroup>(g), muted_[static_cast<size_t>(g)]);
}

int PluggableOutput::Start(const SoundClip& clip, float volume, float pitch, bool loop, AudioGroup group) {
    // AudioSource takes a negative number as no voice, so it sends no Stop or Update for this
    // sound later.
    return output_ ? output_->Start(clip, volume, pitch, loop, group) : -1;
}

void PluggableOutput::Stop(int voice) {
    if (output_) output_->Stop(voice);
}

void PluggableOutput::Update(int voice, float volume, float pitch, bool loop) {
    if (output_) output_->Update(voice, volume, pitch, loop);
}

void PluggableOutput::SetGroupMuted(AudioGroup group, bool muted) {
    const auto g = static_cast<size_t>(group);
    if (g < muted_.size()) muted_[g] = muted;
    if (output_) output_->SetGroupMuted(group, muted);
}

}  // namespace engine
