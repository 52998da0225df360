// Runs the game executable as a player or a script would, and reads what it leaves behind.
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

// Each test builds a command line, passes it to RunGame and judges the run by its exit status, its
// output and, where asked for, the state JSON. Every test gets a fresh temporary folder, but runs
// inside one test that name the same data folder see each other's saves. The tests of broken
// content edit one value in a private copy of the content folder and expect the run to stop with a
// message that locates it.
class AppTest : public ::testing::Test {
protected:
    test::TempFolder dir;
};

TEST_F(AppTest, BootsIntoTheMainSceneAndCountsLaunches) {
    // Both launches use these same arguments, and so the same data folder; that is what lets the
    // second one count 2.
    std::string args = "--headless --quiet --seconds 10 --seed 3 --data-dir " + (dir / "data").string() +
                       " --state-json " + (dir / "state.json").string();
    RunResult first = RunGame(args);
    ASSERT_EQ(first.status, 0) << first.output;
    // Ten seconds of game time at 60 frames a second make exactly 600 frames.
    EXPECT_NE(first.output.find("scene=MainGame frames=600 time=10.00 statusGame=menu"), std::string::npos)
        << first.output;
    auto state = test::ReadJson(dir / "state.json");
    EXPECT_EQ(state["scene"], "MainGame");
    EXPECT_EQ(state["Modules"]["totalUseGame"], 1);
    // The data folder is new, so these are the amounts a player starts with.
    EXPECT_EQ(state["Modules"]["totalSkis"], 5);
    EXPECT_EQ(state["Modules"]["totalHeadStart"], 3);

    RunResult second = RunGame(args);
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(test::ReadJson(dir / "state.json")["Modules"]["totalUseGame"], 2);
}

// A start timed to the menu ends on the first frame of the main scene, well before a long limit.
TEST_F(AppTest, UntilSceneStopsAtTheFirstFrameOfThatScene) {
    // The 60 seconds are only a fallback limit, equal to 3600 frames; the run should end long
    // before it.
    RunResult r = RunGame("--headless --quiet --seconds 60 --seed 3 --until-scene MainGame --data-dir " +
                          (dir / "data").string());
    ASSERT_EQ(r.status, 0) << r.output;
    const size_t at = r.output.find("scene=MainGame frames=");
    ASSERT_NE(at, std::string::npos) << r.output;
    // The text searched for is 22 characters long, so the substring begins at the frame number,
    // and stol stops at the first character that is not a digit.
    const long frames = std::stol(r.output.substr(at + 22));
    // More than one frame shows that the main scene was reached by running the game, not counted
    // as reached from the outset.
    EXPECT_GT(frames, 1);
    EXPECT_LT(frames, 60 * 60) << "it ran on to the time limit";
    EXPECT_NE(r.output.find("statusGame=menu"), std::string::npos) << r.output;
}

TEST_F(AppTest, SameSeedGivesTheSameState) {
    auto runOnce = [&](const std::string& name) {
        // Without this the second run would load the names saved by the first, and they would
        // match whatever the generator did. Removing a folder that does not exist yet is no error.
        fs::remove_all(dir / "data");
        RunResult r = RunGame("--headless --quiet --frames 120 --seed 11 --data-dir " + (dir / "data").string() +
                          " --state-json " + (dir / name).string());
        // An ASSERT macro returns without a value, which a lambda returning a string does not
        // allow, so this is an EXPECT.
        EXPECT_EQ(r.status, 0) << r.output;
        auto s = test::ReadJson(dir / name);
        // Names made on a first launch come from the seeded generator.
        return s["Modules"]["namePlayOnline"].get<std::string>() + s["Modules"]["nameRoomOnline"].get<std::string>();
    };
    // Each run writes a state file of its own, so the second cannot pass by reading what the first
    // left behind.
    EXPECT_EQ(runOnce("a.json"), runOnce("b.json"));
}

TEST_F(AppTest, BrokenContentStopsWithAMessageNamingFileObjectAndField) {
    // The edit is made in a copy, so the content in the source tree stays as it is for other
    // tests.
    fs::copy(fs::path(TRAMBOLT_SOURCE_DIR) / "content", dir / "content", fs::copy_options::recursive);
    {
        std::string text = test::ReadText(dir / "content/scenes/Loading.json");
        auto at = text.find("\"startDelay\": 1.1");
        // If the content no longer holds this exact text, the test stops here instead of running
        // with unbroken content.
        ASSERT_NE(at, std::string::npos);
        // The 17 characters are the whole searched text, name and value. The result is still
        // well-formed JSON, so the error has to come from the check of the field's type and not
        // from the parser.
        text.replace(at, 17, "\"startDelay\": \"soon\"");
        test::WriteText(dir / "content/scenes/Loading.json", text);
    }
    RunResult r = RunGame("--headless --frames 10 --data-dir " + (dir / "data").string() + " --content " +
                      (dir / "content").string());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("scenes/Loading.json: object 'LoadController', component LoadController, field "
                            "'startDelay': expects a number"),
              std::string::npos)
        << r.output;
}

TEST_F(AppTest, ABrokenTextTableStopsWithTheFileTheKeyAndTheIndex) {
    fs::copy(fs::path(TRAMBOLT_SOURCE_DIR) / "content", dir / "content", fs::copy_options::recursive);
    {
        std::string text = test::ReadText(dir / "content/text/all_languages.json");
        const std::string german = "\"Aus\", ";
        auto at = text.find(german);
        ASSERT_NE(at, std::string::npos);
        // The comma goes and comes back with the value, so the list keeps its length and the other
        // languages keep their indices; one entry merely changes from a text to a number.
        text.replace(at, german.size(), "0, ");
        test::WriteText(dir / "content/text/all_languages.json", text);
    }
    RunResult r = RunGame("--headless --frames 10 --data-dir " + (dir / "data").string() + " --content " +
                          (dir / "content").string());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("text/all_languages.json: key 'menuOff' index 3 (Deutsche): expects a text, found a number"),
              std::string::npos)
        << r.output;
}

TEST_F(AppTest, OptionsAreCheckedAndHelpListsThem) {
    RunResult help = RunGame("--help");
    EXPECT_EQ(help.status, 0);
    // Only the presence of each name in the help is checked, not its order or description.
    for (const char* option : {"--headless", "--frames", "--seconds", "--fps", "--seed", "--data-dir", "--state-json"})
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
    struct Case {
        const char* args;
        const char* message;
    };
    // One case for each way an option can be wrong: a value of the wrong kind, a missing value and
    // an unknown name. Each message must name the option concerned.
    for (auto [args, message] : {Case{"--frames ten", "--frames expects a whole number"},
                                 Case{"--seconds", "--seconds needs a value"},
                                 Case{"--fly", "unknown option '--fly'"}}) {
        RunResult r = RunGame(args);
        // Any status but 0 will do here; the message is what tells the cases apart.
        EXPECT_NE(r.status, 0) << args;
        EXPECT_NE(r.output.find(message), std::string::npos) << r.output;
    }
}

}  // namespace
