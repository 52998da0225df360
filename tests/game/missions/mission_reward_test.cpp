// What a completed mission or challenge pays, and the panel that shows it.
#include <gtest/gtest.h>

#include "engine/ui/label.h"
#include "game/state/modules.h"
#include "tests/game/state/state_test_support.h"

namespace {

using RewardTest = StateTest;

// Coins go to the nearest hundred with halves to the even one: 250 is 2.5 hundreds and pays 200,
// 350 is 3.5 and pays 400, 260 pays 300. An amount of 40 is raised to the minimum of 100.
TEST_F(RewardTest, CoinsAreAtLeastAHundredInWholeHundredsAndItemsStopAtTheirCeilings) {
    struct Case {
        int kind, amount;
        int coins, keys, hoverboards, headStarts, boosters;
    };
    Modules::LoadDataSave();
    // Start: 1000 coins, 3 keys, 9990 hoverboards, 9 head starts, 6 boosters.
    const Case cases[] = {
        {0, 40, 1100, 3, 9990, 9, 6},  {0, 250, 1200, 3, 9990, 9, 6}, {0, 260, 1300, 3, 9990, 9, 6},
        {0, 350, 1400, 3, 9990, 9, 6}, {1, 4, 1000, 7, 9990, 9, 6},   {2, 20, 1000, 3, 9999, 9, 6},
        {3, 5, 1000, 3, 9990, 10, 6},  {4, 5, 1000, 3, 9990, 9, 7},   {7, 5, 1000, 3, 9990, 9, 6},
    };
    // Every case starts from the same five totals, so a change in a column the kind should not
    // touch is caught too. Hoverboards stop at 9999, head starts at 10 and boosters at 7, while
    // kind 7 changes nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " amount " + std::to_string(c.amount));
        Modules::totalCoin = 1000;
        Modules::totalKey = 3;
        Modules::totalSkis = 9990;
        Modules::totalHeadStart = 9;
        Modules::totalScoreBooster = 6;
        Modules::BonusMissionsChallenge(c.kind, "", c.amount);
        EXPECT_EQ(Modules::totalCoin, c.coins);
        EXPECT_EQ(Modules::totalKey, c.keys);
        EXPECT_EQ(Modules::totalSkis, c.hoverboards);
        EXPECT_EQ(Modules::totalHeadStart, c.headStarts);
        EXPECT_EQ(Modules::totalScoreBooster, c.boosters);
    }
    Modules::totalCoin = 1000;
    Modules::BonusMissionsChallenge(0, "", 250);
    Relaunch();  // paid and saved at once
    EXPECT_EQ(Modules::totalCoin, 1200);
    // The 7 was saved by the kind 4 case. The later assignments of 6 changed only memory, and the
    // coin payment did not write them out.
    EXPECT_EQ(Modules::totalScoreBooster, 7);
}

TEST_F(RewardTest, ThePanelShowsTheGrantedAmountAndHidesAnEmptyTitle) {
    engine::Object* panel = world.CreateObject("PanelBonus");
    world.CreateObject("Background", &panel->transform());
    engine::Object* content = world.CreateObject("Content", &panel->transform());
    world.CreateObject("Icon", &content->transform());
    auto* amount = world.CreateObject("Amount", &content->transform())->AddComponent<engine::Label>();
    engine::Object* title = world.CreateObject("Title", &content->transform());
    title->AddComponent<engine::Label>();
    // The panel starts hidden, so finding it active proves that the payment opened it.
    panel->SetActive(false);
    Modules::panelBonus = engine::ObjectRef(panel);

    Modules::BonusMissionsChallenge(0, "", 250);
    EXPECT_TRUE(panel->activeSelf());
    // The label shows the 200 actually paid, not the 250 asked for.
    EXPECT_EQ(amount->text, "x200");
    EXPECT_FALSE(title->activeSelf());
    Modules::BonusMissionsChallenge(1, "BONUS", 3);
    EXPECT_EQ(amount->text, "x3");
    EXPECT_TRUE(title->activeSelf());
}

}  // namespace
