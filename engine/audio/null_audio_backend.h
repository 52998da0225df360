#pragma once
// A silent backend for headless runs and tests: voices keep the same playing state as on a real
// device, but time passes only through Advance (game time). A one-shot voice plays until clip length
// ÷ pitch seconds have been advanced; a looping one until it is stopped.
#include "engine/audio/audio_backend.h"
#include "engine/audio/mixer.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
public:
    explicit NullAudioBackend(int voiceCount = 32) : mixer_(voiceCount) {}

    VoiceHandle Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params = {}) override;
    void Stop(VoiceHandle voice) override { mixer_.Stop(voice); }
    void StopAll() override { mixer_.StopAll(); }
    void SetVolume(VoiceHandle voice, float volume) override { mixer_.SetVolume(voice, volume); }
    void SetPitch(VoiceHandle voice, float pitch) override { mixer_.SetPitch(voice, pitch); }
    void SetLoop(VoiceHandle voice, bool loop) override { mixer_.SetLoop(voice, loop); }
    bool IsPlaying(VoiceHandle voice) const override { return mixer_.IsPlaying(voice); }
    void SetMasterVolume(float volume) override { mixer_.SetMasterVolume(volume); }
    void SetGroupVolume(AudioGroup group, float volume) override { mixer_.SetGroupVolume(group, volume); }
    void SetGroupMuted(AudioGroup group, bool muted) override { mixer_.SetGroupMuted(group, muted); }
    void Advance(double seconds) override { mixer_.Advance(seconds); }

    int PlayingCount() const { return mixer_.PlayingCount(); }

private:
    Mixer mixer_;
};

}  // namespace engine
