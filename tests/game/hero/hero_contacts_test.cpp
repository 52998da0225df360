// The hero's contacts on real physics: obstacles slide toward the hero as the track would carry them,
// and each rule family is checked by what it does to the run (crash in the hero's lane and its save-me
// delay, landing, side bump, stumble, the hoverboard's sacrifice, flying through).
#include <gtest/gtest.h>

#include <cmath>

#include "game/track/barrier_information.h"
#include "game/hero/item_timer_panel.h"
#include "game/hero/run_news.h"
#include "tests/game/hero/hero_fixture.h"

namespace hero_test {
namespace {

using T = TypeAniRun;

class HeroContacts : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        Modules::mainCharacter = ObjectRef(heroObject);
        RunNews::runOver.Connect(listening, [this] { ++gameOvers; });
    }
    /// An obstacle of `size` centred at (x, bottom + size.y / 2, z) on the barrier layer.
    BarrierInformation* Barrier(float x, float z, Vec3 size, TypeBarrier kind, TypeFalling falling, float bottom = 0) {
        Object* o = Box("Barrier", {x, bottom + size.y * 0.5f, z}, size, "KTZ-Barrier");
        o->transform().SetLocalScale(size);
        o->GetComponent<BoxCollider>()->SetSize({1, 1, 1});
        auto* b = o->AddComponent<BarrierInformation>();
        b->typeBarrier = kind;
        b->typeFalling = falling;
        moving.push_back(o);
        return b;
    }
    /// Frames with the obstacles carried toward the hero at `speed` units per second.
    void Scroll(int frames, float speed = 20) {
        for (int i = 0; i < frames; ++i) {
            for (Object* o : moving) {
                Vec3 p = o->transform().position();
                p.z -= speed * kFrame;
                o->transform().SetPosition(p);
            }
            Frames(1);
        }
    }
    std::vector<Object*> moving;
    int gameOvers = 0;
    engine::LifeToken listening;
};

struct CrashCase {
    TypeFalling falling;
    StatusHero status;
    T clip;
    float delay;
};
class HeroCrash : public HeroContacts, public testing::WithParamInterface<CrashCase> {};

TEST_P(HeroCrash, AnObstacleInTheHerosLaneCrashesWithItsClipAndSaveMeDelay) {
    const CrashCase& c = GetParam();
    std::vector<Vec3> sparks;
    RunNews::frontCrash.Connect(*hero, [&](Vec3 point) { sparks.push_back(point); });
    Barrier(0, 6, {3, 4, 1}, TypeBarrier::normal, c.falling);
    ASSERT_TRUE(RunUntil([&] {
        Scroll(1);
        return Modules::statusGame == StatusGame::over;
    }, 2));
    // Sparks fly once, from the barrier's face where the hero touched it.
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_LT(std::abs(sparks[0].x), 1.5f);
    EXPECT_LT(sparks[0].y, 4.0f);
    EXPECT_EQ(hero->statusHero, c.status);
    EXPECT_EQ(hero->mesAniRunNow, c.clip);
    // The save-me step comes after the delay; without a save-me dialog it ends the run.
    Frames(static_cast<int>((c.delay - 0.1f) / kFrame));
    EXPECT_EQ(gameOvers, 0);
    Frames(static_cast<int>(0.2f / kFrame));
    EXPECT_EQ(gameOvers, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, HeroCrash,
                         testing::Values(CrashCase{TypeFalling::front, StatusHero::fallA, T::dieFront, 1.0f},
                                         CrashCase{TypeFalling::back, StatusHero::fallA, T::dieBack, 1.0f},
                                         CrashCase{TypeFalling::backScene, StatusHero::fallB, T::dieBackScene, 2.0f}));

TEST_F(HeroContacts, LandingOnTopOfAnObstacleRunsOn) {
    // Dropped onto a wide low block: the contact is within 1.5 of its top.
    BarrierInformation* block = Barrier(0, 0, {4, 1, 10}, TypeBarrier::normal, TypeFalling::front, -3);
    moving.clear();
    block->object().transform().SetPosition({0, 2.0f, 0});
    heroObject->transform().SetPosition({0, 4, 0});
    hero->checkFalling = true;
    Frames(60);
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    EXPECT_EQ(hero->statusHero, StatusHero::run);
    EXPECT_NEAR(Position().y, 2.5f, 0.1f);
    EXPECT_EQ(hero->checkEnterExitCol, block->object().instanceId());
}

TEST_F(HeroContacts, ASideContactInTheNextLaneBouncesBackAndBringsTheChaserNearer) {
    // An obstacle beside the hero's lane: the lane change into it bounces back and the chaser closes in.
    Barrier(5, 0, {3, 4, 6}, TypeBarrier::normal, TypeFalling::front);
    moving.clear();
    hero->MoveRight(false);
    Frames(40);
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    EXPECT_EQ(Modules::distanceEnemy, 1);
    EXPECT_TRUE(RunUntil([&] { return hero->doneBackHero && std::abs(Position().x) < 0.01f; }, 2));
    EXPECT_EQ(hero->numberLaneOld, 0);
}

struct StumbleCase {
    int distanceBefore;  // 1: in the first five seconds of a run, or just after another stumble
    bool hoverboard;
    bool caught;
};
class HeroStumble : public HeroContacts, public testing::WithParamInterface<StumbleCase> {};

TEST_P(HeroStumble, AStumbleSlowsTheTrackAndOneWhileTheChaserIsNearCatches) {
    const StumbleCase& c = GetParam();
    Modules::distanceEnemy = c.distanceBefore;
    if (c.hoverboard) {
        hero->UseSkis();
        ASSERT_TRUE(Modules::useSkis);
    }
    Barrier(0, 4, {3, 0.5f, 1}, TypeBarrier::slowSpeed, TypeFalling::front);
    if (c.caught) {
        ASSERT_TRUE(RunUntil([&] {
            Scroll(1);
            return Modules::statusGame == StatusGame::over;
        }, 1));
        EXPECT_EQ(hero->statusHero, StatusHero::fallC);
        EXPECT_EQ(hero->mesAniRunNow, T::dieCatch);
        Frames(static_cast<int>(2.8f / kFrame));
        EXPECT_EQ(gameOvers, 0);
        Frames(static_cast<int>(0.4f / kFrame));
        EXPECT_EQ(gameOvers, 1);
        return;
    }
    Scroll(30);
    if (c.hoverboard) {
        EXPECT_EQ(Modules::statusGame, StatusGame::play);
        EXPECT_FALSE(Modules::useSkis);  // given up instead of being caught
        EXPECT_EQ(Modules::distanceEnemy, 2);
    } else {
        EXPECT_EQ(Modules::statusGame, StatusGame::play);
        EXPECT_EQ(Modules::distanceEnemy, 1);
        EXPECT_EQ(Modules::speedAddMoreUse, Modules::speedSlowCollider);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HeroStumble,
                         testing::Values(StumbleCase{2, false, false}, StumbleCase{1, false, true},
                                         StumbleCase{1, true, false}));

TEST_F(HeroContacts, TheHoverboardTakesTheBlowAndFlyingHeroesPassThrough) {
    BarrierInformation* first = Barrier(0, 6, {3, 4, 1}, TypeBarrier::normal, TypeFalling::front);
    Object* group = world.CreateObject("Group");
    first->parentBarrier = ObjectRef(group);
    int sparks = 0;
    RunNews::frontCrash.Connect(*hero, [&](Vec3) { ++sparks; });
    hero->UseSkis();
    ASSERT_TRUE(Modules::useSkis);
    ASSERT_TRUE(RunUntil([&] {
        Scroll(1);
        return !Modules::useSkis;
    }, 2));
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    EXPECT_EQ(sparks, 0);  // the hoverboard's own burst, not the crash's
    EXPECT_FALSE(group->activeSelf());  // the group around the hero is cleared
    EXPECT_EQ(Modules::distanceEnemy, 2);

    moving.clear();
    Barrier(0, 40, {3, 30, 1}, TypeBarrier::normal, TypeFalling::front);
    hero->RunFunctionItem(TypeItems::jetpack, 0, false);
    Scroll(150);
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    EXPECT_TRUE(Modules::useRocket);
}

}  // namespace
}  // namespace hero_test
