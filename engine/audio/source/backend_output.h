#pragma once
// Plays the scene's AudioSources through a mixer backend (the SDL device or the null backend).
#include <map>

#include "engine/audio/audio_backend.h"
#include "engine/audio/source/audio_source.h"

namespace engine {

class BackendOutput final : public AudioSource::Output {
public:
    explicit BackendOutput(AudioBackend& backend) : backend_(backend) {}
    int Start(const SoundClip& clip, float volume, float pitch, bool loop, AudioGroup group) override;
    void Stop(int voice) override;
    void Update(int voice, float volume, float pitch, bool loop) override;
    void SetGroupMuted(AudioGroup group, bool muted) override { backend_.SetGroupMuted(group, muted); }

private:
    AudioBackend& backend_;
    std::map<int, VoiceHandle> voices_;
    int next_ = 1;
};

}  // namespace engine
