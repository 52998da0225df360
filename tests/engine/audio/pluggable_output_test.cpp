/*
 * Takes a PluggableOutput through its life: without a device, Start answers -1; Plug then hands
 * the device the mute state of the groups, and calls are forwarded until Plug(nullptr).
 * RecordingOutput plays the device and turns each call into a line of text, so comparing the lists
 * checks the order of calls as well as their content.
 */
#include "engine/audio/source/pluggable_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Writes down every call it gets.
class RecordingOutput final : public AudioSource::Output {
public:
    std::vector<std::string> calls;
    int Start(const SoundClip& clip, float, float, bool, AudioGroup) override {
        calls.push_back("start " + clip.name);
        // Differs from the -1 of a silent voice, so the test can tell that the device's own number
        // reaches the caller.
        return 7;
    }
    void Stop(int voice) override { calls.push_back("stop " + std::to_string(voice)); }
    void Update(int voice, float, float, bool) override { calls.push_back("update " + std::to_string(voice)); }
    void SetGroupMuted(AudioGroup group, bool muted) override {
        calls.push_back(std::string(group == AudioGroup::music ? "music" : "sounds") + (muted ? " muted" : " on"));
    }
};

}  // namespace

TEST(PluggableOutput, SilentUntilPluggedThenForwardsWithTheMutesGivenMeanwhile) {
    PluggableOutput output;
    const SoundClip jump("Jump", 0.5f);
    EXPECT_EQ(output.Start(jump, 1, 1, false, AudioGroup::sounds), -1) << "a voice before the device is silent";
    output.Stop(-1);
    output.SetGroupMuted(AudioGroup::music, true);

    RecordingOutput device;
    output.Plug(&device);
    EXPECT_EQ(output.plugged(), &device);
    // The sounds group was never set, yet it is reported too, as on.
    EXPECT_EQ(device.calls, (std::vector<std::string>{"sounds on", "music muted"}));

    device.calls.clear();
    EXPECT_EQ(output.Start(jump, 1, 1, false, AudioGroup::sounds), 7);
    output.Update(7, 0.5f, 1, false);
    output.Stop(7);
    output.SetGroupMuted(AudioGroup::music, false);
    EXPECT_EQ(device.calls, (std::vector<std::string>{"start Jump", "update 7", "stop 7", "music on"}));

    output.Plug(nullptr);
    EXPECT_EQ(output.Start(jump, 1, 1, false, AudioGroup::sounds), -1);
    EXPECT_EQ(device.calls.size(), 4u) << "nothing reaches an unplugged device";
}
