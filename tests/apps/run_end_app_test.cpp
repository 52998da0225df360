// The end of a run in the real executable, driven by a script through what it shows: the crash's
// save-me offer bought with keys, and refused down to the high-score page and back to the menu.
// Each run ends in a state dump that shows where the game stands.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/data_folder.h"
#include "engine/platform/device.h"
#include "engine/platform/settings_store.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "tests/support/json_file.h"
#include "tests/support/run_game.h"
#include "tests/support/run_setup.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The guide done, keys in hand and a low best score, as a player after a few runs.
void SeedProgress(const fs::path& data, int keys) {
    test::WithSavedProgress(data, [&](engine::SettingsStore&) {
        Modules::totalKey = keys;
        Modules::SaveKey();
        Modules::gameGuide = "NO";
        Modules::SaveGameGuide();
        Modules::totalScore = 1;
        Modules::SaveScore();
    });
}

class RunEndApp : public ::testing::Test {
protected:
    json Play(const std::string& script, double seconds) {
        test::WriteText(dir / "input.script", script);
        const test::RunResult r = test::RunGame("--headless --quiet --seed 7 --seconds " + std::to_string(seconds) +
                                                " --data-dir " + (dir / "data").string() + " --script " +
                                                (dir / "input.script").string() + " --state-json " +
                                                (dir / "state.json").string());
        EXPECT_EQ(r.status, 0) << r.output;
        return fs::exists(dir / "state.json") ? test::ReadJson(dir / "state.json") : json();
    }
    test::TempFolder dir;
};

TEST_F(RunEndApp, ACrashOffersASaveMeAndAKeyBuysTheRunBack) {
    SeedProgress(dir / "data", 3);
    const json state = Play(
        "0 wait-for ButPlay\n"
        "0 click ButPlay\n"
        "0 wait-for ButSaveMe   # the crash's offer\n"
        "0 click ButSaveMe\n",
        15);  // with this seed the crash comes near 11 s, the next one after 17 s
    EXPECT_EQ(state["Modules"]["statusGame"], "play");
    EXPECT_EQ(state["Modules"]["timeSaveMe"], 1);
    EXPECT_EQ(state["Modules"]["totalKey"], 2);
    EXPECT_EQ(state["ui"]["page"], "containMainGame");
    EXPECT_EQ(state["ui"]["dialogs"], json::array());
    EXPECT_EQ(state["hero"]["statusHero"], "run");
}

TEST_F(RunEndApp, ARefusedOfferLeadsThroughTheBonusAndTheHighScorePageBackToTheMenu) {
    SeedProgress(dir / "data", 0);
    const json state = Play(
        "0 wait-for ButPlay\n"
        "0 click ButPlay\n"
        "0 wait-for ButSaveMe\n"
        "0 click MesSaveMeBox   # a tap beside the dialog\n"
        "0 wait-for ButOkay     # the first-game bonus\n"
        "0 click ButOkay\n"
        "0 wait-for ButTapToContinue\n"
        "0.5 wait-for TextHighScore\n"
        "0.5 click ButTapToContinue\n",
        45);
    EXPECT_EQ(state["Modules"]["statusGame"], "menu");
    EXPECT_EQ(state["Modules"]["bonusFirst"], 1);
    EXPECT_GE(state["Modules"]["totalCoin"].get<int>(), 5000);
    EXPECT_GT(state["Modules"]["totalScore"].get<double>(), 1);
    EXPECT_EQ(state["ui"]["page"], "containMainGame");
    EXPECT_EQ(state["ui"]["dialogs"], json::array());
    EXPECT_TRUE(state["ui"]["labels"].contains("Canvas/Menu/TapToPlay")) << state["ui"]["labels"];
}

}  // namespace
