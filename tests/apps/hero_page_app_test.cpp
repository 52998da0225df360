// The hero chooser in the real executable, driven by a script through what it shows: the menu's
// hero button opens it, a row is chosen, bought or selected with its button, and the page's play
// button goes straight into a run with that hero. The state dump at the end shows the hero in use
// and the run going.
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

// Coins in hand and the guide done, as a player who has saved up for a hero.
void SeedCoins(const fs::path& data, int coins) {
    test::WithSavedProgress(data, [&](engine::SettingsStore&) {
        Modules::totalCoin = coins;
        Modules::SaveCoin();
        Modules::gameGuide = "NO";
        Modules::SaveGameGuide();
    });
}

struct HeroCase {
    const char* code;  ///< the hero chosen on the page
    int coins;         ///< coins before; what is left after buying it
    int coinsAfter;
};

class HeroPageApp : public ::testing::TestWithParam<HeroCase> {
protected:
    test::TempFolder dir;
};

TEST_P(HeroPageApp, TheChosenHeroIsTheOneThatRuns) {
    const HeroCase& c = GetParam();
    SeedCoins(dir / "data", c.coins);
    const std::string row = std::string("RowHero") + c.code;
    test::WriteText(dir / "input.script", "0 wait-for ButHero\n"
                                          "0 click ButHero\n"
                                          "0 wait-for " + row + "\n"
                                          "0 click " + row + "\n"
                                          "0 click ButBuyHero\n"
                                          "0.5 click ButPlayHero\n");
    const test::RunResult r = test::RunGame("--headless --quiet --seed 5 --seconds 10 --data-dir " +
                                            (dir / "data").string() + " --script " + (dir / "input.script").string() +
                                            " --state-json " + (dir / "state.json").string());
    ASSERT_EQ(r.status, 0) << r.output;
    const json state = test::ReadJson(dir / "state.json");
    EXPECT_EQ(state["Modules"]["codeHeroUse"], c.code);
    EXPECT_NE(std::ranges::find(state["Modules"]["listHeroUnlock"], c.code), state["Modules"]["listHeroUnlock"].end());
    EXPECT_EQ(state["Modules"]["totalCoin"], c.coinsAfter);
    EXPECT_EQ(state["Modules"]["statusGame"], "play");
    EXPECT_EQ(state["ui"]["page"], "containMainGame");
    EXPECT_EQ(state["hero"]["idHero"], c.code);
    EXPECT_EQ(state["hero"]["statusHero"], "run");
}

// The first hero is owned from the start and selected free; "003" is bought with its 10000 coins.
INSTANTIATE_TEST_SUITE_P(Heroes, HeroPageApp, ::testing::Values(HeroCase{"001", 0, 0}, HeroCase{"003", 12500, 2500}),
                         [](const auto& info) { return std::string("Hero") + info.param.code; });

}  // namespace
