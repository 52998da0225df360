// The desktop's video recorder: what it writes, pausing, the thumbnail and the shared details, and
// playing the recording back. The pictures are read back with FFmpeg's own decoder.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "platform/recorder_video/video_player.h"
#include "platform/recorder_video/video_recorder_service.h"
#include "tests/support/temp_folder.h"
#include "tests/support/video_facts.h"

namespace {

using platform::VideoRecorderOptions;
using platform::VideoRecorderService;

constexpr int kW = 64, kH = 48;

// A picture whose colour says which frame it is.
std::vector<uint8_t> Picture(int frame) {
    std::vector<uint8_t> rgba(kW * kH * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = static_cast<uint8_t>(frame * 4);
        rgba[i + 1] = 128;
        rgba[i + 2] = static_cast<uint8_t>(255 - frame * 4);
        rgba[i + 3] = 255;
    }
    return rgba;
}

void Frames(VideoRecorderService& r, int from, int count) {
    std::vector<float> sound(735, 0.25f);  // one frame of sound at 44100 a second
    for (int f = from; f < from + count; ++f) {
        r.AddFrame(Picture(f), kW, kH, 1.0 / 60);
        r.AddSound(sound);
    }
}

// What the Polls deliver, up to the first that delivers anything: the readiness answer waits for
// the encoder check, which runs beside (at most about ten seconds of Polls).
std::vector<platform::RecorderEvent> Events(VideoRecorderService& r) {
    std::vector<platform::RecorderEvent> seen;
    r.SetListener([&](const platform::RecorderEvent& e) { seen.push_back(e); });
    for (int i = 0; i < 1000 && seen.empty(); ++i) {
        r.Poll();
        if (seen.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    r.SetListener({});
    return seen;
}

TEST(VideoRecorder, RecordsWhatItIsFedAndLeavesOutThePausedPart) {
    test::TempFolder dir;
    VideoRecorderOptions options;
    options.file = dir.Path() / "runs" / "last_run.mp4";
    options.folderOpener.clear();
    VideoRecorderService r(options);
    const auto ready = Events(r);
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_TRUE(ready[0].ready);

    ASSERT_TRUE(r.StartRecording());
    EXPECT_FALSE(r.StartRecording()) << "one recording at a time";
    Frames(r, 0, 30);
    ASSERT_TRUE(r.PauseRecording());
    EXPECT_FALSE(r.IsCapturing());
    Frames(r, 30, 30);  // not kept
    ASSERT_TRUE(r.ResumeRecording());
    Frames(r, 40, 30);
    EXPECT_TRUE(std::filesystem::exists(r.PartFile()));
    EXPECT_FALSE(std::filesystem::exists(options.file)) << "the name is taken only when it is complete";
    ASSERT_TRUE(r.TakeThumbnail());
    ASSERT_TRUE(r.StopRecording());
    EXPECT_FALSE(std::filesystem::exists(r.PartFile()));

    const test::VideoFacts facts = test::ReadVideoFacts(options.file);
    ASSERT_TRUE(facts.error.empty()) << facts.error;
    EXPECT_EQ(facts.codec, "h264");
    EXPECT_EQ(facts.width, kW);
    EXPECT_EQ(facts.height, kH);
    EXPECT_EQ(facts.pictures, 60);
    EXPECT_NEAR(facts.seconds, 1.0, 1.0 / 60);
    EXPECT_EQ(facts.soundRate, 44100);
    EXPECT_NEAR(facts.soundSeconds, 1.0, 0.05);
    // The picture after the pause is the one fed after the resume, not one fed while paused.
    EXPECT_NEAR(facts.redAt[30], 40 * 4, 12);
    EXPECT_TRUE(std::filesystem::exists(r.ThumbnailFile()));

    r.SetMetadata("name", std::string("Trambolt"));
    r.SetMetadata("score", 321.5f);
    ASSERT_TRUE(r.ShowShareDialog());
    std::ifstream meta(r.MetadataFile());
    const nlohmann::json details = nlohmann::json::parse(meta);
    EXPECT_EQ(details["name"], "Trambolt");
    EXPECT_EQ(details["score"], 321.5);
    EXPECT_EQ(details["video"], "last_run.mp4");
    EXPECT_EQ(details["thumbnail"], "last_run.png");
}

TEST(VideoRecorder, TheLastRecordingPlaysBackPictureByPicture) {
    test::TempFolder dir;
    VideoRecorderOptions options;
    options.file = dir.Path() / "last_run.mp4";
    options.folderOpener.clear();
    {
        VideoRecorderService r(options);
        EXPECT_FALSE(r.PlayLastRecording()) << "nothing recorded yet";
        EXPECT_FALSE(r.ShowShareDialog());
        ASSERT_TRUE(r.StartRecording());
        Frames(r, 0, 45);
        ASSERT_TRUE(r.StopRecording());
    }
    VideoRecorderService r(options);  // a later launch finds the recording
    ASSERT_TRUE(r.HasRecording());
    ASSERT_TRUE(r.PlayLastRecording());
    int shown = 0;
    while (r.DrawPlayback(1.0 / 60, 480, 800) && shown < 1000) ++shown;
    EXPECT_NEAR(shown, 45, 1);
    EXPECT_FALSE(r.IsPlayingBack());
}

TEST(VideoRecorder, ASessionRecordingIsNotTheGamesToStopAndFinishesWhole) {
    test::TempFolder dir;
    VideoRecorderOptions options;
    options.file = dir.Path() / "session.mp4";
    options.session = true;
    VideoRecorderService r(options);
    const auto ready = Events(r);
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_FALSE(ready[0].ready) << "the game's record button stays off";
    Frames(r, 0, 10);
    EXPECT_FALSE(r.StopRecording());
    EXPECT_FALSE(r.PauseRecording());
    Frames(r, 10, 10);
    ASSERT_TRUE(r.FinishSession());
    EXPECT_EQ(test::ReadVideoFacts(options.file).pictures, 20);
}

}  // namespace
