/*
 * Puts together the desktop's service parts and feeds a video recorder while the game runs. While
 * a RunRecording lives, its SoundTap stands in as the audio output and doubles each voice into a
 * mixer of its own. AfterFrame then hands the recorder the picture and the same length of sound,
 * or only moves the mixer on when nothing is captured. The destructor still uses the recorder and
 * the sound device, so both must outlive the object.
 */
#include "apps/trambolt/run_recording.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "apps/trambolt/front_end.h"
#include "engine/audio/mixer.h"
#include "engine/audio/source/audio_source.h"
#include "engine/platform/window/frame_input.h"
#include "engine/render/renderer.h"
#include "game/text/all_languages.h"
#include "platform/recorder_video/video_recorder_service.h"
#include "platform/reminders_desktop/desktop_reminder_service.h"

DesktopServices DesktopServiceParts(const GameOptions& options, FrontEndKind kind, const std::filesystem::path& dataFolder) {
    DesktopServices out{platform::OfflineServiceParts()};
    if (kind == FrontEndKind::window) {
        out.parts.reminders = std::make_unique<platform::DesktopReminderService>(
            dataFolder / "reminders.json", platform::MakeLibnotifyDisplay(AllLanguages::gameName),
            platform::MakeSystemdUserTimer("trambolt-reminder", AllLanguages::gameName));
    }
    platform::VideoRecorderOptions recorderOptions;
    if (!options.record.empty()) {
        recorderOptions.file = options.record;
        recorderOptions.session = true;
    } else if (kind == FrontEndKind::window) {
        recorderOptions.file = dataFolder / "recordings" / "last_run.mp4";
    } else {
        return out;
    }
    auto recorder = std::make_unique<platform::VideoRecorderService>(recorderOptions);
    // Taken before the move, which empties `recorder`. The object itself stays where it is, owned
    // by out.parts, so the pointer is good for as long as that part lives.
    out.recorder = recorder.get();
    out.parts.recorder = std::move(recorder);
    return out;
}

// The scene's sound output while a recorder is fed: every voice goes to the front end's output (the
// sound device, when there is one) and to a mixer of its own, which the recorder's sound is mixed
// from, on the game's thread, frame by frame.
struct RunRecording::SoundTap final : engine::AudioSource::Output {
    engine::AudioSource::Output* device = nullptr;
    engine::Mixer mixer;
    struct Voice {
        int device = -1;
        engine::VoiceHandle tapped;
    };
    // Keyed by the tap's own numbers, because the device and the mixer each name the same voice
    // differently.
    std::map<int, Voice> voices;
    int next = 1;
    double owedSamples = 0;  // the part of a sample a frame's length left over

    int Start(const engine::SoundClip& clip, float volume, float pitch, bool loop, engine::AudioGroup group) override {
        // Clears out finished voices that nobody stopped. An entry with a device voice stays until
        // Stop, since its number is still needed to reach the device.
        std::erase_if(voices, [&](const auto& v) { return !mixer.IsPlaying(v.second.tapped) && v.second.device < 0; });
        Voice v;
        if (device) v.device = device->Start(clip, volume, pitch, loop, group);
        // A clip without samples is not tapped, but the voice still gets a number, so its device
        // side can be updated and stopped.
        if (std::shared_ptr<const engine::AudioClip> samples = clip.Samples())
            v.tapped = mixer.Play(std::move(samples), engine::VoiceParams{volume, pitch, loop, group});
        const int id = next++;
        voices[id] = v;
        return id;
    }
    void Stop(int voice) override {
        auto it = voices.find(voice);
        if (it == voices.end()) return;
        if (device && it->second.device >= 0) device->Stop(it->second.device);
        mixer.Stop(it->second.tapped);
        voices.erase(it);
    }
    void Update(int voice, float volume, float pitch, bool loop) override {
        auto it = voices.find(voice);
        if (it == voices.end()) return;
        if (device && it->second.device >= 0) device->Update(it->second.device, volume, pitch, loop);
        mixer.SetVolume(it->second.tapped, volume);
        mixer.SetPitch(it->second.tapped, pitch);
        mixer.SetLoop(it->second.tapped, loop);
    }
    void SetGroupMuted(engine::AudioGroup group, bool muted) override {
        if (device) device->SetGroupMuted(group, muted);
        mixer.SetGroupMuted(group, muted);
    }
};

RunRecording::RunRecording(FrontEnd& frontEnd, platform::VideoRecorderService& recorder)
    : frontEnd_(frontEnd), recorder_(recorder), tap_(std::make_unique<SoundTap>()) {
    // May be null; the tap's methods test it before they pass a call on.
    tap_->device = frontEnd_.soundOutput();
    engine::AudioSource::SetOutput(tap_.get());
    recorder_.SetRenderer(frontEnd_.renderer());
}

RunRecording::~RunRecording() {
    recorder_.SetRenderer(nullptr);
    // Puts the device back before tap_ is destroyed, or AudioSource would be left with a dangling
    // pointer.
    engine::AudioSource::SetOutput(tap_->device);
}

void RunRecording::AfterFrame(double seconds) {
    SoundTap& tap = *tap_;
    if (recorder_.IsCapturing()) {
        if (engine::Renderer* renderer = frontEnd_.renderer(); renderer && renderer->Kind() == engine::RendererKind::gl) {
            engine::Pixels screen = engine::CaptureScreen(*renderer);
            recorder_.AddFrame(screen.rgba, screen.width, screen.height, seconds);
        }
        // Only whole samples can be mixed, so the rest is carried over. At a rate of 48000, frames
        // of 0.0167 s are 801.6 samples each: the first gives 801 and keeps 0.6, the second has
        // 802.2, gives 802 and keeps 0.2. Without the carry the sound would slowly fall short of
        // the pictures.
        tap.owedSamples += seconds * tap.mixer.OutputRate();
        const auto count = static_cast<int>(std::floor(tap.owedSamples));
        tap.owedSamples -= count;
        std::vector<float> sound(static_cast<size_t>(count));
        tap.mixer.Mix(sound.data(), count);
        recorder_.AddSound(sound);
    } else {
        // Keeps the tapped voices in step with game time, so that a capture begun in the middle of
        // a sound does not pick it up from an old position.
        tap.mixer.Advance(seconds);
    }
    // Comes after the capture, so the playback drawn here is not in the picture just taken.
    if (recorder_.IsPlayingBack()) {
        const engine::InputState& input = engine::FrameInput();
        if (input.pointerDown)
            recorder_.StopPlayback();
        else
            recorder_.DrawPlayback(seconds, input.windowWidth, input.windowHeight);
    }
}

bool RunRecording::Finish(std::string& error) {
    // A paused session is still open and needs finishing too. lastFailure is read afterwards, so
    // that a failure while finishing is also reported.
    if (recorder_.IsCapturing() || recorder_.IsPaused()) recorder_.FinishSession();
    if (recorder_.lastFailure().empty()) return true;
    error = "the recording failed: " + recorder_.lastFailure();
    return false;
}
