// Headless runs of the game executable on the real content with the first-run guide already done:
// the hero keeps to the middle lane until it runs into a barrier, the save-me step follows after the
// crash kind's delay, and without a save-me dialog the run ends with its coins saved and the menu back.
// The hero's log lines ("hero: ...") give the moments.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "engine/platform/settings_store.h"
#include "game/state/save_load_data.h"

namespace fs = std::filesystem;

namespace {

std::string RunGame(const std::string& args) {
    const std::string cmd = std::string(TRAMBOLT_BINARY) + " " + args + " 2>&1";
    std::string out;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) out.append(buf.data(), n);
    pclose(pipe);
    return out;
}

class ItemRuns : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("trambolt-items-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        // A player who has done the guide: saved values are checked with the device's key.
        const std::string device = "itemrunsdevice000000000000000000";
        std::ofstream(dir / "data" / "device-id") << device;
        engine::SettingsStore store;
        store.Open(dir / "data" / "settings.store");
        SaveLoadData::UseStore(&store);
        SaveLoadData::khoaBiMat = device.substr(0, 5);
        SaveLoadData::SaveData("SaveGameGuide", "NO", true);
        SaveLoadData::UseStore(nullptr);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(ItemRuns, ACrashIntoABarrierCallsTheSaveMeStepAfterItsDelayAndEndsTheRun) {
    const std::string script = std::string(TRAMBOLT_SOURCE_DIR) + "/tests/game/hero/item_runs.script";
    const fs::path stateFile = dir / "state.json";
    const std::string log = RunGame("--headless --seconds 30 --seed 3 --start-run --script " + script +
                                    " --data-dir " + (dir / "data").string() + " --state-json " + stateFile.string());
    std::smatch crash, saveMe, over;
    ASSERT_TRUE(std::regex_search(log, crash, std::regex("hero: crash ([a-zA-Z]+) at ([0-9.]+)"))) << log;
    ASSERT_TRUE(std::regex_search(log, saveMe, std::regex("hero: save-me step at ([0-9.]+)"))) << log;
    const std::map<std::string, double> delays = {
        {"front", 1.0}, {"back", 1.0}, {"backScene", 2.0}, {"policeCatch", 3.0}};
    ASSERT_TRUE(delays.count(crash[1].str())) << crash[1].str();
    EXPECT_NEAR(std::stod(saveMe[1].str()) - std::stod(crash[2].str()), delays.at(crash[1].str()), 0.05);

    // No save-me dialog answers yet: the run ends, its coins are kept and the menu comes back.
    ASSERT_TRUE(std::regex_search(log, over, std::regex("run over: ([0-9]+) coins"))) << log;
    EXPECT_NE(log.find("statusGame=menu"), std::string::npos) << log;
    std::ifstream in(stateFile);
    const nlohmann::json state = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["Modules"]["totalCoin"].get<int>(), std::stoi(over[1].str()));
    EXPECT_EQ(state["Modules"]["statusGame"], "menu");
}

}  // namespace
