// The hero's motions in a real physics scene: lane changes and the command buffer, moves beyond the
// outer lanes, jumps and their hang, rolls, falls off an edge, the bounce back, and the item lane.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/game/hero/hero_fixture.h"

namespace hero_test {
namespace {

using T = TypeAniRun;

// Lanes are numbered -1, 0 and 1 from left to right and lie 5 units apart, so a lane's x is its
// number times 5. The tests give a command, check what it changed before any frame has run, then
// step the scene and check the arrival.
class HeroMotion : public HeroFixture {};

TEST_F(HeroMotion, LaneChangesArriveExactlyOnTheLaneAndGoBackToTheRunClip) {
    hero->MoveLeft(false);
    // The command sets the target lane at once, before a frame has run. The lane the hero has
    // arrived in, numberLaneOld, is checked only once the move is done.
    EXPECT_EQ(hero->numberLaneNew, -1);
    EXPECT_EQ(hero->mesAniRunNow, T::moveNormalLeft);
    ASSERT_TRUE(RunUntil([&] { return hero->doneMoveLeftRight; }, 1));
    EXPECT_FLOAT_EQ(Position().x, -5);
    EXPECT_EQ(hero->numberLaneOld, -1);
    EXPECT_FLOAT_EQ(hero->oldPointBefore.x, -5);
    EXPECT_TRUE(RunUntil([&] { return hero->mesAniRunNow == T::runNormal; }, 1));

    // Two single moves to the right from lane -1, so the targets are x 0 and then x 5. Each must
    // arrive before the next command, because a command given during a move is refused.
    for (float lane : {0.0f, 5.0f}) {
        hero->MoveRight(false);
        EXPECT_EQ(hero->mesAniRunNow, T::moveNormalRight);
        ASSERT_TRUE(RunUntil([&] { return hero->doneMoveLeftRight; }, 1));
        EXPECT_FLOAT_EQ(Position().x, lane);
    }
    EXPECT_EQ(hero->numberLaneOld, 1);
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
}

TEST_F(HeroMotion, BufferedCommandsWaitForTheCurrentMoveAndStopAtTheOuterLane) {
    // Two quick left swipes from the middle: the second waits and is not carried out at lane -1.
    hero->MoveLeft(true);
    hero->MoveLeft(true);
    // addMoreMove holds the waiting command as a number: 0 none, 1 left, 2 right, 3 up, 4 down.
    EXPECT_EQ(hero->addMoreMove, 1);
    ASSERT_TRUE(RunUntil([&] { return hero->doneMoveLeftRight; }, 1));
    // One more second after the arrival, time enough for a waiting left to start if it were going
    // to.
    Frames(60);
    EXPECT_EQ(hero->numberLaneOld, -1);
    EXPECT_FLOAT_EQ(Position().x, -5);
    // The waiting left was not carried out, but it was not erased either; it stays until the next
    // accepted move.
    EXPECT_EQ(hero->addMoreMove, 1);

    // The next move clears it; a buffered right is carried out as soon as the first one arrives.
    hero->MoveRight(true);
    EXPECT_EQ(hero->addMoreMove, 0);
    hero->MoveRight(true);
    EXPECT_EQ(hero->addMoreMove, 2);
    // Both conditions are needed: the hero also completes a move at lane 0, halfway through this
    // pair, and the test must not stop there.
    ASSERT_TRUE(RunUntil([&] { return hero->numberLaneOld == 1 && hero->doneMoveLeftRight; }, 2));
    EXPECT_FLOAT_EQ(Position().x, 5);
    EXPECT_EQ(hero->addMoreMove, 0);

    // A refused command without buffering is dropped; the buffer holds the last refused one only.
    hero->MoveLeft(false);  // toward lane 0
    hero->MoveLeft(false);
    EXPECT_EQ(hero->addMoreMove, 0);
    hero->MoveUp(true);  // a jump may start during a lane change
    EXPECT_EQ(hero->statusHero, StatusHero::jump);
    hero->MoveUp(true);
    EXPECT_EQ(hero->addMoreMove, 3);
    hero->MoveRight(true);
    // The right has replaced the waiting jump, so the buffer goes from 3 to 2. The hero therefore
    // finishes its move to lane 0 and then returns to lane 1, which the next two checks confirm.
    EXPECT_EQ(hero->addMoreMove, 2);
    ASSERT_TRUE(RunUntil([&] { return hero->numberLaneOld == 1 && hero->doneMoveLeftRight; }, 2));
    EXPECT_FLOAT_EQ(Position().x, 5);
}

TEST_F(HeroMotion, BeyondTheOuterLaneTheSceneryBouncesTheHeroBack) {
    struct Case {
        T posture;
        bool skis;
    };
    for (Case c : {Case{T::runNormal, false}, Case{T::runSkis, true}}) {
        SCOPED_TRACE(static_cast<int>(c.posture));
        // Each case uses up one step of the chaser's distance, so it is set to 2 again to make the
        // drop to 1 visible.
        Modules::distanceEnemy = 2;
        Modules::useSkis = c.skis;
        hero->typeAniRun = c.posture;
        StandInLane(-1);
        hero->MoveLeft(true);
        // Unlike a refused move, this one is accepted with a target outside the street. Lane -2
        // would be at x -10, but the wall stands in the way.
        EXPECT_EQ(hero->numberLaneNew, -2);
        ASSERT_TRUE(RunUntil([&] { return !hero->doneBackHero; }, 1));  // the wall at x -9
        EXPECT_EQ(Modules::distanceEnemy, 1);                            // a stumble: the chaser closes in
        // The extra speed factor is 0 for as long as the bounce lasts and must be 1 again when the
        // hero is back in its lane.
        EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 0);
        EXPECT_LT(Position().x, -8);
        ASSERT_TRUE(RunUntil([&] { return hero->doneBackHero; }, 1));
        EXPECT_FLOAT_EQ(Position().x, -5);
        EXPECT_EQ(hero->numberLaneOld, -1);
        EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 1);
        EXPECT_EQ(Modules::statusGame, StatusGame::play);
        // The look-around follows a bounce only in the plain posture.
        const bool lookAround = hero->mesAniRunNow == T::seeSideLeft || hero->mesAniRunNow == T::seeSideRight;
        EXPECT_EQ(lookAround, c.posture == T::runNormal);
    }
}

TEST_F(HeroMotion, MovesBeyondTheOuterLanesAreRefusedWithoutBuffering) {
    struct Case {
        const char* name;
        bool* flag;
        bool guide;
    };
    // The modes are plain flags reached through a pointer. The guide is switched by a string, so
    // it has a field of its own and no pointer.
    const Case cases[] = {{"guide", nullptr, true},
                          {"bonus road", &Modules::useBonus, false},
                          {"trampoline", &Modules::useJumper, false},
                          {"jetpack", &Modules::useRocket, false},
                          {"hoverbike", &Modules::useCable, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int lane : {-1, 1}) {
            StandInLane(lane);
            if (c.flag) *c.flag = true;
            if (c.guide) Modules::gameGuide = "YES";
            lane < 0 ? hero->MoveLeft(true) : hero->MoveRight(true);
            EXPECT_EQ(hero->numberLaneNew, lane);
            EXPECT_FALSE(hero->mesStartMove);
            // The command asked for buffering, yet nothing may be kept, or the move would be tried
            // again later.
            EXPECT_EQ(hero->addMoreMove, 0);
            // At step 0 the guide is waiting for a left swipe, so in the guide case at lane -1
            // this shows that a refused swipe does not count as the expected one.
            EXPECT_EQ(Modules::stepGuide, 0);
            // Each mode is switched off before the next pass; left on, it could cause the refusal
            // that the next case is meant to show.
            if (c.flag) *c.flag = false;
            Modules::gameGuide = "NO";
        }
    }
}

TEST_F(HeroMotion, JumpsRiseHangAndLand) {
    struct Case {
        const char* name;
        bool shoes;
        float ceiling;  // bottom of a roof over the hero; 0 for open sky
        float height;
        T clip;
        float hang;  // seconds held at the top
    };
    // The two roofs enclose the limit: with its bottom at 10 a roof lowers the shoes' jump from 7
    // to 5, at 11 it does not. Only the height changes; clip and hang remain those of the shoes.
    const Case cases[] = {
        {"normal", false, 0, 5, T::jumpNormal, 0.2f},
        {"shoes", true, 0, 7, T::jumpPower, 0.5f},
        {"shoes under a low roof", true, 10, 5, T::jumpPower, 0.5f},
        {"shoes under a high roof", true, 11, 7, T::jumpPower, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The box is 1 high and placed by its centre, hence the half unit: a ceiling of 10 puts
        // the centre at 10.5.
        Object* roof = c.ceiling > 0 ? Box("Roof", {0, c.ceiling + 0.5f, 0}, {30, 1, 400}, "KTZ-Terrain") : nullptr;
        Modules::usePower = c.shoes;
        ASSERT_TRUE(RunUntil([&] { return Idle(); }, 1));
        const float y0 = Position().y;
        hero->MoveUp(false);
        EXPECT_EQ(hero->statusHero, StatusHero::jump);
        EXPECT_EQ(hero->mesAniRunNow, c.clip);
        EXPECT_NEAR(hero->maxHeightJump, y0 + c.height, 1e-4);
        float top = y0;
        int framesAtTop = 0;
        ASSERT_TRUE(RunUntil(
            [&] {
                top = std::max(top, Position().y);
                // Counts only frames in which the jump is still active and the hero is within
                // 0.0001 of the top, so neither the rise nor the fall adds to the hang.
                if (hero->mesStartJump && Position().y >= y0 + c.height - 1e-4f) ++framesAtTop;
                return !hero->mesStartJump;
            },
            4));
        EXPECT_NEAR(top, y0 + c.height, 1e-3);
        // A hang of 0.2 s is 12 frames at 60 a second; the tolerance accepts 10 to 14.
        EXPECT_NEAR(framesAtTop * kFrame, c.hang, 2.5f * kFrame);
        // The end of mesStartJump is the end of the hang and not the landing. From here the hero
        // falls until its status is run again.
        EXPECT_TRUE(hero->checkFalling);
        ASSERT_TRUE(RunUntil([&] { return hero->statusHero == StatusHero::run; }, 3));
        EXPECT_TRUE(hero->doneJumpHero);
        EXPECT_FALSE(hero->checkFalling);
        EXPECT_EQ(hero->mesAniRunNow, T::runNormal);
        EXPECT_NEAR(Position().y, y0, 0.01);
        if (roof) world.Destroy(roof);
        Modules::usePower = false;
    }
}

TEST_F(HeroMotion, TheRiseSlowsDownOverFiftyFrames) {
    // A height out of reach keeps the hero rising through all 60 frames; at the normal 5 the hang
    // would cut the series short.
    hero->jumpNormalHeight = 1000;
    hero->MoveUp(false);
    const float speed = hero->speedJump;
    std::vector<float> steps;
    for (int i = 0; i < 60; ++i) {
        const float before = Position().y;
        Frames(1);
        steps.push_back(Position().y - before);
    }
    // The divisor starts at 1 and grows by 0.01 a frame: 1.01 in the first frame, 1.25 in the
    // 25th, 1.5 in the 50th. After that it stays, so the 60th frame is not divided by 1.6.
    EXPECT_NEAR(steps[0], speed / 1.01f * kFrame, 1e-4);
    EXPECT_NEAR(steps[24], speed / 1.25f * kFrame, 1e-4);
    EXPECT_NEAR(steps[49], speed / 1.5f * kFrame, 1e-4);
    EXPECT_NEAR(steps[59], speed / 1.5f * kFrame, 1e-4);
    EXPECT_FLOAT_EQ(hero->timeBeginJump, 1.5f);
}

TEST_F(HeroMotion, SideSwipeDuringAJumpMovesTheHeroButKeepsTheJumpClip) {
    hero->MoveUp(false);
    Frames(5);
    hero->MoveLeft(false);
    EXPECT_EQ(hero->mesAniRunNow, T::jumpNormal);
    ASSERT_TRUE(RunUntil([&] { return hero->doneMoveLeftRight; }, 1));
    EXPECT_FLOAT_EQ(Position().x, -5);
    // The side move is finished while the jump is still going on: the two run side by side, and
    // arriving in a lane must not end the jump.
    EXPECT_TRUE(hero->mesStartJump);
    ASSERT_TRUE(RunUntil([&] { return Idle() && hero->statusHero == StatusHero::run; }, 3));
    EXPECT_FLOAT_EQ(Position().x, -5);
}

TEST_F(HeroMotion, RollsHalveTheBoxUntilTheRollClipEnds) {
    hero->MoveDown(true);
    EXPECT_TRUE(hero->isDown);
    EXPECT_EQ(hero->mesAniRunNow, T::downNormal);
    EXPECT_FLOAT_EQ(box->transform().localScale().y, 0.9f);
    // The centre drops with the height, from 0.9 to 0.45, so the lower edge stays at the hero's
    // feet: 0.45 less half of 0.9 is 0.
    EXPECT_FLOAT_EQ(box->transform().localPosition().y, 0.45f);
    EXPECT_FLOAT_EQ(box->transform().localScale().x, 0.8f);
    hero->MoveDown(true);  // already rolling: kept for later
    EXPECT_EQ(hero->addMoreMove, 4);
    // The roll clip lasts 2.4 s at speed 3; then the box comes back and the buffered roll follows.
    ASSERT_TRUE(RunUntil([&] { return hero->addMoreMove == 0; }, 1.5f));
    // The buffer is empty but the hero is still down, because the waiting roll has started in
    // place of the first.
    EXPECT_TRUE(hero->isDown);
    ASSERT_TRUE(RunUntil([&] { return !hero->isDown; }, 1.5f));
    EXPECT_FLOAT_EQ(box->transform().localScale().y, 1.8f);
    EXPECT_FLOAT_EQ(box->transform().localPosition().y, 0.9f);
    EXPECT_EQ(hero->mesAniRunNow, T::runNormal);

    // In the air a roll cancels the rise and pulls the hero down fast.
    hero->MoveUp(false);
    Frames(12);
    const float high = Position().y;
    EXPECT_GT(high, 1);
    hero->MoveDown(false);
    EXPECT_FALSE(hero->mesStartJump);
    EXPECT_TRUE(hero->doneJumpHero);
    EXPECT_NEAR(hero->body()->velocity().y, -20 * 0.78f * 2, 1e-3);  // 31.2 units per second down
    Frames(6);
    // At 31.2 units a second, six frames cover about 3 units, so a drop of 1 leaves room. Landing
    // early is no problem either, since the hero started above 1.
    EXPECT_LT(Position().y, high - 1);
    ASSERT_TRUE(RunUntil([&] { return !hero->isDown; }, 1.5f));
    EXPECT_NEAR(Position().y, 0, 0.01);
    EXPECT_FLOAT_EQ(box->transform().localScale().y, 1.8f);
}

struct EdgeCase {
    float below;  // top of the next surface down
    bool falls;
};

class HeroEdge : public HeroFixture, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(HeroEdge, LeavingTheGroundFallsOnlyWithNoGroundNearBelow) {
    const EdgeCase c = GetParam();
    // The surface is placed by its centre, half a unit under its top: for -20 the centre is at
    // -20.5.
    Box("Lower", {0, c.below - 0.5f, 0}, {30, 1, 400}, "KTZ-Terrain");
    floor->transform().Translate({0, 0, -400});  // the track carries the floor away
    Frames(2);
    EXPECT_EQ(hero->checkFalling, c.falls);
    EXPECT_EQ(hero->statusHero, c.falls ? StatusHero::fall : StatusHero::run);
    if (c.falls) {
        EXPECT_EQ(hero->mesAniRunNow, T::fallNormal);
    }
    ASSERT_TRUE(RunUntil([&] { return Position().y < c.below + 0.01f; }, 4));
    // The height is awaited first because in the shallow case the status is already run, and this
    // condition alone could hold before the hero has come down.
    ASSERT_TRUE(RunUntil([&] { return hero->statusHero == StatusHero::run && !hero->checkFalling; }, 2));
    EXPECT_NEAR(Position().y, c.below, 0.01);
    // Asks the animation player itself, not only the hero's own record of its clip.
    EXPECT_TRUE(player->IsPlaying("runNormal"));
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
}

// One depth on each side of the limit, which lies somewhere between 3 and 20 units; its exact
// place is not fixed here.
INSTANTIATE_TEST_SUITE_P(Depths, HeroEdge, ::testing::Values(EdgeCase{-20, true}, EdgeCase{-3, false}));

TEST_F(HeroMotion, ItemsPutTheHeroIntoTheirLane) {
    struct Case {
        float x;
        int lane;
    };
    // The border is not halfway between lanes: 1.5 already belongs to lane 1 although lane 0 is
    // nearer, while -1.4 still belongs to lane 0. Far out, -9 gives the outer lane and not a lane
    // -2.
    for (Case c : {Case{4.6f, 1}, Case{-1.4f, 0}, Case{1.5f, 1}, Case{-2.5f, -1}, Case{2.5f, 1}, Case{0.5f, 0},
                   Case{-9, -1}}) {
        SCOPED_TRACE(c.x);
        hero->SetLaneFollowItem(c.x);
        EXPECT_EQ(hero->numberLaneOld, c.lane);
        EXPECT_EQ(hero->numberLaneNew, c.lane);
        // No frame has run, so the hero is placed in the lane directly instead of moving there.
        EXPECT_FLOAT_EQ(Position().x, c.lane * 5.0f);
        EXPECT_FLOAT_EQ(hero->oldPointBefore.x, c.lane * 5.0f);
    }
}

}  // namespace
}  // namespace hero_test
