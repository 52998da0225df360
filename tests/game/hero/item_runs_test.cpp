// Headless runs of the game executable with the first-run guide already done. The hero's log lines
// ("hero: ...") give the moments, the state dump written at the end of a run gives the values.
// - On the real content the hero keeps to the middle lane until it runs into a barrier, the save-me
//   step follows after the crash kind's delay, and without a save-me dialog the run ends with its
//   coins saved and the menu back.
// - On a track of the test's own (tests/game/hero/content/item_run_pieces.json: plain street pieces,
//   one of them with an item in the middle lane early on, no coins on the ground) the hero takes a
//   jetpack and flies for its timer, or takes the bonus road and comes back from it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "engine/platform/settings_store.h"
#include "game/state/save_load_data.h"
#include "tests/support/json_file.h"
#include "tests/support/run_game.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const std::string kSource = TRAMBOLT_SOURCE_DIR;

// The game time of the first log line matching `pattern` (whose last group is the time), or -1.
double Moment(const std::string& log, const std::string& pattern) {
    std::smatch m;
    if (!std::regex_search(log, m, std::regex(pattern))) return -1;
    return std::stod(m[m.size() - 1].str());
}

int Count(const std::string& log, const std::string& text) {
    int n = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size())) ++n;
    return n;
}

struct RunResult {
    std::string log;
    json state;  // the dump written when the run stopped; null when none could be read
};

class ItemRuns : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir / "data");
        test::WriteText(dir / "data" / "device-id", kDevice);
        // A player who has done the guide.
        Save({{"SaveGameGuide", "NO"}});
    }

    // Saved values are checked with the device's key.
    void Save(const std::map<std::string, std::string>& values) {
        engine::SettingsStore store;
        store.Open(dir / "data" / "settings.store");
        SaveLoadData::UseStore(&store);
        SaveLoadData::khoaBiMat = kDevice.substr(0, 5);
        for (const auto& [key, value] : values) SaveLoadData::SaveData(key, value, true);
        SaveLoadData::UseStore(nullptr);
    }

    // A copy of the repo's content whose ordinary scenes are the test's plain pieces: the first scene
    // has `itemPiece` second in a long row, so that it comes only once in a run; the bonus scene is
    // the repo's own.
    std::string TrackWith(const std::string& itemPiece) {
        const fs::path content = dir / "content";
        fs::copy(kSource + "/content", content, fs::copy_options::recursive);
        fs::copy_file(kSource + "/tests/game/hero/content/item_run_pieces.json",
                      content / "templates" / "item_run_pieces.json");
        const fs::path loadingFile = content / "scenes" / "Loading.json";
        json loading = test::ReadJson(loadingFile);
        for (json& o : loading["objects"]) {
            if (o["name"] != "PoolTerrains") continue;
            json& pool = o["components"][0];
            const json bonusScene = pool["listSceneTerrain"].back();
            std::vector<std::string> first(24, "RunPlain");
            first[1] = itemPiece;
            const std::vector<std::string> plain(4, "RunPlain");
            pool["listTypeTerrain"].push_back("@RunPlain");
            pool["listTypeTerrain"].push_back("@" + itemPiece);
            pool["listSceneTerrain"] = {{{"listTerrain", first}}, {{"listTerrain", plain}}, {{"listTerrain", plain}},
                                        bonusScene};
        }
        test::WriteText(loadingFile, loading.dump(1));
        return " --content " + content.string();
    }

    RunResult Play(double seconds, const std::string& args) {
        const fs::path stateFile = dir / "state.json";
        fs::remove(stateFile);
        RunResult r;
        r.log = test::RunGame("--headless --seed 3 --start-run --seconds " + std::to_string(seconds) + " --data-dir " +
                        (dir / "data").string() + " --state-json " + stateFile.string() + args)
                    .output;
        r.state = json::parse(test::ReadText(stateFile), nullptr, false);
        if (!r.state.is_object()) r.state = nullptr;
        return r;
    }

    static inline const std::string kDevice = "itemrunsdevice000000000000000000";
    test::TempFolder dir;
};

TEST_F(ItemRuns, ACrashIntoABarrierCallsTheSaveMeStepAfterItsDelayAndEndsTheRun) {
    const RunResult run = Play(30, " --script " + kSource + "/tests/game/hero/item_runs.script");
    const std::string& log = run.log;
    std::smatch crash, saveMe, over;
    ASSERT_TRUE(std::regex_search(log, crash, std::regex("hero: crash ([a-zA-Z]+) at ([0-9.]+)"))) << log;
    ASSERT_TRUE(std::regex_search(log, saveMe, std::regex("hero: save-me step at ([0-9.]+)"))) << log;
    const std::map<std::string, double> delays = {
        {"front", 1.0}, {"back", 1.0}, {"backScene", 2.0}, {"policeCatch", 3.0}};
    ASSERT_TRUE(delays.count(crash[1].str())) << crash[1].str();
    EXPECT_NEAR(std::stod(saveMe[1].str()) - std::stod(crash[2].str()), delays.at(crash[1].str()), 0.05);

    // The offer is left to run out: the first run to end pays the first-game bonus and waits for
    // its dialog before the run's coins are counted.
    const json& state = run.state;
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["Modules"]["statusGame"], "over");
    EXPECT_EQ(state["Modules"]["bonusFirst"], 1);
    EXPECT_EQ(state["Modules"]["totalCoin"], 5000);
    EXPECT_EQ(state["ui"]["dialogs"], json::array({"bonusFirstBox"}));
}

TEST_F(ItemRuns, AJetpackFliesForItsLevelsTimeOverTheSkyCoinsAndLandsToRunOn) {
    // At upgrade level 2 the flight lasts 11 to 16 s (5 to 10 s and 3 s a level): longer than any at level 0.
    Save({{"SaveLevelRocket", "2"}});
    const std::string track = TrackWith("RunJetpack");
    const RunResult run = Play(35, track);
    const double took = Moment(run.log, "hero: takes jetpack at ([0-9.]+)");
    const double over = Moment(run.log, "hero: flight over at ([0-9.]+)");
    ASSERT_GT(took, 0) << run.log;
    ASSERT_GT(over, took) << run.log;
    EXPECT_EQ(Count(run.log, "hero: takes jetpack"), 1) << run.log;
    EXPECT_GE(over - took, 11.0);
    EXPECT_LE(over - took, 16.8);  // the panel goes 0.3 s after its time; the hero sees it gone soon after

    // Landed, the hero runs on in the middle of the street at the run's pace, without a crash.
    ASSERT_TRUE(run.state.is_object()) << run.log;
    const json& modules = run.state["Modules"];
    const json& hero = run.state["hero"];
    EXPECT_GE(run.state["gameTime"].get<double>() - over, 5.0);
    EXPECT_EQ(run.log.find("hero: crash"), std::string::npos) << run.log;
    EXPECT_EQ(modules["statusGame"], "play");
    EXPECT_FALSE(modules["useRocket"].get<bool>());
    EXPECT_FLOAT_EQ(modules["speedAddMoreUse"].get<float>(), 1.0f);
    EXPECT_NEAR(hero["position"][0].get<double>(), 0.0, 0.01);
    EXPECT_NEAR(hero["position"][1].get<double>(), 0.0, 0.2);
    EXPECT_EQ(hero["statusHero"], "run");
    EXPECT_EQ(hero["typeAniRun"], "runNormal");

    // The same seeded run stopped 5 s after the take: up at the flying height, the track twice as fast,
    // and coins collected, which can only be sky coins (the street carries none).
    const RunResult flying = Play(took + 5, track);
    EXPECT_DOUBLE_EQ(Moment(flying.log, "hero: takes jetpack at ([0-9.]+)"), took) << flying.log;
    ASSERT_TRUE(flying.state.is_object()) << flying.log;
    const json& up = flying.state["Modules"];
    EXPECT_EQ(up["statusGame"], "play");
    EXPECT_TRUE(up["useRocket"].get<bool>());
    EXPECT_FLOAT_EQ(up["speedAddMoreUse"].get<float>(), 2.0f);
    EXPECT_NEAR(flying.state["hero"]["position"][1].get<double>(), 26.2, 0.01);  // jumpRocketHeight
    EXPECT_GT(up["coinPlayer"].get<int>(), 0);
    EXPECT_GE(modules["coinPlayer"].get<int>(), up["coinPlayer"].get<int>());
}

TEST_F(ItemRuns, TheBonusRoadIsLaidRunToItsBoxAndLeftForTheStreet) {
    // An empty stock, so that the box's reward shows whole.
    Save({{"SaveKey", "0"}, {"SaveSkis", "0"}, {"SaveHeadStart", "0"}, {"SaveScoreBooster", "0"}});
    const std::string track = TrackWith("RunRoadBonus");
    const RunResult run = Play(45, track);
    const std::vector<std::string> steps = {"takes roadBonus",  "bonus road laid",          "drops onto the bonus road",
                                            "takes boxBonus",   "bonus road over \\(box\\)", "back from the bonus road"};
    std::vector<double> at;
    for (const std::string& step : steps) {
        at.push_back(Moment(run.log, "hero: " + step + " at ([0-9.]+)"));
        ASSERT_GT(at.back(), 0) << step << "\n" << run.log;
        if (at.size() > 1) {
            EXPECT_GE(at.back(), at[at.size() - 2]) << step;
        }
    }
    EXPECT_EQ(Count(run.log, "hero: takes roadBonus"), 1) << run.log;
    EXPECT_EQ(run.log.find("hero: crash"), std::string::npos) << run.log;

    // Back on an ordinary scene laid forward, running on the street at the run's pace.
    ASSERT_TRUE(run.state.is_object()) << run.log;
    const json& modules = run.state["Modules"];
    const json& row = run.state["track"];
    EXPECT_GE(run.state["gameTime"].get<double>() - at.back(), 5.0);
    EXPECT_EQ(modules["statusGame"], "play");
    EXPECT_FALSE(modules["useBonus"].get<bool>());
    EXPECT_TRUE(modules["allowUseHoverbike"].get<bool>());
    EXPECT_LT(modules["speedGame"].get<float>(), 1.0f);  // not the bonus ramp's 10.5
    EXPECT_NE(row["indexScenesNow"], 3);
    EXPECT_EQ(row["runFront"], 1);
    for (const json& piece : row["listShowTerrain"]) EXPECT_EQ(piece["code"], "RunPlain");
    EXPECT_NEAR(run.state["hero"]["position"][1].get<double>(), 0.0, 0.2);
    EXPECT_EQ(run.state["hero"]["statusHero"], "run");

    // The box grants one of its four rewards, whole (the stock was empty, the ceilings are 10 and 7).
    const std::map<std::string, int> rewards = {
        {"totalKey", 15}, {"totalSkis", 15}, {"totalHeadStart", 10}, {"totalScoreBooster", 7}};
    int granted = 0;
    for (const auto& [field, amount] : rewards) {
        const int value = modules[field].get<int>();
        EXPECT_TRUE(value == 0 || value == amount) << field << " " << value;
        granted += value == amount;
    }
    EXPECT_EQ(granted, 1);

    // The same seeded run stopped 2 s after the drop: the hero runs the bonus scene, laid forward now.
    const RunResult onRoad = Play(at[2] + 2, track);
    EXPECT_DOUBLE_EQ(Moment(onRoad.log, "hero: drops onto the bonus road at ([0-9.]+)"), at[2]) << onRoad.log;
    ASSERT_TRUE(onRoad.state.is_object()) << onRoad.log;
    EXPECT_EQ(onRoad.state["Modules"]["statusGame"], "play");
    EXPECT_TRUE(onRoad.state["Modules"]["useBonus"].get<bool>());
    EXPECT_EQ(onRoad.state["track"]["indexScenesNow"], 3);
    EXPECT_EQ(onRoad.state["track"]["runFront"], 1);
    // On the road: its segments dip by up to 3.2 under the hero before they come back up.
    const double y = onRoad.state["hero"]["position"][1].get<double>();
    EXPECT_GT(y, -3.3);
    EXPECT_LT(y, 0.2);
}

}  // namespace
