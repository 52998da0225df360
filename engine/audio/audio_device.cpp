#include "engine/audio/audio_device.h"

#include <dlfcn.h>

#include <cstring>

#include "engine/core/log.h"
#include "engine/platform/sdl/sdl_library.h"

namespace engine {

namespace {

// ALSA's error printer has this shape (alsa/error.h); a handler that ignores its arguments needs
// only the shape, so the game does not depend on ALSA's headers.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card, SDL's ALSA driver makes ALSA print a handful of raw "ALSA lib ..." lines
// to standard error while it probes; our own warning says what matters. SDL loads the same shared
// library later and so finds the handler installed. The library stays loaded for the process's
// life: unloading it would bring the default printer back.
void SilenceAlsaErrors() {
    static const bool done = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (!alsa) return true;  // no ALSA: nothing to silence
        if (auto set = reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
            set(&IgnoreAlsaError);
        return true;
    }();
    (void)done;
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(const AudioDeviceOptions& options) {
    std::unique_ptr<AudioDevice> device(new AudioDevice(options.voices));
    const char* requested = options.driver.empty() ? nullptr : options.driver.c_str();
    if (device->TryOpen(requested, options.bufferFrames)) return device;
    if (requested && options.driver == "dummy") return nullptr;
    Log::Warning("audio: no sound device; using the silent \"dummy\" driver");
    if (!device->TryOpen("dummy", options.bufferFrames)) return nullptr;
    device->fallback_ = true;
    return device;
}

bool AudioDevice::TryOpen(const char* driver, int bufferFrames) {
    const std::string label = driver ? driver : "default";
    std::string why;
    const SdlLibrary* sdl = LoadSdl(&why);
    if (!sdl) {
        Log::Info("audio: driver " + label + " failed to start: " + why);
        return false;
    }
    sdl_ = sdl;
    SilenceAlsaErrors();
    if (driver) sdl->SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    const bool initialised = sdl->SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (driver) sdl->SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!initialised) {
        Log::Info("audio: driver " + label + " failed to start: " + sdl->SDL_GetError());
        return false;
    }

    SDL_AudioSpec want;
    std::memset(&want, 0, sizeof(want));
    want.freq = kAudioSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = static_cast<Uint16>(bufferFrames > 0 ? bufferFrames : 512);
    want.callback = &AudioDevice::FillBuffer;
    want.userdata = this;
    SDL_AudioSpec have;
    // No changes allowed: SDL converts our mono float stream to whatever the hardware wants.
    deviceId_ = sdl->SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (deviceId_ == 0) {
        Log::Info("audio: driver " + label + " could not open a device: " + sdl->SDL_GetError());
        // Shutting the subsystem down lets the next attempt start a different driver.
        sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    const char* current = sdl->SDL_GetCurrentAudioDriver();
    driverName_ = current ? current : label;
    sdl->SDL_PauseAudioDevice(deviceId_, 0);
    return true;
}

AudioDevice::~AudioDevice() {
    if (deviceId_ != 0) {
        // Closing waits for a running callback to return, so the mixer outlives it.
        sdl_->SDL_CloseAudioDevice(deviceId_);
        sdl_->SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioDevice::FillBuffer(void* self, unsigned char* stream, int length) {
    auto* device = static_cast<AudioDevice*>(self);
    const int frames = length / static_cast<int>(sizeof(float));
    {
        std::lock_guard<std::mutex> lock(device->mutex_);
        device->mixer_.Mix(reinterpret_cast<float*>(stream), frames);
    }
    device->mixedFrames_.fetch_add(static_cast<uint64_t>(frames));
}

VoiceHandle AudioDevice::Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
    std::lock_guard<std::mutex> lock(mutex_);
    return mixer_.Play(std::move(clip), params);
}

void AudioDevice::Stop(VoiceHandle voice) {
    std::lock_guard<std::mutex> lock(mutex_);
    mixer_.Stop(voice);
}

void AudioDevice::StopAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    mixer_.StopAll();
}

void AudioDevice::SetVolume(VoiceHandle voice, float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    mixer_.SetVolume(voice, volume);
}

void AudioDevice::SetPitch(VoiceHandle voice, float pitch) {
    std::lock_guard<std::mutex> lock(mutex_);
    mixer_.SetPitch(voice, pitch);
}

void AudioDevice::SetLoop(VoiceHandle voice, bool loop) {
    std::lock_guard<std::mutex> lock(mutex_);
    mixer_.SetLoop(voice, loop);
}

bool AudioDevice::IsPlaying(VoiceHandle voice) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return mixer_.IsPlaying(voice);
}

void AudioDevice::SetMasterVolume(float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    mixer_.SetMasterVolume(volume);
}

void AudioDevice::SetGroupVolume(AudioGroup group, float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    mixer_.SetGroupVolume(group, volume);
}

void AudioDevice::SetGroupMuted(AudioGroup group, bool muted) {
    std::lock_guard<std::mutex> lock(mutex_);
    mixer_.SetGroupMuted(group, muted);
}

}  // namespace engine
