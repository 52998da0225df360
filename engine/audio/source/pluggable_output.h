#pragma once
// An output that stands in for one plugged in later, such as a sound device that is still opening:
// until then voices start silent (their sources still play on game time), and the group mutes it
// was given reach the real output when it is plugged in. Voices started before that stay silent.
#include <array>

#include "engine/audio/source/audio_source.h"

namespace engine {

class PluggableOutput final : public AudioSource::Output {
public:
    /// From now on everything goes to `output` (which must outlive this, or be unplugged with
    /// null first), with the group mutes given so far.
    void Plug(AudioSource::Output* output);
    AudioSource::Output* plugged() const { return output_; }

    int Start(const SoundClip& clip, float volume, float pitch, bool loop, AudioGroup group) override;
    void Stop(int voice) override;
    void Update(int voice, float volume, float pitch, bool loop) override;
    void SetGroupMuted(AudioGroup group, bool muted) override;

private:
    AudioSource::Output* output_ = nullptr;
    std::array<bool, kAudioGroupCount> muted_{};
};

}  // namespace engine
