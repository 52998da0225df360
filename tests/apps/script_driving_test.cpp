// Driving the game executable by the names of what it shows: a script waits for a page's object,
// clicks its buttons, and the state dump on exit tells which page, dialogs and captions are shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/json_file.h"
#include "tests/support/run_game.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class ScriptDriving : public ::testing::Test {
protected:
    /// Runs the game headless with `script` as its input and reads the dump it leaves.
    test::RunResult Play(const std::string& script, const std::string& args) {
        test::WriteText(dir / "input.script", script);
        test::RunResult r = test::RunGame("--headless --quiet --seed 5 " + args + " --data-dir " +
                                          (dir / "data").string() + " --script " + (dir / "input.script").string() +
                                          " --state-json " + (dir / "state.json").string());
        if (fs::exists(dir / "state.json")) state = test::ReadJson(dir / "state.json");
        return r;
    }
    test::TempFolder dir;
    json state;
};

TEST_F(ScriptDriving, AClickOnTheShownPlayButtonStartsTheRunAndTheDumpShowsTheMenuPage) {
    const test::RunResult r = Play("0 wait-for ButPlay\n0 click ButPlay\n", "--seconds 12");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(state["Modules"]["statusGame"], "play");
    EXPECT_EQ(state["ui"]["page"], "containMainGame");
    EXPECT_TRUE(state["ui"]["dialogs"].empty()) << state["ui"]["dialogs"];
    // The run overlay's counters are shown, the menu's captions are not.
    const json& labels = state["ui"]["labels"];
    EXPECT_TRUE(labels.contains("Canvas/Play/TextScorePlay")) << labels;
    EXPECT_FALSE(labels.contains("Canvas/Menu/TapToPlay")) << labels;
}

TEST_F(ScriptDriving, AFailedStepStopsTheGameNamingTheScriptLine) {
    struct Case {
        std::string script;
        std::string args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"0 wait-for ButPlay\n1 click Nowhere\n", "--seconds 20", "input.script:2: click Nowhere: no shown object"},
        // The pause button lies on the run overlay, hidden in the menu.
        {"# menu\n0 wait-for ButPlay\n0.1 click ButtonPause\n", "--seconds 20", "input.script:3: click ButtonPause"},
        {"1 wait-for MesSaveMeBox\n", "--seconds 40", "input.script:1: wait-for MesSaveMeBox: nothing"},
    };
    for (const Case& c : cases) {
        const test::RunResult r = Play(c.script, c.args);
        EXPECT_EQ(r.status, 5) << c.script << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
    // A click without a name is a bad script: the game does not start.
    const test::RunResult bad = Play("1 click\n", "--seconds 1");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("input.script:1: click needs the name of an object"), std::string::npos) << bad.output;
}

}  // namespace
