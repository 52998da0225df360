// The game playing by itself (--bot) on the real content, headless, as the executable runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/platform/data_folder.h"
#include "engine/platform/settings_store.h"
#include "game/state/modules.h"
#include "tests/support/json_file.h"
#include "tests/support/run_game.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

using test::RunGame;
using test::RunResult;

class BotTest : public ::testing::Test {
protected:
    /// Saved data of a player who has been through the first-run guide (which shows no barriers),
    /// written with the game's own saving code.
    void SaveGuideDone(const fs::path& data) {
        fs::create_directories(data);
        engine::SetUserDataFolder(data);
        engine::SettingsStore::Global().Open(engine::UserDataFolder() / "settings.store");
        Modules::LoadDataSave();
        Modules::gameGuide = "NO";
        Modules::SaveGameGuide();
        ASSERT_TRUE(engine::SettingsStore::Global().Save());
        engine::SettingsStore::Global().Close();
    }

    nlohmann::json State(const std::string& name) { return test::ReadJson(dir / name); }

    test::TempFolder dir;
};

TEST_F(BotTest, TapsPlayAndRunsTheFirstRunGuide) {
    // A first launch: the bot taps the play control, the run begins with the guide (a straight
    // without barriers), and the bot carries out the guide's steps as they are shown, down to the
    // head-start button that ends it.
    RunResult r = RunGame("--headless --quiet --bot --seconds 20 --seed 3 --data-dir " + (dir / "data").string() +
                          " --state-json " + (dir / "state.json").string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("statusGame=play"), std::string::npos) << r.output;
    const nlohmann::json state = State("state.json");
    EXPECT_EQ(state["bot"]["runs"], 0);
    EXPECT_EQ(state["bot"]["crashes"], 0);
    EXPECT_EQ(state["Modules"]["stepGuide"], 6) << "left, right, up, down, the hoverboard and the head start";
    EXPECT_EQ(state["Modules"]["gameGuide"], "NO");
    EXPECT_LE(state["Modules"]["totalSkis"].get<int>(), 4) << "the guide's hoverboard, ridden with a double tap";
    EXPECT_EQ(state["Modules"]["totalHeadStart"], 2) << "the guide's head start, from the in-run button";
    const nlohmann::json& hero = state["hero"];
    ASSERT_TRUE(hero.is_object()) << state.dump(2);
    EXPECT_EQ(hero["statusHero"], "run");
}

TEST_F(BotTest, PlaysRunAfterRunUntilTheCountIsReached) {
    // Past the guide the track has its barriers: runs end in crashes, the bot comes back to the
    // menu through whatever the game does after a run and starts the next one.
    SaveGuideDone(dir / "data");
    RunResult r = RunGame("--headless --quiet --bot --runs 3 --seconds 900 --seed 5 --data-dir " +
                          (dir / "data").string() + " --state-json " + (dir / "state.json").string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("bot runs=3 "), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("time=900.00"), std::string::npos) << "stopped by the run count, not the time limit";
    const nlohmann::json state = State("state.json");
    EXPECT_EQ(state["bot"]["runs"], 3);
    EXPECT_GE(state["bot"]["crashes"].get<int>(), 1);
    EXPECT_EQ(state["Modules"]["statusGame"], "menu");
}

TEST_F(BotTest, RunsNeedsTheBot) {
    for (const char* args : {"--runs 2", "--bot --runs 0", "--bot --runs many"}) {
        RunResult r = RunGame(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.output.find("--runs"), std::string::npos) << r.output;
    }
}

}  // namespace
