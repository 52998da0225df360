// A headless scripted run of the executable recorded to a video file, read back with FFmpeg's
// decoders; and a recording whose disk fills, which must leave nothing under its name.
#include <gtest/gtest.h>

#include "tests/support/run_game.h"
#include "tests/support/temp_folder.h"
#include "tests/support/video_facts.h"

namespace {

TEST(RecordApp, AHeadlessRunIsRecordedFrameForFrame) {
    test::TempFolder dir;
    const std::filesystem::path video = dir / "run.mp4";
    const test::RunResult run = test::RunGame("--headless --quiet --seed 3 --frames 150 --data-dir " +
                                              (dir / "data").string() + " --record " + video.string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "run.mp4.part"));

    const test::VideoFacts facts = test::ReadVideoFacts(video);
    ASSERT_TRUE(facts.error.empty()) << facts.error;
    EXPECT_EQ(facts.codec, "h264");
    EXPECT_EQ(facts.width, 480);
    EXPECT_EQ(facts.height, 800);
    EXPECT_EQ(facts.pictures, 150);
    EXPECT_NEAR(facts.seconds, 2.5, 1.0 / 60);
    EXPECT_EQ(facts.soundRate, 44100);
    EXPECT_NEAR(facts.soundSeconds, 2.5, 0.05);
    // The loading scene's picture is not one flat colour.
    ASSERT_FALSE(facts.redAt.empty());
}

TEST(RecordApp, AFullDiskStopsTheRecordingWithAMessageAndLeavesNoFile) {
    test::TempFolder dir;
    const std::filesystem::path video = dir / "run.mp4";
    // Files of this process may not grow past 20 KB: the video reaches that within a second.
    const test::RunResult run =
        test::RunGame("--headless --seed 3 --frames 240 --data-dir " + (dir / "data").string() + " --record " +
                          video.string(),
                      "trap '' XFSZ; ulimit -f 40;");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("no space left on the disk"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(video));
    EXPECT_FALSE(std::filesystem::exists(dir / "run.mp4.part"));
}

}  // namespace
