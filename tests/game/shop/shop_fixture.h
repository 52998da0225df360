#pragma once
// The real game booted into its main scene on a test's own saved data, with the shop opened from
// the menu as a tap on its button does. Launch() starts the game afresh on the same saved data.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game/state/modules.h"
#include "tests/support/real_game_test.h"

namespace test {

constexpr const char* kShop = "/containShopItem";
constexpr const char* kItems = "/containShopItem/CanvasShop/PanelBuyItem/List/Content";
constexpr const char* kUpgrades = "/containShopItem/CanvasShop/PanelUpgrades/List/Content";
constexpr const char* kCoinLabel = "/containShopItem/CanvasShop/TopBar/Coins/TextCoin";

class ShopTest : public RealGameTest {
protected:
    void SetUp() override { Launch(); }

    /// Starts the game afresh on the same saved data and lets the menu set itself up.
    void Launch() {
        RealGameTest::Launch();
        if (HasFatalFailure()) return;
        Frames(2);  // the main scene's first ticks: the menu is set up
    }
    /// The shop from the menu, with `coins` to spend.
    void OpenShop(int coins) {
        Modules::totalCoin = coins;
        Press("/Canvas/Menu/ButShop");
        Frames(2);
        ASSERT_TRUE(At(kShop)->activeSelf());
    }

    /// A single-use row ("RowHeadStart") and its parts.
    static std::string Row(std::string_view row) { return std::string(kItems) + "/" + std::string(row); }
    static std::string UpgradeRow(std::string_view row) { return std::string(kUpgrades) + "/" + std::string(row); }
};

}  // namespace test
