// The hero within the run: leaving the play area, the first-run guide, the ceiling check that allows
// the head start, the chaser's step back, the hoverboard from stock and the display model.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/hero/shadow_fixed.h"
#include "game/track/barrier_information.h"
#include "game/hero/run_news.h"
#include "tests/game/hero/hero_fixture.h"

namespace hero_test {
namespace {

using T = TypeAniRun;

// These tests check the hero together with shared run state in Modules, the saved values and the
// guide panel. Several loop over cases in one scene, so each case first sets the state the
// previous one may have changed.
class HeroRun : public HeroFixture {};

/// Stands in for the room manager: counts the messages it is sent.
class RoomProbe : public Component {
    TRAMBOLT_COMPONENT(RoomProbe)
public:
    int resets = 0;
    RoomProbe() {
        // The message is found by this name, so the count rises only if the hero's side sends
        // exactly ResetRoom to the object in Modules::networkManager.
        Expose("ResetRoom", [this] { ++resets; });
    }
};

TEST_F(HeroRun, LeavingThePlayAreaEndsTheRunAtOnce) {
    int gameOvers = 0;
    engine::LifeToken listening;
    RunNews::runOver.Connect(listening, [&] { ++gameOvers; });
    Object* net = world.CreateObject("NetworkManager");
    auto* room = net->AddComponent<RoomProbe>();
    Modules::networkManager = ObjectRef(net);
    // The walls stand inside the limits being tested, the left one at x -9, so they are switched
    // off before the hero is put at 9.9 and 10.5.
    world.Find("WallLeft")->SetActive(false);
    world.Find("WallRight")->SetActive(false);

    struct Case {
        Vec3 at;
        bool bonusRoad;
        bool ends;
    };
    // The cases enclose the limits: 9.9 is inside and 10.5 outside, -30 is inside and -51 outside.
    // On the bonus road even -51 does not end the run.
    const Case cases[] = {{{10.5f, 0, 0}, false, true}, {{-10.5f, 0, 0}, false, true}, {{0, -51, 0}, false, true},
                          {{9.9f, 0, 0}, false, false}, {{0, -30, 0}, false, false}, {{0, -6, 0}, true, false},
                          {{0, -51, 0}, true, false}};
    // A running total, because the counters are not reset between cases: it reaches 3 after the
    // first three and must stay there for the other four.
    int expected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y << (c.bonusRoad ? " bonus road" : ""));
        Modules::statusGame = StatusGame::play;
        Modules::startViewOnline = true;
        Modules::useBonus = c.bonusRoad;
        heroObject->transform().SetPosition(c.at);
        Frames(1);
        expected += c.ends ? 1 : 0;
        EXPECT_EQ(gameOvers, expected);
        EXPECT_EQ(room->resets, expected);
        // Below -5 on the bonus road the way down begins instead of the end of the run.
        EXPECT_EQ(Modules::statusGame,
                  c.ends ? StatusGame::over : (c.bonusRoad ? StatusGame::bonusEffect : StatusGame::play));
        EXPECT_EQ(Modules::startViewOnline, !c.ends);
        // The hero is still outside in this second frame, so a check that ignored the ended run
        // would report it again.
        Frames(1);
        EXPECT_EQ(gameOvers, expected);  // once, not every frame
    }
}

TEST_F(HeroRun, TheGuideAdvancesOnlyOnTheExpectedCommand) {
    Object* guide = world.CreateObject("PanelGameGuide");
    auto* text = world.CreateObject("TextGuide", &guide->transform())->AddComponent<Label>();
    Object* arrow = world.CreateObject("ArrowGuide", &guide->transform());
    world.CreateObject("IconItemBuy", &guide->transform())->AddComponent<Image>()->SetEnabled(false);
    Modules::panelGameGuide = ObjectRef(guide);
    Modules::gameGuide = "YES";
    Modules::stepGuide = 0;
    // With no head start in stock the hoverboard is the last step; with one, the guide goes on.
    Modules::totalHeadStart = 0;
    // A failed ASSERT inside this lambda leaves only the lambda, so the loop over the steps goes
    // on after it.
    auto settle = [&] { ASSERT_TRUE(RunUntil([&] { return Idle() && hero->statusHero == StatusHero::run; }, 3)); };

    struct Step {
        const char* command;
        int stepAfter;
        std::string text;
        float arrow;  // degrees about z; -1: hidden
    };
    // Each row gives the state after its command, so a text names the next swipe, not the one just
    // made. The angles fit an arrow that points left at 0: 90 is down, 180 right and 270 up. The
    // first row still has the empty text and zero angle of the new objects.
    const Step steps[] = {
        {"up", 0, "", 0},                       // not the expected command: no step
        {"left", 1, Modules::Text(*AllLanguages::Find("playSwipeRight")), 180},     //
        {"down", 1, Modules::Text(*AllLanguages::Find("playSwipeRight")), 180},     // the roll happens, the guide waits
        {"right", 2, Modules::Text(*AllLanguages::Find("playSwipeUp")), 270},       //
        {"up", 3, Modules::Text(*AllLanguages::Find("playSwipeDown")), 90},         //
        {"down", 4, Modules::Text(*AllLanguages::Find("playUseHoverboard")), -1},   //
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.command);
        const std::string c = s.command;
        if (c == "left") hero->MoveLeft(false);
        if (c == "right") hero->MoveRight(false);
        if (c == "up") hero->MoveUp(false);
        if (c == "down") hero->MoveDown(false);
        EXPECT_EQ(Modules::stepGuide, s.stepAfter);
        EXPECT_EQ(text->text, s.text);
        EXPECT_EQ(arrow->activeSelf(), s.arrow >= 0);
        if (s.arrow >= 0) {
            EXPECT_NEAR(arrow->transform().localEulerAngles().z, s.arrow, 0.01);
        }
        settle();
    }
    // The hoverboard ends the guide when the player has no head start.
    hero->UseSkis();
    EXPECT_EQ(Modules::stepGuide, 5);
    EXPECT_TRUE(Modules::useSkis);
    EXPECT_EQ(text->text, Modules::Text(*AllLanguages::Find("playBeginMove")));
    EXPECT_EQ(Modules::gameGuide, "NO");
    EXPECT_EQ(store.GetString("SaveGameGuide"), "NO");
    // The guide is already over and saved, but the panel stays for about a second so that the last
    // text can be read.
    EXPECT_TRUE(guide->activeSelf());
    Frames(61);
    EXPECT_FALSE(guide->activeSelf());
}

TEST_F(HeroRun, DuringTheGuideTheHoverboardWaitsForItsStepAndHeadStartsContinueIt) {
    Object* guide = world.CreateObject("PanelGameGuide");
    auto* icon = world.CreateObject("IconItemBuy", &guide->transform())->AddComponent<Image>();
    icon->SetEnabled(false);
    Modules::panelGameGuide = ObjectRef(guide);
    Modules::gameGuide = "YES";
    Modules::allowUseHoverbike = false;
    // One step too early: the hoverboard is accepted only from step 4.
    Modules::stepGuide = 3;
    hero->UseSkis();
    EXPECT_FALSE(Modules::useSkis);
    Modules::stepGuide = 4;
    Modules::totalHeadStart = 1;
    hero->UseSkis();
    EXPECT_TRUE(Modules::useSkis);
    EXPECT_EQ(Modules::stepGuide, 5);
    EXPECT_EQ(Modules::gameGuide, "YES");  // the head-start button is the next step
    // The step itself must set this, because the regular ceiling check does nothing during the
    // guide.
    EXPECT_TRUE(Modules::allowUseHoverbike);
    EXPECT_TRUE(icon->enabled());
}

TEST_F(HeroRun, HoverboardFromStockChangesThePostureOnce) {
    Modules::totalSkis = 1;
    hero->UseSkis();
    EXPECT_TRUE(Modules::useSkis);
    EXPECT_EQ(Modules::totalSkis, 0);
    EXPECT_EQ(store.GetString("SaveSkis"), "0");
    EXPECT_EQ(hero->typeAniRun, T::runSkis);
    // The change of posture is immediate, but a clip for calling the board plays first and the
    // riding clip follows it.
    EXPECT_EQ(hero->mesAniRunNow, T::callSkis);
    ASSERT_TRUE(RunUntil([&] { return hero->mesAniRunNow == T::runSkis; }, 1));
    EXPECT_EQ(hero->statusHero, StatusHero::run);
    hero->UseSkis();  // one at a time
    // The second call finds the board in use and must not push the stock below 0.
    EXPECT_EQ(Modules::totalSkis, 0);
    hero->RemoveSkisItem(true);
    EXPECT_EQ(hero->typeAniRun, T::runNormal);
    hero->UseSkis();  // none left in stock
    EXPECT_FALSE(Modules::useSkis);
}

TEST_F(HeroRun, TheCeilingCheckAllowsTheHeadStartOnlyUnderOpenSky) {
    struct Case {
        const char* roofLayer;  // nullptr: open sky
        bool before;
        bool after;
    };
    // The last two rows belong together: a roof on the Default layer leaves the flag as it was,
    // true or false. Open sky sets it, and the other two layers clear it.
    const Case cases[] = {{nullptr, false, true}, {"KTZ-Terrain", true, false}, {"KTZ-Barrier", true, false},
                          {"Default", true, true}, {"Default", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roofLayer ? c.roofLayer : "open sky");
        Object* roof = c.roofLayer ? Box("Roof", {0, 8, 0}, {30, 1, 400}, c.roofLayer) : nullptr;
        Modules::allowUseHoverbike = c.before;
        // 31 frames are just over half a second, so at least one check falls into each case.
        Frames(31);  // the check runs every 0.5 s
        EXPECT_EQ(Modules::allowUseHoverbike, c.after);
        if (roof) world.Destroy(roof);
    }
    // Not during the guide.
    Modules::gameGuide = "YES";
    Modules::allowUseHoverbike = false;
    Frames(31);
    // The last roof is gone, and under open sky the check would have set this to true, as in the
    // first case; it stays false because of the guide.
    EXPECT_FALSE(Modules::allowUseHoverbike);
}

TEST_F(HeroRun, TheChaserFallsBackAStepAfterTimeFarEnemy) {
    Modules::distanceEnemy = 1;
    hero->ReStart();
    EXPECT_TRUE(hero->IsInvoking("UpdateFarEnemy"));
    EXPECT_TRUE(hero->IsInvoking("CheckCeintBlock"));
    // The two waits enclose the 5 second timer: 294 frames are 4.9 s, still too early, and 12 more
    // make 5.1 s.
    Frames(60 * 5 - 6);
    EXPECT_EQ(Modules::distanceEnemy, 1);
    Frames(12);
    EXPECT_EQ(Modules::distanceEnemy, 2);
    // Called directly at distance 2, it changes nothing: 2 is the farthest the chaser falls back.
    hero->UpdateFarEnemy();
    EXPECT_EQ(Modules::distanceEnemy, 2);
}

TEST_F(HeroRun, TheGroundProbeSkipsWhatIsNotWalkable) {
    // The hero stands one lane to the side, so the boxes put in the middle lane are under the
    // probe but not under the hero.
    heroObject->transform().SetPosition({5, 0, 0});  // the probe looks down the middle lane
    Frames(10);
    EXPECT_NEAR(hero->GetGroundNear(), 0, 1e-4);
    // The tops are what the probe reports: 0.4 for the awning and 0.2 for the step, each being the
    // centre plus half the height of 0.2.
    Object* awning = Box("Awning", {0, 0.3f, 0}, {2, 0.2f, 2}, "Default");
    Box("Step", {0, 0.1f, 0}, {2, 0.2f, 2}, "KTZ-Terrain");
    EXPECT_NEAR(hero->GetGroundNear(), 0.2f, 1e-4);  // through the awning down to the step
    world.Find("Step")->AddComponent<BarrierInformation>();
    EXPECT_NEAR(hero->GetGroundNear(), 0, 1e-4);  // a barrier that can be cleared is not ground
    // The deck takes exactly the awning's place, so with the awning gone a result of 0.4 can only
    // come from the deck. Its neverDestroy flag makes it count as ground although it is a barrier.
    world.Destroy(awning);
    Box("Deck", {0, 0.3f, 0}, {2, 0.2f, 2}, "KTZ-Barrier")->AddComponent<BarrierInformation>()->neverDestroy = true;
    EXPECT_NEAR(hero->GetGroundNear(), 0.4f, 1e-4);
}

TEST_F(HeroRun, ADisplayModelHasNoBodyAndIgnoresTheRun) {
    // The length returned is the playing time at the given speed: 2.4 s at 1.2 gives 2 s.
    const float length = hero->CallAniMenu(&MakeClip("actionMenu", 2.4f, true), 1.2f, true);
    EXPECT_FLOAT_EQ(length, 2.0f);
    heroObject->AddComponent<ShadowFixed>();
    hero->SetupShowMenu(1);
    Frames(1);
    EXPECT_EQ(heroObject->GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(hero->myCollider.get(), nullptr);
    EXPECT_NE(heroObject->GetComponent<ShadowFixed>(), nullptr);  // a page model from 2 on loses it
    hero->SetupShowMenu(2);
    EXPECT_EQ(heroObject->GetComponent<ShadowFixed>(), nullptr);
    // Moves the model out of the middle lane first, so that a ReStart taking effect could be seen
    // in the lane number.
    hero->SetLaneFollowItem(5);
    const float y = Position().y;
    hero->ReStart();
    Frames(30);
    EXPECT_EQ(hero->numberLaneOld, 1);  // ReStart ignored
    EXPECT_EQ(Position().y, y);         // no gravity, no motion
    EXPECT_TRUE(player->IsPlaying("actionMenu"));
    EXPECT_FLOAT_EQ(hero->CallAniMenu(nullptr, 1, false), 0);
}

}  // namespace
}  // namespace hero_test
