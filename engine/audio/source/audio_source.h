#pragma once
// A sound player on a scene object: one clip at a time, with volume, pitch and looping.
//
// Without an audio output (headless), the playing state follows game time: a one-shot sound plays
// for its length divided by its pitch, then stops; a looping one plays until stopped.
#include <array>
#include <string_view>

#include "engine/audio/audio_backend.h"
#include "engine/audio/source/sound_clip.h"
#include "engine/scene/component.h"

namespace engine {

template <>
struct EnumNames<AudioGroup> {
    static constexpr std::array<std::string_view, kAudioGroupCount> names{"sounds", "music"};
};

class AudioSource : public Component {
    TRAMBOLT_COMPONENT(AudioSource)
public:
    AssetRef<SoundClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnCreate = false;
    /// The mixer group the voice joins when it starts; see SetGroupMuted.
    AudioGroup group = AudioGroup::sounds;

    void Describe(FieldVisitor& v) override;
    void OnCreate() override;
    void OnDisable() override;

    void SetClip(SoundClip* c);
    /// Starts the clip from its beginning (restarting it when it already plays).
    void Play();
    void Stop();
    bool isPlaying() const;
    /// Seconds into the clip (scaled by the pitch), wrapped for loops.
    float playbackTime() const;

    /// Where a mixer-backed output plugs in; null plays silently on game time.
    struct Output {
        virtual ~Output() = default;
        virtual int Start(const SoundClip& clip, float volume, float pitch, bool loop, AudioGroup group) = 0;
        virtual void Stop(int voice) = 0;
        virtual void Update(int voice, float volume, float pitch, bool loop) = 0;
        virtual void SetGroupMuted(AudioGroup group, bool muted) = 0;
    };
    /// Plugs in `output` (null: silent) and hands it the current group mutes.
    static void SetOutput(Output* output);
    /// Mutes or unmutes every voice of `group`, playing or started later, at once. Kept here, not in
    /// an output, so a mute outlives a change of output. Sources go on playing (isPlaying is unchanged).
    static void SetGroupMuted(AudioGroup group, bool muted);
    static bool GroupMuted(AudioGroup group);
    /// Pushes changed volume, pitch or loop to a playing voice.
    void Refresh();

private:
    double startTime_ = 0;
    bool playing_ = false;
    int voice_ = -1;
};

}  // namespace engine
