#pragma once
// The one interface sounds are played through: the SDL device (real output) and the null backend
// (headless runs and tests) both implement it with the same voice semantics, so a scene's audio
// component works with either.
#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine {

/// Names one voice start. A handle goes stale when its voice ends, is stopped or is taken over by a
/// newer sound: every call with a stale or default handle is ignored and IsPlaying reads false.
struct VoiceHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0: no voice
    bool Valid() const { return generation != 0; }
    bool operator==(const VoiceHandle&) const = default;
};

/// Voices belong to a group whose volume and mute switch act on all of them at once: the player's
/// music and sound switches, for instance.
enum class AudioGroup : uint8_t { sounds, music };
inline constexpr int kAudioGroupCount = 2;

struct VoiceParams {
    /// Linear gain, clamped to [0, 4].
    float volume = 1.0f;
    /// Playback speed: 2 plays an octave up and in half the time. Clamped to [0, 16]; 0 holds still.
    float pitch = 1.0f;
    /// A looping voice plays until stopped; a one-shot one ends with its clip.
    bool loop = false;
    AudioGroup group = AudioGroup::sounds;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// Starts the clip on a free voice. When every voice is busy, the oldest one-shot voice (or, if all
    /// loop, the oldest voice) is taken over. A null or empty clip plays nothing: invalid handle.
    virtual VoiceHandle Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params = {}) = 0;
    virtual void Stop(VoiceHandle voice) = 0;
    virtual void StopAll() = 0;
    /// Changes take effect from the next mixed sample.
    virtual void SetVolume(VoiceHandle voice, float volume) = 0;
    virtual void SetPitch(VoiceHandle voice, float pitch) = 0;
    virtual void SetLoop(VoiceHandle voice, bool loop) = 0;
    virtual bool IsPlaying(VoiceHandle voice) const = 0;
    /// Gain applied to the sum of all voices, clamped to [0, 1].
    virtual void SetMasterVolume(float volume) = 0;
    /// Gain of every voice of `group`, clamped to [0, 1], also for voices started later.
    virtual void SetGroupVolume(AudioGroup group, float volume) = 0;
    /// A muted group's voices go on (their time passes) but add nothing to the output; unmuting
    /// brings back the group's volume.
    virtual void SetGroupMuted(AudioGroup group, bool muted) = 0;
    /// Moves playback on by `seconds` of game time. The null backend's voices advance only here; the
    /// device's run in real time and ignore it.
    virtual void Advance(double seconds) = 0;
};

}  // namespace engine
