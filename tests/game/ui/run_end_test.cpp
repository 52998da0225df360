// The end of a run and the in-run dialogs through the real content: the save-me offer and its
// price, the buy-keys hand-over, the first-game bonus, the high-score page, the pause with its
// count-down, and the item timer panels.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/content/content_library.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/settings_store.h"
#include "engine/platform/window/frame_input.h"
#include "engine/scene/world.h"
#include "engine/ui/body_2d.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_rect.h"
#include "game/hero/hero_controller.h"
#include "game/hero/item_timer_panel.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "game/track/barrier_information.h"
#include "game/ui/message_buy_keys.h"
#include "game/ui/message_pause_game.h"
#include "game/ui/message_save_me.h"
#include "game/ui/page_high_score.h"
#include "game/ui/page_main_game.h"
#include "tests/support/boot_real_game.h"
#include "tests/support/game_statics.h"

using engine::Object;

namespace {

// Frames advance the game by this fixed step, so frame counts in the tests read as time:
// Frames(60) is about one second.
constexpr float kDt = 1.0f / 60;

// Each test boots its own world and then works largely through the Modules statics, which outlive
// a test. They are therefore reset before the boot and released again in TearDown.
class RunEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetGameStatics(store);
        engine::FrameInput() = {};
        std::string error;
        ASSERT_TRUE(test::BootRealGame(world, content, error)) << error;
        // The page is looked up after two frames of the booted scene. A failed ASSERT in SetUp
        // makes gtest skip the test body, though TearDown still runs.
        Frames(2);
        page = PageMainGame::OnMainCamera();
        ASSERT_NE(page, nullptr);
        Modules::gameGuide = "NO";  // runs with barriers, as after the first one
    }
    // gtest calls this before the fixture's members are destroyed, so the statics are released
    // while the world, content and store they may refer to still exist.
    void TearDown() override {
        test::ReleaseGameStatics();
        engine::FrameInput() = {};
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Frame(kDt);
            engine::FrameInput().BeginFrame();
        }
    }
    /// Frames until `done` (checked after each), at most `seconds` of unscaled time.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        // The division is truncated to whole frames: 0.5 s allows about 30. Because `done` is
        // tested after a frame, a condition that already holds still costs one.
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            Frames(1);
            if (done()) return true;
        }
        return false;
    }
    void StartRun() {
        page->ClickPlayGame(false);
        // ASSERT leaves just this helper when it fails; the calling test continues with its next
        // statement. The same goes for CrashUntilTheOffer.
        ASSERT_TRUE(RunUntil([] { return Modules::statusGame == StatusGame::play; }, 5)) << "the run did not start";
    }
    HeroController* Hero() { return PageMainGame::PlayingHero(); }
    MessageSaveMe* SaveMe() { return Modules::mesSaveMeBox->GetComponent<MessageSaveMe>(); }
    /// A crash in play, then frames until the save-me offer counts.
    void CrashUntilTheOffer() {
        ASSERT_EQ(Modules::statusGame, StatusGame::play);
        // Reporting the collision directly makes the crash independent of which barriers the track
        // happens to hold.
        Hero()->ColliderWithBarrier(TypeFalling::front);
        ASSERT_TRUE(RunUntil([this] { return SaveMe()->mesShow; }, 3)) << "no save-me offer";
    }
    // A missing label gives "?", so a comparison fails with readable text instead of dereferencing
    // null.
    static std::string Text(const engine::ComponentRef<engine::Label>& label) { return label ? label->text : "?"; }
    // A null reference counts as hidden, and so does an active object under an inactive parent.
    static bool Shown(const engine::ObjectRef& o) { return o && o->activeInHierarchy(); }

    // Members are destroyed in reverse order: content first, then the world, and the store last,
    // so the store outlives the world.
    engine::SettingsStore store;
    engine::World world;
    engine::ContentLibrary content{engine::DefaultContentFolder()};
    PageMainGame* page = nullptr;
};

TEST_F(RunEndTest, RevivalsCostOneTwoFourKeysAndAnOfferLeftToRunOutEndsTheRun) {
    // 7 is exactly 1 + 2 + 4: the balance goes 7, 6, 4, 0, which leaves nothing for the fourth
    // offer.
    Modules::totalKey = 7;
    // 1 marks the first-game bonus as already paid, so its dialog does not hold up the end of the
    // run.
    Modules::bonusFirst = 1;
    StartRun();
    for (int price : {1, 2, 4}) {
        SCOPED_TRACE(price);
        CrashUntilTheOffer();
        EXPECT_EQ(Text(SaveMe()->textKey), std::to_string(price));
        const int keys = Modules::totalKey;
        SaveMe()->ButtonSaveMeClick();
        EXPECT_EQ(Modules::totalKey, keys - price);
        // The stored text is compared right after the press, with no frame between, so the
        // purchase has to be saved within the click itself.
        EXPECT_EQ(SaveLoadData::LoadData("SaveKey", true), std::to_string(keys - price));
        EXPECT_EQ(Modules::statusGame, StatusGame::play);
        SaveMe()->ButtonSaveMeClick();  // a second press on the closing dialog buys nothing
        EXPECT_EQ(Modules::totalKey, keys - price);
        Frames(30);
    }
    // The fourth offer (8 keys, none left) is left alone: after its 3 s the run ends.
    CrashUntilTheOffer();
    EXPECT_EQ(Text(SaveMe()->textKey), "8");
    // A score of 0 cannot be a new best, and the 12 coins are a known amount to find added to the
    // total when the run ends.
    Modules::scorePlayer = 0;
    Modules::coinPlayer = 12;
    const int coins = Modules::totalCoin;
    // The two waits bracket the 3 s limit: the box must still be up after 2.9 s and gone by about
    // 3.4 s.
    Frames(static_cast<int>(2.9f / kDt));
    EXPECT_TRUE(Shown(Modules::mesSaveMeBox));
    EXPECT_TRUE(RunUntil([] { return !Shown(Modules::mesSaveMeBox); }, 0.5f));
    EXPECT_TRUE(Modules::showScorePlay || Modules::statusGame == StatusGame::menu);
    EXPECT_EQ(Modules::totalCoin, coins + 12);
    // No best score and no boxes: the achievement page (a stand-in for now) leads back to the menu,
    // and the next run's first revival costs 1 again.
    EXPECT_EQ(Modules::statusGame, StatusGame::menu);
    EXPECT_TRUE(Shown(Modules::containMainGame));
    Modules::totalKey = 1;
    StartRun();
    CrashUntilTheOffer();
    EXPECT_EQ(Text(SaveMe()->textKey), "1");
}

TEST_F(RunEndTest, TooFewKeysHandOverToTheBuyKeysDialogAndItsCancelEndsTheRun) {
    Modules::totalKey = 0;
    Modules::bonusFirst = 1;
    StartRun();
    CrashUntilTheOffer();
    // The first offer costs 1 key and there are 0, so the press takes nothing and opens the other
    // dialog instead of reviving the hero.
    SaveMe()->ButtonSaveMeClick();
    EXPECT_EQ(Modules::totalKey, 0);
    EXPECT_EQ(Modules::statusGame, StatusGame::over);
    ASSERT_TRUE(Shown(Modules::mesNotEnoughKey));
    // The label joins the translated phrase with the price of the offer just refused, here 1.
    EXPECT_EQ(Text(page->textNeedKeys), Modules::Text(AllLanguages::playKeyNeed) + " 1");
    Frames(static_cast<int>(4 / kDt));  // the save-me offer no longer counts down to an end
    EXPECT_EQ(Modules::statusGame, StatusGame::over);
    EXPECT_TRUE(Shown(Modules::mesNotEnoughKey));
    // The checks follow without a frame, so the cancel must hide the dialog and reach the menu
    // within this call.
    Modules::mesNotEnoughKey->GetComponent<MessageBuyKeys>()->ButtonCancel();
    EXPECT_FALSE(Shown(Modules::mesNotEnoughKey));
    EXPECT_EQ(Modules::statusGame, StatusGame::menu);
}

TEST_F(RunEndTest, ARevivalClearsTheTrackAroundTheHeroAndTheRunGoesOn) {
    Modules::totalKey = 1;
    Modules::bonusFirst = 1;
    StartRun();
    // Three seconds of running put the crash some way along the track rather than at its start.
    Frames(static_cast<int>(3 / kDt));
    CrashUntilTheOffer();
    SaveMe()->ButtonSaveMeClick();
    ASSERT_EQ(Modules::statusGame, StatusGame::play);
    EXPECT_EQ(Hero()->statusHero, StatusHero::run);
    // No barrier group that a revival may clear is left within its reach.
    auto* physics = world.GetSystem<engine::PhysicsWorld>();
    ASSERT_NE(physics, nullptr);
    // The reach grows with the running speed, so it is computed from the values in force at the
    // revival.
    const float radius = Modules::rangeReborn * Modules::speedGame;
    for (engine::Collider* c : physics->OverlapSphere(Modules::mainCharacter->transform().position(), radius)) {
        const auto* barrier = c->object().GetComponent<BarrierInformation>();
        // Colliders that are not barriers, barriers without a group and those marked neverDestroy
        // are left out, since a revival need not remove them.
        if (!barrier || !barrier->parentBarrier || barrier->neverDestroy) continue;
        EXPECT_FALSE(barrier->parentBarrier->activeInHierarchy()) << c->object().Path();
    }
    // Running straight on, the hero meets nothing for a while.
    Frames(static_cast<int>(2 / kDt));
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
}

TEST_F(RunEndTest, TheFirstRunToEndPaysTheFirstGameBonusOnceAndWaitsForItsDialog) {
    Modules::bonusFirst = 0;
    Modules::totalKey = 0;
    // Starting from one known code shows that the reward is appended and the existing entry kept.
    Modules::listSkisUnlock = {"001"};
    // The first pass must pay the bonus and the second must not, with the flag carried over
    // between them through the saved data.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const int coins = Modules::totalCoin;
        Modules::totalScore = 1e9f;  // no best score: no high-score page
        StartRun();
        // With no coins from the run itself, the whole change in the total is the bonus: 5000 in
        // the first pass, 0 in the second.
        Modules::coinPlayer = 0;
        CrashUntilTheOffer();
        // Clicking outside declines the offer at once, which spares the wait for its count-down.
        SaveMe()->PanelOutsideClick();
        if (run == 0) {
            EXPECT_EQ(Modules::totalCoin, coins + 5000);
            EXPECT_EQ(Modules::listSkisUnlock, (std::vector<std::string>{"001", Modules::codeSkisReward}));
            // Just the first character is compared, so the test does not depend on what the saved
            // value holds after the flag.
            EXPECT_EQ(SaveLoadData::LoadData("SaveBonusWinFirst", true).substr(0, 1), "1");
            ASSERT_TRUE(Shown(Modules::bonusFirstBox));
            EXPECT_EQ(Modules::statusGame, StatusGame::over);  // the end of the run waits
            Modules::bonusFirstBox->SendMessage("ButtonCloseBox");
            EXPECT_FALSE(Shown(Modules::bonusFirstBox));
        } else {
            EXPECT_EQ(Modules::totalCoin, coins);
            EXPECT_FALSE(Shown(Modules::bonusFirstBox));
        }
        EXPECT_EQ(Modules::statusGame, StatusGame::menu);
        // The next launch reads the bonus back from the store.
        Modules::bonusFirst = 0;
        Modules::LoadDataSave();
        EXPECT_EQ(Modules::bonusFirst, 1);
    }
}

TEST_F(RunEndTest, OnlyABetterScoreIsSavedAndCountedUpOnTheHighScorePage) {
    Modules::bonusFirst = 1;
    Modules::totalKey = 0;
    struct Case {
        float best, run;
        bool page;
    };
    // The first case is a tie: 500 against 500 is not better, so neither the page nor a save
    // follows.
    for (const Case& c : {Case{500, 500, false}, Case{500, 499, false}, Case{500, 731, true}}) {
        SCOPED_TRACE(c.run);
        Modules::totalScore = c.best;
        // Storing the old best first gives the later check a known value: "500" must survive a
        // worse run and become "731" after the better one.
        Modules::SaveScore();
        StartRun();
        CrashUntilTheOffer();
        // The score is set after the crash and the run ended with no frame between, so running on
        // cannot add to it.
        Modules::scorePlayer = c.run;
        SaveMe()->PanelOutsideClick();
        EXPECT_EQ(SaveLoadData::LoadData("SaveScore", true), std::to_string(static_cast<int>(c.page ? c.run : c.best)));
        EXPECT_EQ(Shown(Modules::containHighScore), c.page);
        if (!c.page) {
            EXPECT_EQ(Modules::statusGame, StatusGame::menu);
            continue;
        }
        EXPECT_FALSE(Shown(Modules::containMainGame));
        auto* highScore = Modules::containHighScore->FindChild("MainCamera")->GetComponent<PageHighScore>();
        ASSERT_NE(highScore, nullptr);
        // Half a second is enough for the counted number to reach its final value.
        Frames(30);
        EXPECT_EQ(Text(highScore->textHighScore), "731");
        EXPECT_EQ(Text(highScore->textTitleHighScore), Modules::Text(AllLanguages::otherNewHighScore));
        ASSERT_TRUE(highScore->myHero);  // the chosen hero walks in
        // The hero need not have arrived; being closer to the show point than the starting point
        // is proves that the walk has begun.
        const float gap = (highScore->myHero->transform().position() - highScore->pointShowHero).Length();
        EXPECT_LT(gap, (highScore->pointBeginHero - highScore->pointShowHero).Length());
        highScore->TapToContinue();
        EXPECT_FALSE(Shown(Modules::containHighScore));
        EXPECT_TRUE(Shown(Modules::containMainGame));
        EXPECT_EQ(Modules::statusGame, StatusGame::menu);
        highScore->TapToContinue();  // on a hidden page: nothing
        EXPECT_TRUE(Shown(Modules::containMainGame));
    }
}

TEST_F(RunEndTest, ThePauseStopsTheWorldWhileItsCountDownRunsOnRealTime) {
    StartRun();
    engine::Clock& clock = world.clock();
    page->ButtonPauseGameClick();
    ASSERT_EQ(clock.timeScale, 0);
    ASSERT_TRUE(Shown(page->mesPauseGame));
    page->ButtonPauseGameClick();  // no second pause over the first
    const double frozen = clock.time;
    const float heroZ = Modules::mainCharacter->transform().position().z;
    auto* pause = page->mesPauseGame->GetComponent<MessagePauseGame>();
    pause->ButtonCloseClick();
    pause->ButtonCloseClick();  // the count-down is already running
    ASSERT_TRUE(Shown(page->mesCountTime));
    // Returns the text of the first labelled child other than the fixed caption, or an empty
    // string, which fails the comparisons below.
    auto number = [&]() -> std::string {
        for (engine::Transform* t : page->mesCountTime->transform().children())
            if (auto* label = t->object().GetComponent<engine::Label>(); label && t->object().name() != "TextStartIn")
                return label->text;
        return "";
    };
    // Samples fall 0.5, 1.5, 2.5 and 3.5 s after the close, in the middle of each number's second,
    // so a frame more or less does not change the result.
    Frames(30);
    EXPECT_EQ(number(), "3");
    Frames(60);
    EXPECT_EQ(number(), "2");
    Frames(60);
    EXPECT_EQ(number(), "1");
    // Game time and the hero's position must be unchanged after 2.5 s of count-down, which
    // therefore cannot be driven by the scaled clock.
    EXPECT_EQ(clock.time, frozen);
    EXPECT_EQ(Modules::mainCharacter->transform().position().z, heroZ);
    EXPECT_EQ(clock.timeScale, 0);
    Frames(60);
    EXPECT_EQ(clock.timeScale, 1);
    EXPECT_FALSE(Shown(page->mesCountTime));
    EXPECT_FALSE(Shown(page->mesPauseGame));
    Frames(10);
    EXPECT_GT(clock.time, frozen);
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
}

TEST_F(RunEndTest, TimerPanelsTakeTheirColumnsSettleAndCloseInOrder) {
    StartRun();
    struct Case {
        int headStarts;
        std::vector<TypeItems> items;
        // Even slots lie in the left column and odd ones in the right, numbered upward. With head
        // starts left, the left column is avoided, giving 1 and 3 instead of 0 and 1.
        std::vector<int> slots;
    };
    const Case cases[] = {
        {2, {TypeItems::magnet, TypeItems::sneaker}, {1, 3}},
        {0, {TypeItems::magnet, TypeItems::sneaker, TypeItems::xpoint}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headStarts);
        Modules::totalHeadStart = c.headStarts;
        // With no score boosters, the head starts are what differs between the cases.
        Modules::totalScoreBooster = 0;
        for (TypeItems item : c.items) Hero()->RunFunctionItem(item, 0, false);
        for (size_t i = 0; i < c.items.size(); ++i) {
            PanelShowUseItem* p = PanelShowUseItem::Find(c.items[i]);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->numberSlot, c.slots[i]);
            EXPECT_EQ(p->object().parentObject(), Modules::containMesItems.get());
            const auto* rect = p->object().GetComponent<engine::UiRect>();
            ASSERT_NE(rect, nullptr);
            EXPECT_EQ(rect->anchoredPosition.x, c.slots[i] % 2 ? PanelShowUseItem::kRightX : PanelShowUseItem::kLeftX);
        }
        Frames(60);  // settled by 2D physics: a column stacks upward without overlaps
        for (PanelShowUseItem* a : PanelShowUseItem::All()) {
            for (PanelShowUseItem* b : PanelShowUseItem::All()) {
                // Pairs are compared within one column and from the lower slot to the higher,
                // which also skips a panel paired with itself.
                if (a->numberSlot % 2 != b->numberSlot % 2 || a->numberSlot >= b->numberSlot) continue;
                EXPECT_LE(a->object().GetComponent<engine::UiRect>()->anchoredPosition.y + 50,
                          b->object().GetComponent<engine::UiRect>()->anchoredPosition.y);
            }
        }
        // Removal starts a closing phase: three frames later Find still returns the panels, and
        // they are gone after a further 0.35 s.
        for (TypeItems item : c.items) PanelShowUseItem::RemoveAll(item);
        Frames(3);
        for (TypeItems item : c.items) EXPECT_TRUE(PanelShowUseItem::Find(item)->closing());
        EXPECT_TRUE(Modules::useMagnet);  // the item ends with the panel, 0.3 s after the close
        Frames(static_cast<int>(0.35f / kDt));
        for (TypeItems item : c.items) EXPECT_EQ(PanelShowUseItem::Find(item), nullptr);
        EXPECT_FALSE(Modules::useMagnet);
    }
    // Right column 1, 3, 5: when 1 goes, 3 and 5 drop to 1 and 3; the left column is untouched.
    Modules::totalHeadStart = 0;
    for (TypeItems item : {TypeItems::magnet, TypeItems::sneaker, TypeItems::xpoint})
        Hero()->RunFunctionItem(item, 0, false);
    // The first three panels took slots 0, 1 and 2. A head start now closes the left column to new
    // ones, so the hoverboard gets 3 and the jetpack 5.
    Modules::totalHeadStart = 1;
    Modules::totalSkis = 3;
    Hero()->UseSkis();
    Hero()->RunFunctionItem(TypeItems::jetpack, 0, false);
    ASSERT_NE(PanelShowUseItem::Find(TypeItems::hoverboard), nullptr);
    EXPECT_EQ(PanelShowUseItem::Find(TypeItems::hoverboard)->object().FindChild("Number")->GetComponent<engine::Label>()->text,
              "2");  // the boards left after this one
    ASSERT_EQ(PanelShowUseItem::Find(TypeItems::sneaker)->numberSlot, 1);
    ASSERT_EQ(PanelShowUseItem::Find(TypeItems::hoverboard)->numberSlot, 3);
    ASSERT_EQ(PanelShowUseItem::Find(TypeItems::jetpack)->numberSlot, 5);
    PanelShowUseItem::Find(TypeItems::sneaker)->RemovePanel(true);
    Frames(static_cast<int>(0.4f / kDt));
    EXPECT_EQ(PanelShowUseItem::Find(TypeItems::hoverboard)->numberSlot, 1);
    EXPECT_EQ(PanelShowUseItem::Find(TypeItems::jetpack)->numberSlot, 3);
    EXPECT_EQ(PanelShowUseItem::Find(TypeItems::magnet)->numberSlot, 0);
    EXPECT_EQ(PanelShowUseItem::Find(TypeItems::xpoint)->numberSlot, 2);
}

TEST(TimerPanelSlots, TheFirstFreeSlotOfTheColumnsInUse) {
    struct Case {
        std::vector<int> used;
        bool buttons;
        int slot;
    };
    // Without buttons the lowest free number wins, so {0, 1, 3} gives 2; with them just odd
    // numbers count, so {0, 2} gives 1 and {1, 3, 5} gives 7. The order of the used slots does not
    // matter.
    for (const Case& c : {Case{{}, true, 1}, Case{{}, false, 0}, Case{{1}, true, 3}, Case{{0, 1}, false, 2},
                          Case{{0, 2, 1}, false, 3}, Case{{3}, true, 1}, Case{{0, 2}, true, 1},
                          Case{{1, 3, 5}, true, 7}, Case{{0, 1, 3}, false, 2}})
        EXPECT_EQ(PanelShowUseItem::ChooseSlot(c.used, c.buttons), c.slot)
            << c.used.size() << " used, buttons " << c.buttons;
}

}  // namespace
