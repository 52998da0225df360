// Upgrading power-ups in the real shop: the price of each level, the cap, the level limit checked
// after the coins, the level bar and its one-second messages, and the longer power-up in a run.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/hero/item_timer_panel.h"
#include "game/shop/shop_items.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"
#include "tests/game/shop/shop_fixture.h"

namespace {

using test::ShopTest;

// Buys upgrade levels in the real shop and checks the price, level, bar, messages and the effect
// on a power-up's time in a run. An UpgradeCase ties a shop row to its buy button, the live level
// in Modules and the matching power-up; the tests set coins or the level through Modules, press
// the button and read the row again. A level raises both the next price, up to the cap, and the
// range of seconds the run's timer takes.
struct UpgradeCase {
    const char* row;
    const char* button;
    int* level;
    TypeItems item;  ///< the power-up in a run
};

std::vector<UpgradeCase> UpgradeCases() {
    // Rows and levels go by different names, such as RowJetpack with levelUpgradeRocket and
    // RowHoverbike with levelUpgradeCable, so the pairs need care when a row is added. Tests also
    // pick cases by position: 0 is the jetpack, 2 the magnet.
    return {{"RowJetpack", "ButBuyJetpack", &Modules::levelUpgradeRocket, TypeItems::jetpack},
            {"RowSneaker", "ButBuySuperSneaker", &Modules::levelUpgradePower, TypeItems::sneaker},
            {"RowMagnet", "ButBuyMagnet", &Modules::levelUpgradeMagnet, TypeItems::magnet},
            {"RowMultiplier", "ButBuyMultiplier", &Modules::levelUpgradeXPoint, TypeItems::xpoint},
            {"RowHoverbike", "ButBuyHoverbike", &Modules::levelUpgradeCable, TypeItems::hoverbike},
            {"RowHoverboardU", "ButBuyHoverboardU", &Modules::levelUpgradeSkis, TypeItems::hoverboard}};
}

class ShopUpgrades : public ShopTest {
protected:
    /// The shop on its upgrades tab.
    void OpenUpgrades(int coins) {
        OpenShop(coins);
        Press("/containShopItem/CanvasShop/ButTabUpgrades");
        Frames(1);
        ASSERT_TRUE(At("/containShopItem/CanvasShop/PanelUpgrades")->activeSelf());
        ASSERT_FALSE(At("/containShopItem/CanvasShop/PanelBuyItem")->activeSelf());
    }
    std::string Part(const UpgradeCase& c, const std::string& part) const {
        return UpgradeRow(c.row) + "/AllElements/" + part;
    }
    std::string Button(const UpgradeCase& c) const { return Part(c, c.button); }
    std::string Cost(const UpgradeCase& c) const { return Text(Button(c) + "/TextCost"); }
    float Fill(const UpgradeCase& c) const {
        return At(Part(c, "ProgressBox/Fill"))->GetComponent<engine::Image>()->fillAmount;
    }
};

TEST(UpgradePrice, DoublesFrom500AndStopsAtTheCap) {
    // The price is 500 doubled once per level, up to the cap: 500 * 2^9 = 256000 at level 9, and
    // level 10 would be 512000 but is held at 256000. A negative level counts as 0, and 40
    // doublings, far past what an int holds, must still give the cap.
    const std::pair<int, int> cases[] = {{0, 500},      {1, 1000},     {2, 2000},     {5, 16000},   {8, 128000},
                                         {9, 256000},   {10, 256000},  {-3, 500},     {40, 256000}};
    for (const auto& [level, price] : cases) EXPECT_EQ(ShopItems::UpgradePrice(level, 256000), price) << level;
    EXPECT_EQ(ShopItems::UpgradePrice(3, 1200), 1200);  // a lower cap in content holds too
}

TEST_F(ShopUpgrades, EachLevelCostsItsPriceUpToTenAndTheRelaunchKeepsIt) {
    // Level by level on one power-up, prices read from the row, then the others from level 0.
    const UpgradeCase jet = UpgradeCases()[0];
    OpenUpgrades(0);
    int spent = 0;
    for (int level = 0; level < 10; ++level) {
        SCOPED_TRACE(level);
        const int price = ShopItems::UpgradePrice(level, 256000);
        EXPECT_EQ(Cost(jet), std::to_string(price));
        EXPECT_FLOAT_EQ(Fill(jet), level / 10.0f);
        Modules::totalCoin = price;  // exactly the price
        Press(Button(jet));
        EXPECT_EQ(*jet.level, level + 1);
        EXPECT_EQ(Modules::totalCoin, 0);
        spent += price;
    }
    // The ten prices come to 511500 coins, 1023 times the first.
    EXPECT_EQ(spent, 500 + 1000 + 2000 + 4000 + 8000 + 16000 + 32000 + 64000 + 128000 + 256000);
    EXPECT_EQ(Cost(jet), "256000");  // level 10 shows the cap
    EXPECT_FLOAT_EQ(Fill(jet), 1.0f);
    for (const UpgradeCase& c : UpgradeCases()) {
        if (c.level == jet.level) continue;
        SCOPED_TRACE(c.row);
        EXPECT_EQ(Cost(c), "500");
        // 600 less the first price of 500 leaves 100 for each row, so 100 is also what the
        // relaunch must find after the last one.
        Modules::totalCoin = 600;
        Press(Button(c));
        EXPECT_EQ(*c.level, 1);
        EXPECT_EQ(Modules::totalCoin, 100);
        EXPECT_EQ(Cost(c), "1000");
    }

    Launch();
    EXPECT_EQ(Modules::levelUpgradeRocket, 10);
    for (const UpgradeCase& c : UpgradeCases()) {
        if (c.level != jet.level) {
            EXPECT_EQ(*c.level, 1) << c.row;
        }
    }
    EXPECT_EQ(Modules::totalCoin, 100);
}

TEST_F(ShopUpgrades, NoEleventhLevelAndTooFewCoinsAreToldBeforeTheLimit) {
    const UpgradeCase c = UpgradeCases()[2];
    struct Case {
        const char* name;
        int level, coins;
        const AllLanguages::Entry* message;
    };
    // At level 10 the label shows 256000, so 255999 is one coin short: being told of the coins
    // there proves that they are checked before the limit. Level 3 costs 4000, and 3999 is again
    // one short.
    const Case cases[] = {{"maxed, rich", 10, 1000000, &AllLanguages::shopMaxLevel},
                          {"maxed, poor", 10, 255999, &AllLanguages::shopNotEnough},
                          {"level 3, poor", 3, 3999, &AllLanguages::shopNotEnough}};
    OpenUpgrades(0);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        *c.level = k.level;
        Modules::totalCoin = k.coins;
        // The level was changed behind the row's back, so its label must be reloaded; the press
        // goes by the price shown there.
        At(UpgradeRow(c.row))->SendMessage("LoadDataNow");  // the row shows the level's price
        engine::Label* note = LabelAt(Part(c, "TextNote"));
        engine::Object* bar = At(Part(c, "ProgressBox"));
        ASSERT_FALSE(note->object().activeSelf());  // only messages show there
        Press(Button(c));
        EXPECT_EQ(*c.level, k.level);
        EXPECT_EQ(Modules::totalCoin, k.coins);
        EXPECT_TRUE(note->object().activeSelf());
        EXPECT_EQ(note->text, Modules::Text(*k.message));
        EXPECT_FALSE(bar->activeSelf());
        // A little over the message's one second; the next case also needs the note hidden again.
        Seconds(1.1f);
        EXPECT_FALSE(note->object().activeSelf());
        EXPECT_EQ(note->text, "");
        EXPECT_TRUE(bar->activeSelf());
    }
}

TEST_F(ShopUpgrades, ALevelBoughtAddsThreeSecondsToBothEndsOfThePowerUpInARun) {
    OpenUpgrades(0);
    for (const UpgradeCase& c : UpgradeCases()) {
        SCOPED_TRACE(c.row);
        ASSERT_EQ(*c.level, 0);
        const engine::Vec2 before = Modules::GetTimeItemUse(c.item);
        Modules::totalCoin = 500;
        Press(Button(c));
        ASSERT_EQ(*c.level, 1);
        // The run's timer takes its range when the power-up is taken.
        PanelShowUseItem::SetPanelShowItem(c.item, 0);
        PanelShowUseItem* timer = PanelShowUseItem::Find(c.item);
        ASSERT_NE(timer, nullptr);
        EXPECT_FLOAT_EQ(timer->timeUseItem.x, before.x + 3);
        EXPECT_FLOAT_EQ(timer->timeUseItem.y, before.y + 3);
        // Clears this power-up's timer, so that none is left over when the next row is tried.
        PanelShowUseItem::RemoveAll(c.item);
    }
}

}  // namespace
