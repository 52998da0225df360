// The game executable's options as a script would give them: a bad one stops the game before the
// window, the world or the saved data are touched, with one line naming the option and exit status
// 2; the good ones still run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/run_game.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

using test::RunGame;
using test::RunResult;

class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(temp / "out");
        std::ofstream(temp / "script.txt") << "0.5 swipe left\n";
        std::ofstream(temp / "plain.txt") << "not a folder\n";
    }
    /// The folder's path as shell text.
    std::string At(const std::string& name) const { return "'" + (temp / name).string() + "'"; }
    /// Runs the game headless for one frame with its saved data (and any home folder it might fall
    /// back on) inside the test's folder; `args` come last and win over those.
    RunResult Run(const std::string& args, const std::string& before = "") const {
        return RunGame("--headless --quiet --frames 1 --data-dir " + At("data") + " " + args,
                       "export HOME=" + At("home") + " XDG_DATA_HOME=" + At("xdg") + "; " + before);
    }
    test::TempFolder temp;
};

TEST_F(OptionsTest, BadOptionsStopBeforeAnythingStartsWithOneLineNamingTheOption) {
    struct Case {
        std::string args;
        std::string option;  ///< the message begins with it
    };
    const std::string content = "'" + (fs::path(TRAMBOLT_SOURCE_DIR) / "content").string() + "'";
    const std::vector<Case> cases = {
        // Numbers: plain decimal, finite, within a day of game time.
        {"--seconds inf", "--seconds"},
        {"--seconds nan", "--seconds"},
        {"--seconds 1e22", "--seconds"},
        {"--seconds 1e2", "--seconds"},
        {"--seconds 0x10", "--seconds"},
        {"--seconds -1", "--seconds"},
        {"--seconds +3", "--seconds"},
        {"--seconds 5s", "--seconds"},
        {"--seconds ' 5'", "--seconds"},
        {"--seconds .", "--seconds"},
        {"--seconds 1.2.3", "--seconds"},
        {"--seconds 86400.01", "--seconds"},
        {"--seconds ''", "--seconds"},
        {"--frames 0x10", "--frames"},
        {"--frames 10k", "--frames"},
        {"--frames -1", "--frames"},
        {"--frames 1.5", "--frames"},
        {"--frames 5184001", "--frames"},
        {"--frames 9223372036854775808", "--frames"},
        {"--fps 1001", "--fps"},
        {"--fps -1", "--fps"},
        {"--fps 30.5", "--fps"},
        {"--fps 0x10", "--fps"},
        {"--fps", "--fps"},
        {"--bot --runs 0", "--runs"},
        {"--bot --runs 100001", "--runs"},
        {"--bot --runs 0x10", "--runs"},
        {"--runs 2", "--runs"},
        {"--seed -1", "--seed"},
        {"--seed 18446744073709551616", "--seed"},
        {"--seed 0x10", "--seed"},
        {"--seed 12e3", "--seed"},
        {"--seed", "--seed"},
        {"--size 480", "--size"},
        {"--size 480x", "--size"},
        {"--size 199x800", "--size"},
        {"--size 480x4097", "--size"},
        {"--size -480x800", "--size"},
        {"--size 480X800", "--size"},
        {"--framing ''", "--framing"},
        {"--framing " + At("out"), "--framing"},
        // Paths: an empty one is never the default.
        {"--data-dir ''", "--data-dir"},
        {"--data-dir " + At("plain.txt"), "--data-dir"},
        {"--state-json ''", "--state-json"},
        {"--state-json " + At("missing/state.json"), "--state-json"},
        {"--state-json " + At("plain.txt/state.json"), "--state-json"},
        {"--state-json " + At("out"), "--state-json"},
        {"--state-json " + At("out/"), "--state-json"},
        {"--state-json " + At("out/.."), "--state-json"},
        {"--state-json /dev/null", "--state-json"},
        {"--screenshot ''", "--screenshot"},
        {"--screenshot " + At("missing/shot.png"), "--screenshot"},
        {"--screenshot " + At("out"), "--screenshot"},
        {"--script ''", "--script"},
        {"--script " + At("out"), "--script"},
        {"--script " + At("missing.txt"), "--script"},
        {"--content ''", "--content"},
        {"--content " + At("missing"), "--content"},
        {"--content " + At("plain.txt"), "--content"},
        {"--content " + At("out"), "--scene"},  // a folder, but no scene in it
        // Scenes: a plain name of a file in the content folder's scenes/.
        {"--scene ''", "--scene"},
        {"--scene ../../x", "--scene"},
        {"--scene ..", "--scene"},
        {"--scene .", "--scene"},
        {"--scene scenes/Loading", "--scene"},
        {"--scene Loading.json", "--scene"},
        {"--scene 'Main Game'", "--scene"},
        {"--until-scene 'Main Game'", "--until-scene"},
        {"--until-scene", "--until-scene"},
        {"--scene Nowhere", "--scene"},
        {"--content " + content + " --scene Nowhere", "--scene"},
        // Where the country comes from.
        {"--location on", "--location"},
        {"--location 91,0", "--location"},
        {"--location 48.8,nan", "--location"},
        {"--location 48.8", "--location"},
        {"--location", "--location"},
        {"--geocoder ftp://x/", "--geocoder"},
        {"--geocoder ''", "--geocoder"},
    };
    for (const Case& c : cases) {
        RunResult r = Run(c.args);
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.output;
        const std::string start = "trambolt: " + c.option;
        EXPECT_EQ(r.output.compare(0, start.size(), start), 0) << c.args << "\n" << r.output;
        EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << "one line: " << c.args << "\n" << r.output;
        // Nothing started: no data folder, the given one or the default one, was made.
        EXPECT_FALSE(fs::exists(temp / "data")) << c.args;
        EXPECT_FALSE(fs::exists(temp / "xdg")) << c.args;
        EXPECT_FALSE(fs::exists(temp / "home")) << c.args;
        EXPECT_TRUE(fs::is_empty(temp / "out")) << c.args;
        fs::remove_all(temp / "data");
    }
}

// Each good case runs the game once, in a folder of its own, so that the cases run side by side.
struct GoodCase {
    std::string name;
    std::string args;     ///< "@name" stands for that path in the case's own folder
    std::string created;  ///< what the run leaves in that folder, when anything
};

class GoodOptions : public OptionsTest, public ::testing::WithParamInterface<GoodCase> {};

TEST_P(GoodOptions, StillRun) {
    const GoodCase& c = GetParam();
    std::string args = c.args;
    if (const size_t at = args.find('@'); at != std::string::npos) {
        const size_t end = std::min(args.find(' ', at), args.size());
        args.replace(at, end - at, At(args.substr(at + 1, end - at - 1)));
    }
    RunResult r = Run(args);
    EXPECT_EQ(r.status, 0) << args << "\n" << r.output;
    EXPECT_NE(r.output.find("scene="), std::string::npos) << args << "\n" << r.output;
    if (!c.created.empty()) {
        EXPECT_TRUE(fs::exists(temp / c.created)) << c.created;
    }
    EXPECT_FALSE(fs::exists(temp / "xdg"));
    EXPECT_FALSE(fs::exists(temp / "home"));
}

const std::string kContent = "'" + (fs::path(TRAMBOLT_SOURCE_DIR) / "content").string() + "'";

INSTANTIATE_TEST_SUITE_P(
    Options, GoodOptions,
    ::testing::Values(GoodCase{"OneFrame", "--frames 1", ""}, GoodCase{"NoFrames", "--frames 0", ""},
                      GoodCase{"ShortSeconds", "--seconds 0.05", ""}, GoodCase{"LeadingDot", "--seconds .5", ""},
                      GoodCase{"ADay", "--seconds 86400", ""},  // the --frames 1 before it stops the run
                      GoodCase{"SeedZero", "--seed 0", ""}, GoodCase{"LargestSeed", "--seed 18446744073709551615", ""},
                      GoodCase{"Uncapped", "--fps 0", ""}, GoodCase{"MostFps", "--fps 1000", ""},
                      GoodCase{"MostRuns", "--bot --runs 100000", ""},
                      GoodCase{"NewDataFolder", "--data-dir @data/deeper", "data/deeper"},
                      GoodCase{"Script", "--script @script.txt", ""},
                      GoodCase{"ContentAndScene", "--content " + kContent + " --scene Loading", ""},
                      GoodCase{"StateJson", "--state-json @out/state.json", "out/state.json"},
                      GoodCase{"SmallestWindow", "--size 200x200", ""}, GoodCase{"WideWindow", "--size 1000x560", ""},
                      GoodCase{"Framing", "--framing @out/framing.jsonl", "out/framing.jsonl"}),
    [](const auto& info) { return info.param.name; });

TEST_F(OptionsTest, AStateThatCannotBeWrittenSaysWhyAndLeavesNothingBehind) {
    // A file size limit stands in for a full disk: the state is larger than it, the store is not.
    // The limit's signal is ignored so that the write fails with its error instead.
    for (const char* bot : {"", "--bot"}) {
        RunResult r = Run(std::string(bot) + " --state-json " + At("out/state.json"), "trap '' XFSZ; ulimit -f 2;");
        EXPECT_EQ(r.status, 1) << bot << "\n" << r.output;
        EXPECT_NE(r.output.find("out/state.json"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("File too large"), std::string::npos) << r.output;
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(temp / "out")) left.push_back(entry.path().filename().string());
        EXPECT_TRUE(left.empty()) << bot << ": " << testing::PrintToString(left);
    }
}

}  // namespace
