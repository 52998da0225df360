// Items the hero takes, on the real hero and physics: timer lengths from the upgrade levels, the score
// multiplier, the magnet pulling coins, the flights coming down only when their timer ends, the balloon's
// scene change, the bonus road in and out, and the mission and challenge counting.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "engine/scene/registry.h"
#include "engine/ui/image.h"
#include "game/game_components.h"
#include "game/hero/check_use_skis.h"
#include "game/hero/magnet_controller.h"
#include "game/hero/move_to_magnet.h"
#include "game/track/item_information.h"
#include "engine/ui/label.h"
#include "game/hero/item_timer_panel.h"
#include "game/hero/run_news.h"
#include "game/ui/run_end.h"
#include "tests/game/hero/hero_fixture.h"

namespace hero_test {
namespace {

using T = TypeAniRun;

// Tests start an item either through RunFunctionItem or by placing a real trigger at the hero,
// step the world with Frames or RunUntil, and then read the result from the static fields of
// Modules and from the item's timer panel. Because Modules is shared static state, each test sets
// the totals, levels and flags it depends on before it acts.
class HeroItems : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        RegisterGameComponents(ComponentRegistry::Global());  // worn models are copies of content objects
        Modules::mainCharacter = ObjectRef(heroObject);
        // The multiplier and coin tests read these two labels back through LabelText.
        Modules::textXPointPlay = ObjectRef(LabelObject("TextXPointPlay"));
        Modules::textCoinPlay = ObjectRef(LabelObject("TextCoinPlay"));
    }
    /// An item of the track: a trigger with item data and its visuals as first child.
    Object* Item(TypeItems kind, Vec3 at) {
        Object* o = world.CreateObject("Item");
        o->transform().SetPosition(at);
        auto* info = o->AddComponent<ItemInformation>();
        info->typeItem = kind;
        info->startNow = true;
        o->AddComponent<BoxCollider>()->isTrigger = true;
        world.CreateObject("Mesh", &o->transform());
        return o;
    }
    // A panel counts its length in fixed steps, so the count times the step gives seconds: with a
    // step of 0.02 s, 500 steps would read as 10 s. Without a panel the result is -1, which fails
    // the lower bound of a range check instead of passing as a short timer.
    float PanelSeconds(TypeItems kind) {
        PanelShowUseItem* p = PanelShowUseItem::Find(kind);
        return p ? static_cast<float>(p->totalTime) * world.clock().fixedDeltaTime : -1;
    }
    Object* LabelObject(const char* name) {
        Object* o = world.CreateObject(name);
        o->AddComponent<engine::Label>();
        return o;
    }
    /// Ends the item's panels as the hero does: they close at the next step and go 0.3 s later.
    void EndPanels(TypeItems kind) {
        PanelShowUseItem::RemoveAll(kind);
        // Waiting 0.4 s covers the closing step and the 0.3 s after it, so callers can expect the
        // panel to be gone on return. The cast drops less than one frame.
        Frames(static_cast<int>(0.4f / kFrame));
    }
    // The reference must hold a living object with a Label; neither is checked here.
    static std::string LabelText(const engine::ObjectRef& o) { return o->GetComponent<engine::Label>()->text; }
};

// The length is a random draw, so each row takes the item twenty times and checks every draw
// against both ends of the range. The two hoverboard rows show the whole range moving with the
// level: ten levels take 10 to 12 s up to 40 to 42 s.
TEST_F(HeroItems, TimersDrawWholeSecondsFromTheItemsRangeAndUpgradeLevel) {
    struct Case {
        TypeItems kind;
        // Points at the static upgrade level, so the loop can set the right one before the first
        // draw of the row.
        int* level;
        int value;
        float min, max;
    };
    const Case cases[] = {{TypeItems::hoverboard, &Modules::levelUpgradeSkis, 0, 10, 12},
                          {TypeItems::hoverboard, &Modules::levelUpgradeSkis, 10, 40, 42},
                          {TypeItems::magnet, &Modules::levelUpgradeMagnet, 2, 11, 16},
                          {TypeItems::hoverbike, &Modules::levelUpgradeCable, 0, 5, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " level " << c.value);
        *c.level = c.value;
        for (int draw = 0; draw < 20; ++draw) {
            PanelShowUseItem::SetPanelShowItem(c.kind, 0);  // a second take restarts the one panel
            const float s = PanelSeconds(c.kind);
            EXPECT_GE(s, c.min);
            EXPECT_LE(s, c.max);
            // Steps times the step length is a float product, so a whole second is only met within
            // a small tolerance.
            EXPECT_NEAR(s, std::round(s), 1e-3);
        }
        EndPanels(c.kind);
        EXPECT_EQ(PanelShowUseItem::Find(c.kind), nullptr);
    }
}

TEST_F(HeroItems, TheHoverboardTimerEndsTheRideAndShoesStandStillDuringAFlight) {
    Object* container = world.CreateObject("ContainMesItems");
    Modules::containMesItems = ObjectRef(container);
    hero->UseSkis();
    ASSERT_TRUE(Modules::useSkis);
    const float length = PanelSeconds(TypeItems::hoverboard);
    Frames(static_cast<int>(length * 0.5f / kFrame));
    ASSERT_EQ(container->transform().childCount(), 1u);  // the panel, its bar half empty
    const auto* bar = container->transform().GetChild(0)->object().FindChild("RunTime")->GetComponent<Image>();
    // A tolerance of 0.02 of the bar is 0.2 s on a 10 s ride, enough to absorb the rounding to
    // whole frames.
    EXPECT_NEAR(bar->fillAmount, 0.5f, 0.02f);
    Frames(static_cast<int>((length * 0.5f - 0.2f) / kFrame));
    EXPECT_TRUE(Modules::useSkis);
    Frames(static_cast<int>(0.6f / kFrame));  // the panel closes at the end and goes 0.3 s later
    EXPECT_FALSE(Modules::useSkis);
    EXPECT_EQ(hero->typeAniRun, T::runNormal);
    Frames(1);
    EXPECT_EQ(container->transform().childCount(), 0u);

    hero->RunFunctionItem(TypeItems::sneaker, 0, false);
    // The remaining steps are noted before the flag goes up; after 30 frames the count must be
    // exactly the same, not merely close.
    const int shoeSteps = PanelShowUseItem::Find(TypeItems::sneaker)->runTimeCool;
    Modules::useJumper = true;  // a flight holds the other timers
    Frames(30);
    EXPECT_EQ(PanelShowUseItem::Find(TypeItems::sneaker)->runTimeCool, shoeSteps);
}

// Two conditions decide whether the back board shows, and the steps vary them in turn: two in
// stock and none ridden shows it, riding hides it although one is left, the end of the ride brings
// it back, and an empty stock hides it again with no ride going on.
TEST_F(HeroItems, TheBoardOnTheBackShowsWhileNoneIsRiddenAndTheStockHoldsOne) {
    // The bone carries the same name that Wearable gets below, which is how the ridden board comes
    // to hang on it.
    Object* bone = world.CreateObject(hero->codeBody, &heroObject->transform());
    Object* back = world.CreateObject("SkisBack", &heroObject->transform());
    back->SetActive(false);
    auto* check = heroObject->AddComponent<CheckUseSkis>();
    check->boneControllSkis = ObjectRef(bone);
    check->meshShowSkis = ObjectRef(back);
    Object* board = world.CreateObject("Board");
    board->SetActive(false);
    Wearable(board, hero->codeBody);
    hero->mySkis = ObjectRef(board);
    Modules::totalSkis = 2;
    Frames(2);
    EXPECT_TRUE(back->activeSelf());
    hero->UseSkis();  // the ridden board hangs on the bone
    ASSERT_NE(bone->FindChild("Skis"), nullptr);
    Frames(2);
    EXPECT_FALSE(back->activeSelf());
    // Taking the panel off ends the ride itself, so no separate call is needed to put the board
    // away.
    EndPanels(TypeItems::hoverboard);
    EXPECT_TRUE(back->activeSelf());  // one board left in stock
    Modules::totalSkis = 0;
    Frames(2);
    EXPECT_FALSE(back->activeSelf());
}

// The item remembers the amount it added and subtracts that at its end. In the second part x2
// becomes x4, so it added 2; a booster bought meanwhile makes x5, and the end gives 5 - 2 = 3.
// Halving instead would lose part of the bought booster.
TEST_F(HeroItems, TheScoreMultiplierDoublesAndGivesBackOnlyWhatItAdded) {
    hero->RunFunctionItem(TypeItems::xpoint, 0, false);
    EXPECT_EQ(Modules::xPointPlayer, 2);
    // The number itself is checked straight after the take, the label only after this wait.
    Frames(static_cast<int>(0.35f / kFrame));
    EXPECT_EQ(LabelText(Modules::textXPointPlay), "x2");
    EndPanels(TypeItems::xpoint);
    EXPECT_EQ(Modules::xPointPlayer, 1);

    hero->RunFunctionItem(TypeItems::scoreBooster, 0, true);  // bought: x2
    hero->RunFunctionItem(TypeItems::xpoint, 0, false);       // doubled: x4
    EXPECT_EQ(Modules::xPointPlayer, 4);
    hero->RunFunctionItem(TypeItems::scoreBooster, 0, true);  // bought during the item: x5
    EXPECT_EQ(Modules::xPointPlayer, 5);
    EndPanels(TypeItems::xpoint);
    EXPECT_EQ(Modules::xPointPlayer, 3);
    EXPECT_EQ(LabelText(Modules::textXPointPlay), "x3");

    // Stock items stop at their ceilings.
    Modules::totalScoreBooster = Modules::maxScorebooster;
    Modules::totalHeadStart = Modules::maxHeadstart;
    // With false as the last argument a booster goes into the stock; with true, as above, it
    // raises the multiplier at once.
    hero->RunFunctionItem(TypeItems::scoreBooster, 0, false);
    hero->RunFunctionItem(TypeItems::headStart, 0, false);
    EXPECT_EQ(Modules::totalScoreBooster, Modules::maxScorebooster);
    EXPECT_EQ(Modules::totalHeadStart, Modules::maxHeadstart);
}

// No frame runs between the take and the read, so the save has to happen inside RunFunctionItem.
// Each total starts at 1, which makes the expected stored text "2" for every row.
TEST_F(HeroItems, KeysAndStockTakenOnTheTrackAreSavedAtOnce) {
    struct Case {
        TypeItems kind;
        int* total;
        const char* key;
    };
    const Case cases[] = {{TypeItems::key, &Modules::totalKey, "SaveKey"},
                          {TypeItems::hoverboard, &Modules::totalSkis, "SaveSkis"},
                          {TypeItems::headStart, &Modules::totalHeadStart, "SaveHeadStart"},
                          {TypeItems::scoreBooster, &Modules::totalScoreBooster, "SaveScoreBooster"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        *c.total = 1;
        hero->RunFunctionItem(c.kind, 0, false);
        EXPECT_EQ(*c.total, 2);
        EXPECT_EQ(SaveLoadData::LoadData(c.key, true), "2");
    }
}

// Elsewhere in these tests removing a panel ends its item, as EndPanels does with the magnet. A
// crash must take the panels down without that step, which is why the flag and the magnet pose are
// still expected afterwards.
TEST_F(HeroItems, ACrashTakesThePanelsOffWithoutEndingTheItemsAndTheRevivedHeroJumpsNormally) {
    hero->RunFunctionItem(TypeItems::magnet, 0, false);
    // Only the panel is put up; no flight is started, so the hero stays on the ground for the
    // crash.
    PanelShowUseItem::SetPanelShowItem(TypeItems::hoverbike, 5);  // a flight's panel still up at the crash
    hero->ColliderWithBarrier(TypeFalling::front);
    Frames(2);
    EXPECT_EQ(PanelShowUseItem::Find(TypeItems::magnet), nullptr);
    EXPECT_EQ(PanelShowUseItem::Find(TypeItems::hoverbike), nullptr);
    EXPECT_TRUE(Modules::useMagnet);  // left for the revival or the next run to reset
    EXPECT_EQ(hero->typeAniRun, T::runMagnet);

    Modules::totalKey = 1;
    ASSERT_TRUE(RunEnd::HandleReborn());
    Frames(30);
    hero->MoveUp(false);
    // The jump must be seen to have started first. Otherwise the wait below would be met at once
    // by a hero who never left the ground.
    ASSERT_FALSE(hero->doneJumpHero);
    EXPECT_TRUE(RunUntil([&] { return hero->doneJumpHero && Position().y < 0.05f; }, 3));
}

TEST_F(HeroItems, ACrashWhileTheCameraLooksAtAGateDestroysTheGate) {
    Object* gate = Item(TypeItems::nextGate, {0, 1, 0});
    Object* look = world.CreateObject("LookAt", &gate->transform());
    gate->GetComponent<ItemInformation>()->pointFllow = ObjectRef(look);
    // The gate sits right at the hero, so its trigger fires within a few frames and hands the gate
    // over as the camera's target.
    ASSERT_TRUE(RunUntil([&] { return hero->itemCamera.get() == gate; }, 0.5f));
    // An ObjectRef reads as null once its object is destroyed, while the raw gate pointer would
    // dangle and could not be tested.
    const ObjectRef taken(gate);
    hero->ColliderWithBarrier(TypeFalling::front);
    Frames(1);
    EXPECT_EQ(hero->itemCamera.get(), nullptr);
    EXPECT_EQ(taken.get(), nullptr);
}

// Covers the whole life of a worn magnet: taken twice, pulling a distant coin, competing with the
// hero's own trigger for a near one, and finally removed with its model, flag and running pose.
TEST_F(HeroItems, TheWornMagnetPullsCoinsAndCoinsAreCountedOnce) {
    Object* model = world.CreateObject("MagnetModel");
    model->AddComponent<MagnetController>()->typeMagnet = TypeMagnet::magnet;
    model->SetActive(false);
    Object* hand = Wearable(model, "ForearmR");
    Modules::itemMagnet = ObjectRef(model);
    hero->RunFunctionItem(TypeItems::magnet, 0, false);
    hero->RunFunctionItem(TypeItems::magnet, 0, false);  // restarts the timer, one model only
    int magnets = 0;
    // The comparison yields 0 or 1, so the sum counts the worn copies on this bone. A second take
    // that added another copy would make it 2.
    for (Transform* t : hand->transform().children()) magnets += t->object().name() == "Magnet";
    EXPECT_EQ(magnets, 1);
    EXPECT_EQ(hero->typeAniRun, T::runMagnet);

    Object* far = Item(TypeItems::coin, {5, 1, 6});  // the next lane, ahead: only the magnet can take it
    Frames(5);
    // A coin within the magnet's reach is given this component, which then moves it to the hero;
    // it is checked before the coin has arrived.
    EXPECT_NE(far->GetComponent<MoveToMagnet>(), nullptr);
    ASSERT_TRUE(RunUntil([] { return Modules::coinPlayer == 1; }, 3));
    Item(TypeItems::coin, {0, 1, 0});  // at the hero: its trigger or the magnet takes it, not both
    // Waiting for at least 2 instead of exactly 2 lets a double count through to the exact check
    // below, where it shows up as 3.
    ASSERT_TRUE(RunUntil([] { return Modules::coinPlayer >= 2; }, 1));
    // These frames give a late second count of the same coin time to appear.
    Frames(30);
    EXPECT_EQ(Modules::coinPlayer, 2);
    EXPECT_EQ(LabelText(Modules::textCoinPlay), "2");

    EndPanels(TypeItems::magnet);
    EXPECT_FALSE(Modules::useMagnet);
    EXPECT_EQ(heroObject->FindDescendant("Magnet"), nullptr);
    EXPECT_EQ(hero->typeAniRun, T::runNormal);
}

// Each row runs one full flight. While it lasts, the added speed and the width of the hero's box
// are doubled, and both must be back to normal after landing; a value left doubled would also
// spoil the start of the next row.
TEST_F(HeroItems, FlightsComeDownOnlyWhenTheirTimerEnds) {
    struct Case {
        TypeItems kind;
        bool* flag;
        float height;
    };
    const Case cases[] = {{TypeItems::jetpack, &Modules::useRocket, 20}, {TypeItems::hoverbike, &Modules::useCable, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        hero->speedJumpRocket = hero->speedJumpCable = 10;
        hero->RunFunctionItem(c.kind, 0, false);
        EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 2.0f);
        EXPECT_FLOAT_EQ(box->transform().localScale().x, 2 * hero->originScaleX);
        const float length = PanelSeconds(c.kind);
        // Stops 0.3 s before the end, so the flag and the height are checked as late in the flight
        // as rounding to frames allows.
        Frames(static_cast<int>((length - 0.3f) / kFrame));
        EXPECT_TRUE(*c.flag);
        EXPECT_NEAR(Position().y, c.height, 0.1f);  // still up there, long after the hang of a jump
        ASSERT_TRUE(RunUntil([&] { return !*c.flag; }, 1));
        // Waits for the ground and the running state together, because the next row takes its item
        // from there.
        ASSERT_TRUE(RunUntil([&] { return Position().y < 0.05f && hero->statusHero == StatusHero::run; }, 5));
        EXPECT_EQ(Modules::statusGame, StatusGame::play);
        EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 1.0f);
        EXPECT_FLOAT_EQ(box->transform().localScale().x, hero->originScaleX);
    }
}

TEST_F(HeroItems, ATrampolineReportedByBothOfTheHerosBoxesStartsOneJump) {
    Object* trigger = world.CreateObject("ItemTrigger", &heroObject->transform());
    // This second box is a child of the hero, so both it and the body's own box can report the
    // same trampoline.
    trigger->transform().SetLocalPosition({0, 0.9f, 0});
    auto* triggerBox = trigger->AddComponent<BoxCollider>();
    triggerBox->isTrigger = true;
    triggerBox->SetSize({1.2f, 2.0f, 1.2f});
    hero->speedJumpJumper = 8;
    // Carried toward the hero as the track would: the wider trigger meets it a frame before the body.
    Object* trampoline = Item(TypeItems::trampoline, {0, 0.5f, 3});
    auto scroll = [&] {
        Vec3 p = trampoline->transform().position();
        // Moves the trampoline 20 units a second, so the 3 units to the hero take about 0.15 s.
        p.z -= 20 * kFrame;
        trampoline->transform().SetPosition(p);
        Frames(1);
    };
    // The condition does work of its own: each time it is evaluated the trampoline moves on and a
    // frame runs.
    ASSERT_TRUE(RunUntil([&] {
        scroll();
        return Modules::useJumper;
    }, 0.5f));
    float last = Position().y;
    // The scrolling goes on after the take-off so that the body's box gets its turn to meet the
    // trampoline as well. A second start of the jump would break the steady rise.
    for (int i = 0; i < 20; ++i) {
        scroll();
        EXPECT_GT(Position().y, last) << "frame " << i;  // rising all the way, never put back down
        last = Position().y;
    }
}

TEST_F(HeroItems, TheBalloonCarriesTheHeroUpAndDownAgain) {
    hero->aniMoveUp = Clip("balloonUp", 0.5f);
    hero->aniMoveDown = Clip("balloonDown", 0.5f);
    hero->aniDriver = Clip("balloonDriver", 1, true);
    hero->balloonHeight = 12;
    hero->speedBalloonFly = 10;
    // With these values the climb is 12 units at 10 units a second, about 1.2 s, and the stay
    // aloft 0.5 s, which keeps the whole trip inside the limits of the waits below.
    hero->timeFlying = 0.5f;
    std::vector<std::string> fog;
    engine::LifeToken listening;
    // The handler records every signal in order, so comparing the full list at the end also
    // catches a repeated or missing one. It writes to the local fog by reference, so the
    // connection must not outlive this test.
    RunNews::balloonFlight.Connect(listening, [&](bool flying) { fog.push_back(flying ? "on" : "reset"); });
    Object* balloon = Item(TypeItems::balloon, {0, 1, 0});
    ASSERT_TRUE(RunUntil([] { return Modules::statusGame == StatusGame::flyScene; }, 1));
    // The item on the track is only switched off; the hero rides a balloon of his own, checked
    // next.
    EXPECT_FALSE(balloon->activeSelf());
    ASSERT_NE(hero->myHotAirBalloon.get(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return hero->isFlying; }, 5));
    EXPECT_NEAR(Position().y, 12, 0.1f);
    ASSERT_TRUE(RunUntil([] { return Modules::statusGame == StatusGame::play; }, 8));
    EXPECT_NEAR(Position().y, 0, 0.1f);
    EXPECT_EQ(Modules::distanceEnemy, 2);
    EXPECT_EQ(fog, (std::vector<std::string>{"on", "reset"}));  // the fog thins only during the flight
}

TEST_F(HeroItems, TheBonusRoadRisesWaitsForTheRoadAndComesDownAfterACrash) {
    hero->speedJumpBonus = 10;
    // Set directly, without a ride, just to see that entering the bonus road clears it.
    Modules::useSkis = true;
    hero->RunFunctionItem(TypeItems::roadBonus, 5, false);
    EXPECT_EQ(Modules::statusGame, StatusGame::bonusEffect);
    EXPECT_FALSE(Modules::useSkis);  // every item ends
    ASSERT_TRUE(RunUntil([&] { return hero->hideMeshBonus; }, 5));
    EXPECT_NEAR(Position().x, 0, 1e-4);
    EXPECT_NEAR(Position().y, hero->jumpBonusHeight, 0.1f);
    Frames(30);
    EXPECT_EQ(Modules::statusGame, StatusGame::bonusEffect);  // held up there until the road is in place
    // Raised by hand here to say that the road is in place; a single frame must be enough to let
    // the hero go.
    Modules::startBonusRoad = true;
    Frames(1);
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    EXPECT_FALSE(hero->hideMeshBonus);
    ASSERT_TRUE(RunUntil([&] { return Position().y < 0.05f && hero->statusHero == StatusHero::run; }, 5));
    EXPECT_TRUE(Modules::useBonus);

    // On the road a crash starts the way down instead of ending the run.
    hero->ColliderWithBarrier(TypeFalling::front);
    EXPECT_EQ(Modules::statusGame, StatusGame::bonusEffect);
    ASSERT_TRUE(RunUntil([] { return Modules::statusGame == StatusGame::play; }, 1));
    EXPECT_FALSE(Modules::useBonus);
    EXPECT_TRUE(Modules::runAffterDownBonus);
    // The way down begins at this height. The wide tolerance leaves room for the fall already
    // under way when play resumes.
    EXPECT_NEAR(Position().y, hero->jumpCableHeight, 0.5f);
    ASSERT_TRUE(RunUntil([&] { return Position().y < 0.05f; }, 5));
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
}

// Missions count any item until the total is reached, while challenge letters count only in the
// order of the word. In both cases completion clears the data in use and pays the bonus; in this
// test index 1 pays keys and index 2 pays hoverboards.
TEST_F(HeroItems, MissionItemsAndChallengeLettersCountInOrder) {
    Modules::dataMissionsUse = "m;1;2;3";
    Modules::totalItemMissions = 2;
    Modules::indexBonusMissions = 1;
    Modules::totalBonusMissions = 5;
    const int keys = Modules::totalKey;
    hero->RunFunctionItem(TypeItems::missions, 0, false);
    EXPECT_EQ(Modules::runItemMissions, 1);
    EXPECT_EQ(Modules::dataMissionsUse, "m;1;2;3");
    // The second take reaches the total of 2: the text moves from the current to the old data and
    // 5 keys are added to the number noted before.
    hero->RunFunctionItem(TypeItems::missions, 0, false);
    EXPECT_EQ(Modules::dataMissionsUse, "");
    EXPECT_EQ(Modules::dataMissionsOld, "m;1;2;3");
    EXPECT_EQ(Modules::totalKey, keys + 5);

    Modules::dataChallengeUse = "c;RUN;2;3,4";
    Modules::listTextRequire = {"R", "U", "N"};
    Modules::indexBonusChallenge = 2;
    Modules::totalBonusChallenge = 3;
    const int boards = Modules::totalSkis;
    struct Letter {
        const char* text;
        int index;
        size_t collected;
    };
    // The columns are the letter, its place in the word and the count expected after it. U first
    // counts nothing because R is due, R makes 1, a second R changes nothing, then U makes 2 and N
    // makes 3 and completes the word.
    const Letter letters[] = {{"U", 1, 0}, {"R", 0, 1}, {"R", 0, 1}, {"U", 1, 2}, {"N", 2, 3}};
    for (const Letter& l : letters) {
        SCOPED_TRACE(l.text);
        // The letter reaches the hero through these two fields, not through the arguments of
        // RunFunctionItem, so they must be set before each take.
        hero->valueChallenge = l.text;
        hero->indexChallenge = l.index;
        hero->RunFunctionItem(TypeItems::challenge, 0, false);
        EXPECT_EQ(Modules::listTextColect.size(), l.collected);
    }
    EXPECT_EQ(Modules::listTextColect, (std::vector<std::string>{"R", "U", "N"}));
    EXPECT_EQ(Modules::dataChallengeUse, "");
    EXPECT_EQ(Modules::totalSkis, boards + 3);
}

TEST_F(HeroItems, ARunWithoutSaveMeDialogEndsSavingCoinsAndBestScoreAndARevivalRunsAgain) {
    engine::LifeToken endOfRun;  // stands in for the main page, which hands the run's end to RunEnd
    RunNews::runOver.Connect(endOfRun, [] { RunEnd::HandleGameOver(); });
    Modules::totalCoin = 100;
    Modules::totalScore = 50;
    Modules::coinPlayer = 7;
    Modules::scorePlayer = 80;
    Modules::statusGame = StatusGame::over;
    // Ends the run: the 7 coins join the 100 already owned, and the score of 80 replaces the best
    // of 50. Both go to the save as well, the score as text without decimals.
    hero->ShowBoxSaveMe();
    EXPECT_EQ(Modules::totalCoin, 107);
    EXPECT_FLOAT_EQ(Modules::totalScore, 80);
    EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), "107");
    EXPECT_EQ(SaveLoadData::LoadData("SaveScore", true), "80");

    // The multiplier stands at 4 with 2 of it from the item still running, so the revival has to
    // bring it down to 2 and clear the flag.
    Modules::useXPoint = true;
    Modules::xPointPlayer = 4;
    Modules::numberXpoint = 2;
    Modules::totalKey = 1;
    ASSERT_TRUE(RunEnd::HandleReborn());
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    EXPECT_EQ(Modules::xPointPlayer, 2);
    EXPECT_FALSE(Modules::useXPoint);
    EXPECT_EQ(Modules::distanceEnemy, 2);
}

}  // namespace
}  // namespace hero_test
