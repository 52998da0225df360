// The shop in the real executable, driven by a script through the buttons it shows: purchases that
// the next launch still has, and purchases cut short by killing the process at any moment, which
// must never leave the coins spent without the item or the item without its coins.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>

#include "engine/platform/data_folder.h"
#include "engine/platform/device.h"
#include "engine/platform/settings_store.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "tests/support/files.h"
#include "tests/support/json_file.h"
#include "tests/support/run_game.h"
#include "tests/support/run_setup.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Totals {
    int coins = 0, skis = 0, headStarts = 0, boosters = 0, magnet = 0;
    std::string loadWarning;
};

/// Opens the data folder's store as the game does at start, changes it with `change` when given,
/// and reads back what a launch would start with.
template <class Change>
Totals WithStore(const fs::path& data, Change change) {
    Totals t;
    test::WithSavedProgress(data, [&](engine::SettingsStore& store) {
        change();
        t = {Modules::totalCoin,        Modules::totalSkis,         Modules::totalHeadStart,
             Modules::totalScoreBooster, Modules::levelUpgradeMagnet, store.LoadWarning()};
    });
    return t;
}

Totals Saved(const fs::path& data) {
    return WithStore(data, [] {});
}

/// A player past the guide with `coins` and nothing in stock.
void Seed(const fs::path& data, int coins) {
    WithStore(data, [coins] {
        Modules::gameGuide = "NO";
        Modules::SaveGameGuide();
        Modules::totalCoin = coins;
        Modules::SaveCoin();
        for (int* stock : {&Modules::totalSkis, &Modules::totalHeadStart, &Modules::totalScoreBooster}) *stock = 0;
        Modules::SaveSkis();
        Modules::SaveHeadStart();
        Modules::SaveScoreBooster();
    });
}

/// The price the shop's content shows on the buy button named `button`.
int ContentPrice(const std::string& button) {
    const json shop = test::ReadJson(fs::path(TRAMBOLT_SOURCE_DIR) / "content" / "templates" / "ui_shop.json");
    std::function<int(const json&)> find = [&](const json& o) -> int {
        if (o.value("name", "") == button)
            for (const json& child : o["children"])
                if (child["name"] == "TextCost") return std::stoi(child["components"][1]["text"].get<std::string>());
        if (o.contains("children"))
            for (const json& child : o["children"])
                if (int p = find(child)) return p;
        return 0;
    };
    for (const json& t : shop["templates"])
        if (int p = find(t)) return p;
    return 0;
}

class ShopApp : public ::testing::Test {
protected:
    std::string Args(const std::string& script, double seconds) {
        test::WriteText(dir / "input.script", script);
        return "--headless --quiet --seed 5 --seconds " + std::to_string(seconds) + " --data-dir " + data.string() +
               " --script " + (dir / "input.script").string() + " --state-json " + (dir / "state.json").string();
    }
    test::TempFolder dir;
    const fs::path data = dir / "data";
};

TEST_F(ShopApp, AHeadStartAndAnUpgradeLevelBoughtWithTheMouseAreThereAtTheNextLaunch) {
    const int headStart = ContentPrice("ButBuyHeadStart");
    ASSERT_GT(headStart, 0);
    Seed(data, 10000);
    const test::RunResult buy = test::RunGame(Args(
        "0 wait-for ButShop\n"
        "0 click ButShop\n"
        "0 wait-for ButBuyHeadStart\n"
        "0 click ButBuyHeadStart\n"
        "0 click ButTabUpgrades\n"
        "0 wait-for ButBuyMagnet\n"
        "0 click ButBuyMagnet     # level 1: 500 coins\n"
        "0 click ButShopHome\n",
        6));
    ASSERT_EQ(buy.status, 0) << buy.output;
    const json first = test::ReadJson(dir / "state.json");
    EXPECT_EQ(first["ui"]["page"], "containMainGame");

    const test::RunResult again = test::RunGame(Args("", 1));
    ASSERT_EQ(again.status, 0) << again.output;
    const json state = test::ReadJson(dir / "state.json");
    EXPECT_EQ(state["Modules"]["totalHeadStart"], 1);
    EXPECT_EQ(state["Modules"]["levelUpgradeMagnet"], 1);
    EXPECT_EQ(state["Modules"]["totalCoin"], 10000 - headStart - 500);
}

TEST_F(ShopApp, AKillAtAnyMomentOfThePurchasesNeverSplitsTheCoinsFromTheItem) {
    const int skis = ContentPrice("ButBuyHoverboard"), headStart = ContentPrice("ButBuyHeadStart"),
              booster = ContentPrice("ButBuyScoreBooster");
    ASSERT_GT(skis * headStart * booster, 0);
    constexpr int kCoins = 1000000;
    Seed(data, kCoins);
    // Mostly hoverboards (their stock goes far), with head starts and boosters between them until
    // those are full: a click every 3 frames from about when the shop is up (a click due before it
    // waits for it), so that a kill lands among them.
    std::string script = "0 wait-for ButShop\n0 click ButShop\n0 wait-for ButBuyHoverboard\n";
    for (int i = 0; i < 300; ++i) {
        const char* button = i % 7 == 3 ? "ButBuyHeadStart" : i % 7 == 5 ? "ButBuyScoreBooster" : "ButBuyHoverboard";
        script += std::to_string(4.0 + 0.05 * i) + " click " + button + "\n";
    }
    const std::string args = Args(script, 30);

    std::mt19937 random(12345);
    int purchases = 0, launches = 0;
    while (purchases < 200 && launches < 60) {
        ++launches;
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            execl("/bin/sh", "sh", "-c", ("exec " + std::string(TRAMBOLT_BINARY) + " " + args + " >/dev/null 2>&1").c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        // The shop is up after about a second and a half, and each purchase waits for its synced
        // write: the kill falls mostly among the purchases, often inside a write, sometimes before.
        std::uniform_int_distribution<int> ms(1000, 3000);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms(random)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);

        const Totals t = Saved(data);
        SCOPED_TRACE(testing::Message() << "launch " << launches << ": " << t.coins << " coins, " << t.skis
                                        << " hoverboards, " << t.headStarts << " head starts, " << t.boosters
                                        << " boosters");
        EXPECT_EQ(t.coins + skis * t.skis + headStart * t.headStarts + booster * t.boosters, kCoins);
        EXPECT_LE(t.headStarts, 10);
        EXPECT_LE(t.boosters, 7);
        purchases = t.skis + t.headStarts + t.boosters;
        if (HasFailure()) break;
    }
    EXPECT_GE(purchases, 200) << "in " << launches << " launches";

    // And the game starts on what is left, with the same totals.
    const test::RunResult after = test::RunGame(Args("", 1));
    ASSERT_EQ(after.status, 0) << after.output;
    const json state = test::ReadJson(dir / "state.json");
    EXPECT_EQ(state["Modules"]["totalSkis"], Saved(data).skis);
    EXPECT_EQ(state["Modules"]["totalCoin"], Saved(data).coins);
}

}  // namespace
