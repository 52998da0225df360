/*
 * Mixes short blocks of samples and measures them: rising crossings give the frequency, RMS shows
 * silence, and one sample of a constant clip gives the summed gain. Mixing also moves the voices
 * forward in time, so the order and length of the calls decide what still plays. Handles returned
 * by Play are then used to ask for or change a voice.
 */
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include "tests/engine/audio/signal.h"

namespace engine {
namespace {

using test::ConstantClip;
using test::RisingCrossings;
using test::Rms;

// Some callers drop the returned samples and use this only to let time pass.
std::vector<float> MixFor(Mixer& mixer, double seconds) {
    std::vector<float> out(static_cast<size_t>(seconds * kAudioSampleRate));
    mixer.Mix(out.data(), static_cast<int>(out.size()));
    return out;
}

TEST(Mixer, PitchTwoDoublesTheFrequency) {
    const auto tone = MakeToneClip("tone", 441.0f, 2.0);
    int crossings[2] = {};
    const float pitches[2] = {1.0f, 2.0f};
    for (int i = 0; i < 2; ++i) {
        Mixer mixer;
        const VoiceHandle voice = mixer.Play(tone, {.pitch = pitches[i]});
        crossings[i] = RisingCrossings(MixFor(mixer, 0.5));
        // At pitch 2, half a second uses up one second of the 2 s clip, so both voices are still
        // running.
        EXPECT_TRUE(mixer.IsPlaying(voice));
    }
    // 441 Hz for half a second is 220.5 periods, and the tolerance of one covers the period cut
    // off at the edge.
    EXPECT_NEAR(crossings[0], 220, 1);
    EXPECT_NEAR(crossings[1], 441, 1);

    // A pitch change applies mid-clip: half a second at 0.5 gives half the periods.
    Mixer mixer;
    const VoiceHandle voice = mixer.Play(tone);
    MixFor(mixer, 0.1);
    mixer.SetPitch(voice, 0.5f);
    // Pitch 0.5 gives 220.5 Hz, so half a second holds about 110 periods.
    EXPECT_NEAR(RisingCrossings(MixFor(mixer, 0.5)), 110, 1);
}

TEST(Mixer, OneShotEndsWithItsClipLoopKeepsGoing) {
    const auto tone = MakeToneClip("tone", 500.0f, 0.1);
    Mixer mixer;
    const VoiceHandle once = mixer.Play(tone);
    const std::vector<float> a = MixFor(mixer, 0.25);
    EXPECT_FALSE(mixer.IsPlaying(once));
    // The 0.1 s clip is 4410 samples long, so this window lies wholly inside the sound.
    EXPECT_GT(Rms(a, 0, 4000), 0.3f);
    EXPECT_EQ(Rms(a, 4420), 0.0f);  // silent from just past 0.1 s

    const VoiceHandle looped = mixer.Play(tone, {.loop = true});
    const std::vector<float> b = MixFor(mixer, 0.35);
    EXPECT_TRUE(mixer.IsPlaying(looped));
    for (size_t start : {0u, 4410u, 8820u, 13230u}) EXPECT_GT(Rms(b, start, start + 4000), 0.3f) << start;
    // 3.5 passes of 50 periods each, with no lost or doubled period at the seams.
    EXPECT_NEAR(RisingCrossings(b), 175, 1);

    // Turning the loop off lets the voice finish its current pass.
    mixer.SetLoop(looped, false);
    // The voice is half-way through its fourth pass with 0.05 s to go, so 0.06 s takes it past the
    // end.
    MixFor(mixer, 0.06);
    EXPECT_FALSE(mixer.IsPlaying(looped));
}

TEST(Mixer, VoicesSumUnderTheMasterVolumeAndClamp) {
    Mixer mixer;
    for (float v : {0.1f, 0.2f, 0.3f}) mixer.Play(ConstantClip(v, 1.0));
    // The clips are constant, so the choice of sample doesn't matter: 0.1 + 0.2 + 0.3 = 0.6.
    EXPECT_NEAR(MixFor(mixer, 0.01)[100], 0.6f, 1e-5f);
    mixer.SetMasterVolume(0.5f);
    EXPECT_NEAR(MixFor(mixer, 0.01)[100], 0.3f, 1e-5f);
    mixer.SetMasterVolume(1.0f);
    // A voice's volume may exceed 1: this one adds 0.5 * 2 = 1.0 to the 0.6 already playing.
    const VoiceHandle loud = mixer.Play(ConstantClip(0.5f, 1.0), {.volume = 2.0f});
    EXPECT_FLOAT_EQ(MixFor(mixer, 0.01)[100], 1.0f);  // 1.6 clamps
    mixer.Stop(loud);
    EXPECT_NEAR(MixFor(mixer, 0.01)[100], 0.6f, 1e-5f);
    EXPECT_EQ(mixer.PlayingCount(), 3);
}

TEST(Mixer, FullMixerTakesOverTheOldestOneShot) {
    Mixer mixer(3);
    const auto clip = ConstantClip(0.1f, 1.0);
    const VoiceHandle music = mixer.Play(clip, {.loop = true});
    const VoiceHandle first = mixer.Play(clip);
    const VoiceHandle second = mixer.Play(clip);
    // All three voices are taken. The music is the oldest, but it loops and is passed over, so the
    // oldest one-shot gives way.
    const VoiceHandle third = mixer.Play(clip);
    EXPECT_TRUE(mixer.IsPlaying(music));
    EXPECT_FALSE(mixer.IsPlaying(first));  // its slot now belongs to `third`
    EXPECT_TRUE(mixer.IsPlaying(second));
    EXPECT_TRUE(mixer.IsPlaying(third));
    EXPECT_EQ(third.slot, first.slot);

    // The stale handle no longer reaches the slot's new voice.
    mixer.SetVolume(first, 0.0f);
    mixer.Stop(first);
    EXPECT_TRUE(mixer.IsPlaying(third));
    // Three voices at 0.1 give 0.3; had the stale handle's volume of 0 taken effect, this would be
    // 0.2.
    EXPECT_NEAR(MixFor(mixer, 0.01)[10], 0.3f, 1e-5f);

    EXPECT_FALSE(mixer.Play(nullptr).Valid());
    EXPECT_FALSE(mixer.IsPlaying(VoiceHandle{}));
}

TEST(Mixer, SameCallsGiveTheSameSamplesAndAdvanceMatchesMix) {
    const auto tone = MakeToneClip("tone", 330.0f, 0.5);
    struct Run {
        std::vector<float> head, tail;
        bool oneShotAtHalfway = false, oneShotAtEnd = false;
    };
    // Each call builds a new mixer and lets 0.3 s pass, by mixing or by skipping, then mixes a 0.1
    // s tail to compare. The one-shot ends at 0.365 s, between the two checks at 0.3 s and 0.4 s.
    auto run = [&](bool mixHead) {
        Mixer mixer;
        Run r;
        // The one-shot lasts 0.5 s / 1.37 = 0.365 s: it ends inside the tail window.
        const VoiceHandle once = mixer.Play(tone, {.volume = 0.5f, .pitch = 1.37f});
        mixer.Play(tone, {.pitch = 0.81f, .loop = true});
        if (mixHead) {
            r.head = MixFor(mixer, 0.3);
        } else {
            mixer.Advance(0.3);
        }
        r.oneShotAtHalfway = mixer.IsPlaying(once);
        r.tail = MixFor(mixer, 0.1);
        r.oneShotAtEnd = mixer.IsPlaying(once);
        return r;
    };
    const Run mixed = run(true);
    const Run again = run(true);
    // Equal calls must give equal samples to the bit, so no tolerance is used here, unlike the
    // comparison with the skipped run.
    EXPECT_EQ(mixed.head, again.head);
    EXPECT_EQ(mixed.tail, again.tail);
    EXPECT_TRUE(mixed.oneShotAtHalfway);
    EXPECT_FALSE(mixed.oneShotAtEnd);

    // Skipping 0.3 s leaves the voices where mixing 0.3 s does.
    const Run skipped = run(false);
    EXPECT_TRUE(skipped.oneShotAtHalfway);
    EXPECT_FALSE(skipped.oneShotAtEnd);
    ASSERT_EQ(skipped.tail.size(), mixed.tail.size());
    for (size_t i = 0; i < mixed.tail.size(); i += 97) EXPECT_NEAR(skipped.tail[i], mixed.tail[i], 1e-3f) << i;
}

TEST(Mixer, GroupMuteAndVolumeActOnTheirOwnVoicesOnly) {
    Mixer mixer;
    mixer.Play(ConstantClip(0.2f, 1.0), {.loop = true, .group = AudioGroup::music});
    mixer.Play(ConstantClip(0.1f, 1.0), {.loop = true});  // sounds
    EXPECT_NEAR(MixFor(mixer, 0.01)[10], 0.3f, 1e-6f);

    mixer.SetGroupMuted(AudioGroup::music, true);
    EXPECT_NEAR(MixFor(mixer, 0.01)[10], 0.1f, 1e-6f);
    // A voice started into a muted group is silent too, and the group's voices keep playing.
    const VoiceHandle late = mixer.Play(ConstantClip(0.4f, 1.0), {.group = AudioGroup::music});
    EXPECT_NEAR(MixFor(mixer, 0.01)[10], 0.1f, 1e-6f);
    EXPECT_TRUE(mixer.IsPlaying(late));

    // The volume is set before the mute and must survive it, since muting is kept apart from the
    // volume.
    mixer.SetGroupVolume(AudioGroup::sounds, 0.5f);
    mixer.SetGroupMuted(AudioGroup::sounds, true);
    EXPECT_EQ(Rms(MixFor(mixer, 0.01)), 0.0f);
    // Unmuting brings back each group's own volume.
    mixer.SetGroupMuted(AudioGroup::music, false);
    mixer.SetGroupMuted(AudioGroup::sounds, false);
    // The sounds voice comes back at half of 0.1, and the late music voice, silent until now, adds
    // its 0.4.
    EXPECT_NEAR(MixFor(mixer, 0.01)[10], 0.2f + 0.4f + 0.05f, 1e-6f);
    mixer.SetGroupVolume(AudioGroup::music, 7.0f);  // clamped to 1
    EXPECT_FLOAT_EQ(mixer.GroupVolume(AudioGroup::music), 1.0f);
}

}  // namespace
}  // namespace engine
