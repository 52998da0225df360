#pragma once
// Sound output through SDL audio: the mixer runs inside SDL's audio callback (its own thread); every
// call from the game thread takes the same lock as the callback, so voices change between two
// buffers, never inside one. Mono 32-bit float at kAudioSampleRate (SDL converts for the hardware).
//
// On a machine without a sound card the default driver fails to open; the device then falls back to
// SDL's "dummy" driver, which runs the callback in real time and discards the sound, so voices still
// start, play and end with the same timing. Open one device at a time.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/audio/mixer.h"

namespace engine {

struct SdlLibrary;

struct AudioDeviceOptions {
    /// SDL audio driver to try first ("alsa", "pulseaudio", "dummy", ...); empty lets SDL choose
    /// (honouring SDL_AUDIODRIVER).
    std::string driver;
    int voices = 32;
    /// Frames per callback buffer (latency ≈ bufferFrames / 44100 s).
    int bufferFrames = 512;
};

class AudioDevice final : public AudioBackend {
public:
    /// Opens the device and starts the callback. Nothing (with the reasons logged) only when even the
    /// "dummy" driver cannot open.
    static std::unique_ptr<AudioDevice> Open(const AudioDeviceOptions& options = {});
    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// The SDL driver in use, e.g. "pulseaudio" or "dummy".
    const std::string& DriverName() const { return driverName_; }
    /// True when the requested driver failed and "dummy" took its place.
    bool IsFallback() const { return fallback_; }
    /// Frames the callback has mixed since the device opened.
    uint64_t MixedFrames() const { return mixedFrames_.load(); }

    VoiceHandle Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params = {}) override;
    void Stop(VoiceHandle voice) override;
    void StopAll() override;
    void SetVolume(VoiceHandle voice, float volume) override;
    void SetPitch(VoiceHandle voice, float pitch) override;
    void SetLoop(VoiceHandle voice, bool loop) override;
    bool IsPlaying(VoiceHandle voice) const override;
    void SetMasterVolume(float volume) override;
    void SetGroupVolume(AudioGroup group, float volume) override;
    void SetGroupMuted(AudioGroup group, bool muted) override;
    /// Real time drives the device: nothing to do.
    void Advance(double) override {}

private:
    explicit AudioDevice(int voices) : mixer_(voices) {}
    bool TryOpen(const char* driver, int bufferFrames);
    static void FillBuffer(void* self, unsigned char* stream, int length);

    mutable std::mutex mutex_;
    Mixer mixer_;
    uint32_t deviceId_ = 0;
    const SdlLibrary* sdl_ = nullptr;  ///< set once a driver is tried
    std::string driverName_;
    bool fallback_ = false;
    std::atomic<uint64_t> mixedFrames_{0};
};

}  // namespace engine
