#pragma once
// Sums a fixed number of voices into mono float output, each voice resampled by its pitch with linear
// interpolation. Deterministic: the same calls give the same samples. Not thread-safe by itself; the
// audio device serialises the game thread's calls with its callback.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

class Mixer {
public:
    /// `voiceCount` voices (at least 1), output at `outputRate` frames a second.
    explicit Mixer(int voiceCount = 32, int outputRate = kAudioSampleRate);

    /// Same semantics as AudioBackend.
    VoiceHandle Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params = {});
    void Stop(VoiceHandle voice);
    void StopAll();
    void SetVolume(VoiceHandle voice, float volume);
    void SetPitch(VoiceHandle voice, float pitch);
    void SetLoop(VoiceHandle voice, bool loop);
    bool IsPlaying(VoiceHandle voice) const;
    void SetMasterVolume(float volume);
    float MasterVolume() const { return masterVolume_; }
    void SetGroupVolume(AudioGroup group, float volume);
    void SetGroupMuted(AudioGroup group, bool muted);
    float GroupVolume(AudioGroup group) const { return groups_[Index(group)].volume; }
    bool GroupMuted(AudioGroup group) const { return groups_[Index(group)].muted; }

    int VoiceCount() const { return static_cast<int>(voices_.size()); }
    int PlayingCount() const;
    int OutputRate() const { return outputRate_; }

    /// Writes `frames` samples (overwriting `out`), sum of the voices (each times its group's gain)
    /// times the master volume, clamped
    /// to [-1, 1], and moves every voice on. A voice that finishes keeps its clip until the slot is
    /// reused or stopped, so no clip is ever freed inside Mix (the audio thread).
    void Mix(float* out, int frames);
    /// Moves every voice on by `seconds` exactly as Mix would for that many frames, without output.
    void Advance(double seconds);

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0;  // in clip samples
        float volume = 1, pitch = 1;
        bool loop = false, playing = false;
        AudioGroup group = AudioGroup::sounds;
        uint32_t generation = 0;
        uint64_t started = 0;
    };

    Voice* Find(VoiceHandle voice);
    const Voice* Find(VoiceHandle voice) const;
    // Moves a voice on by `clipSamples`, ending or wrapping it at the clip's end.
    static void Move(Voice& v, double clipSamples);

    struct Group {
        float volume = 1;
        bool muted = false;
        float Gain() const { return muted ? 0.0f : volume; }
    };
    static size_t Index(AudioGroup group) { return static_cast<size_t>(group) % kAudioGroupCount; }

    std::vector<Voice> voices_;
    std::array<Group, kAudioGroupCount> groups_{};
    int outputRate_;
    float masterVolume_ = 1.0f;
    uint64_t startCounter_ = 0;
};

}  // namespace engine
