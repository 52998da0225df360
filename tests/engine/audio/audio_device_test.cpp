/*
 * Opens a real audio device and lets it play against the clock, so results are polled for and not
 * read after a fixed step. Voices are controlled through the backend interface, while the count of
 * mixed frames shows that the device keeps pulling samples.
 */
#include "engine/audio/audio_device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/engine/audio/signal.h"

namespace engine {
namespace {

// Polls until `done` holds or two seconds of real time pass; the device plays in real time.
template <typename F>
bool WaitFor(F done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // The condition is tested before the deadline, so one that already holds succeeds without
    // sleeping.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(AudioDevice, FallsBackToTheDummyDriverAndPlaysInRealTime) {
    const std::unique_ptr<AudioDevice> device = AudioDevice::Open({.driver = "no-such-driver"});
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->DriverName(), "dummy");
    EXPECT_TRUE(device->IsFallback());

    AudioBackend& audio = *device;
    const VoiceHandle shortSound = audio.Play(MakeToneClip("blip", 880.0f, 0.05));
    const VoiceHandle music = audio.Play(MakeToneClip("loop", 220.0f, 0.05), {.loop = true});
    EXPECT_TRUE(audio.IsPlaying(shortSound));
    EXPECT_TRUE(WaitFor([&] { return !audio.IsPlaying(shortSound); }));
    // A fifth of a second of frames is four passes of the 0.05 s loop, so the music still playing
    // afterwards shows that it repeats.
    EXPECT_TRUE(WaitFor([&] { return device->MixedFrames() > kAudioSampleRate / 5; }));
    EXPECT_TRUE(audio.IsPlaying(music));
    audio.Stop(music);
    EXPECT_FALSE(audio.IsPlaying(music));
}

TEST(AudioDevice, OpensTheDriverTheEnvironmentNames) {
    // The test environment sets SDL_AUDIODRIVER=dummy, as machines without a sound card should.
    const std::unique_ptr<AudioDevice> device = AudioDevice::Open();
    ASSERT_NE(device, nullptr);
    EXPECT_FALSE(device->IsFallback());
    const uint64_t before = device->MixedFrames();
    EXPECT_TRUE(WaitFor([&] { return device->MixedFrames() > before; }));
}

}  // namespace
}  // namespace engine
