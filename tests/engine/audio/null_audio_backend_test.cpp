/*
 * Plays clips on a backend whose clock moves only when the test calls Advance, and asks IsPlaying
 * where each voice stands. A one-shot has to end once its clip is used up at the current pitch,
 * while a loop has to go on until Stop or StopAll.
 */
#include "engine/audio/null_audio_backend.h"

#include <gtest/gtest.h>

#include "tests/engine/audio/signal.h"

namespace engine {
namespace {

TEST(NullAudioBackend, OneShotPlaysForLengthOverPitchOfGameTime) {
    NullAudioBackend backend;
    AudioBackend& audio = backend;  // used through the interface, as a scene component would
    const auto oneSecond = test::ConstantClip(0.1f, 1.0);

    const VoiceHandle fast = audio.Play(oneSecond, {.pitch = 2.0f});
    const VoiceHandle normal = audio.Play(oneSecond);
    // At pitch 2 the 1 s clip lasts 0.5 s, so looking at 0.49 s and 0.51 s brackets its end.
    audio.Advance(0.49);
    EXPECT_TRUE(audio.IsPlaying(fast));
    audio.Advance(0.02);
    EXPECT_FALSE(audio.IsPlaying(fast));
    EXPECT_TRUE(audio.IsPlaying(normal));

    // Slowing down stretches the rest: 0.49 s of clip left at pitch 0.5 take 0.98 s.
    audio.SetPitch(normal, 0.5f);
    audio.Advance(0.97);
    EXPECT_TRUE(audio.IsPlaying(normal));
    audio.Advance(0.02);
    EXPECT_FALSE(audio.IsPlaying(normal));

    // Without Advance, time stands still.
    const VoiceHandle waiting = audio.Play(oneSecond);
    EXPECT_TRUE(audio.IsPlaying(waiting));
}

TEST(NullAudioBackend, LoopPlaysUntilStopped) {
    NullAudioBackend backend;
    AudioBackend& audio = backend;
    const VoiceHandle music = audio.Play(test::ConstantClip(0.1f, 0.5), {.loop = true});
    // 600 steps of 1/60 s are 10 s, twenty times the clip's 0.5 s, so a voice that did not repeat
    // would be long gone.
    for (int frame = 0; frame < 600; ++frame) audio.Advance(1.0 / 60.0);
    EXPECT_TRUE(audio.IsPlaying(music));
    audio.Stop(music);
    EXPECT_FALSE(audio.IsPlaying(music));

    const VoiceHandle a = audio.Play(test::ConstantClip(0.1f, 0.5), {.loop = true});
    const VoiceHandle b = audio.Play(test::ConstantClip(0.1f, 0.5));
    EXPECT_EQ(backend.PlayingCount(), 2);
    audio.StopAll();
    EXPECT_FALSE(audio.IsPlaying(a));
    EXPECT_FALSE(audio.IsPlaying(b));
}

}  // namespace
}  // namespace engine
