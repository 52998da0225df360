// The game executable with scripted input: bad scripts stop it at start with the line at fault, and a
// minute of scripted play on the real content leaves the hero running on the track, the same way
// twice for the same seed.
#include <gtest/gtest.h>

#include "tests/support/json_file.h"
#include "tests/support/run_game.h"
#include "tests/support/temp_folder.h"

#include <filesystem>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

using test::RunGame;
using test::RunResult;

// Runs the game executable with a command line and judges it from outside, by exit status, printed
// output and the files it leaves. One test feeds it faulty scripts, which must end the run before
// it writes any settings; the other plays a good script twice with the same seed and compares the
// two state dumps. The temporary folder holds the scripts, the data folders and the dumps of one
// test.
class ScriptedRun : public ::testing::Test {
protected:
    fs::path Write(const std::string& name, const std::string& text) {
        test::WriteText(dir / name, text);
        return dir / name;
    }
    test::TempFolder dir;
};

TEST_F(ScriptedRun, BadScriptsStopTheGameAtStartNamingTheLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"1 swipe left\n2 swipe sideways\n", ":2: 'sideways' is not a swipe direction"},
        {"# fine\n\nsoon swipe up\n", ":3: 'soon' is not a time in seconds"},
        {"-1 back\n", ":1: '-1' is not a time in seconds"},
        {"3 back\n2 back\n", ":2: the time 2 comes before the line above"},
        {"1 jump\n", ":1: unknown command 'jump'"},
        {"1\n", ":1: a command is missing after the time"},
        {"1 swipe\n", ":1: swipe needs a direction"},
        {"1 tap 10\n", ":1: tap needs a point"},
        {"1 tap 500 10\n", ":1: the tap point lies outside 480 x 800"},
        {"1 double-tap twice\n", ":1: unexpected 'twice' after double-tap"},
        {"1 swipe left now # late\n", ":1: unexpected 'now' after swipe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const fs::path script = Write("bad.script", c.text);
        // The time limit ends the run even if a faulty script were accepted, so such a failure
        // shows up as a wrong status.
        RunResult r = RunGame("--headless --seconds 30 --data-dir " + (dir / "data").string() + " --script " +
                              script.string());
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find("trambolt: " + script.string() + c.message), std::string::npos) << r.output;
        // All cases share this data folder, so a settings file written by one of them would fail
        // the later ones too.
        EXPECT_FALSE(fs::exists(dir / "data" / "settings.store"));  // stopped before anything ran
    }
    RunResult missing = RunGame("--headless --script " + (dir / "none.script").string());
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.output.find("none.script: cannot be read"), std::string::npos) << missing.output;
}

TEST_F(ScriptedRun, AMinuteOfSwipesEndsWithTheHeroRunningAndRepeatsExactly) {
    const std::string script = std::string(TRAMBOLT_SOURCE_DIR) + "/tests/game/hero/scripted_run.script";
    nlohmann::json states[2];
    for (int i = 0; i < 2; ++i) {
        // Dump and data folder are numbered per run; with a shared data folder the second run
        // would start from what the first one saved, and the dumps could differ for that reason
        // alone.
        const fs::path state = dir / ("state" + std::to_string(i) + ".json");
        RunResult r = RunGame("--headless --quiet --seconds 66 --seed 5 --start-run --script " + script +
                              " --data-dir " + (dir / ("data" + std::to_string(i))).string() + " --state-json " +
                              state.string());
        ASSERT_EQ(r.status, 0) << r.output;
        // 66 s at 60 frames a second make the 3960 frames, and the status shows that the run was
        // still being played at the end.
        EXPECT_NE(r.output.find("scene=MainGame frames=3960 time=66.00 statusGame=play"), std::string::npos)
            << r.output;
        states[i] = test::ReadJson(state);
    }
    const nlohmann::json& hero = states[0]["hero"];
    ASSERT_TRUE(hero.is_object()) << states[0].dump(2);
    EXPECT_EQ(hero["statusHero"], "run");
    EXPECT_NEAR(hero["position"][1].get<double>(), 0, 0.01);  // on the ground of the track
    EXPECT_GE(hero["numberLaneOld"].get<int>(), -1);
    EXPECT_LE(hero["numberLaneOld"].get<int>(), 1);
    // Lanes are 5 units apart around the middle one, so lane -1 means x = -5 and lane 1 means x =
    // 5. The tight tolerance also demands that no lane change is under way at the end.
    EXPECT_NEAR(hero["position"][0].get<double>(), hero["numberLaneOld"].get<int>() * 5.0, 1e-4);
    EXPECT_EQ(states[0]["Modules"]["stepGuide"], 4);  // the four swipes of the guide were taken
    EXPECT_TRUE(states[0]["track"].is_object());
    // The whole dumps are compared, so one value that does not follow from seed and script is
    // enough to fail here.
    EXPECT_EQ(states[0], states[1]) << "the two runs differ";
}

}  // namespace
