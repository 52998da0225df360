// The chaser: its delayed replay of the hero, its near and far places by distanceEnemy, its clips and
// its end pose.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "tests/support/game_statics.h"
#include "engine/anim/clip_player.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/world.h"
#include "game/hero/camera_controller.h"
#include "game/hero/enemy_controller.h"
#include "game/hero/hero_controller.h"
#include "game/state/modules.h"

namespace {

using namespace engine;

class ChaserTest : public ::testing::Test {
protected:
    // One physics step per frame, so that the delay can be counted in steps.
    static constexpr float kFrame = 0.02f;

    void SetUp() override {
        test::ResetGameStatics();
        world.AddSystem(std::make_unique<PhysicsWorld>());

        // A passive hero whose place and state the test sets.
        heroObject = world.CreateObject("Hero");
        heroObject->transform().SetPosition({0, 0.3f, 0});
        hero = heroObject->AddComponent<HeroController>();
        hero->onlyShowMenu = 1;
        Modules::mainCharacter = ObjectRef(heroObject);

        Object* chaserObject = world.CreateObject("Chaser");
        figure = world.CreateObject("Base", &chaserObject->transform());
        player = chaserObject->AddComponent<ClipPlayer>();
        chaser = chaserObject->AddComponent<EnemyController>();
        chaser->aniEnemy = player;
        chaser->aniRun = ClipRef("chaserRun", 0.5f, true);
        chaser->aniJump = ClipRef("chaserJump", 0.6f);
        chaser->aniFall = ClipRef("chaserFall", 0.5f);
        chaser->aniStan = ClipRef("chaserStun", 1.5f);
        chaser->aniAttack = ClipRef("chaserAttack", 0.9f);
        chaser->pointZNear = -4;
        chaser->pointZFar = -15;
        chaser->pointX = 0;

        Modules::statusGame = StatusGame::play;
        Modules::distanceEnemy = 1;
        world.RunFirstTicks();
    }
    void TearDown() override {
        test::ResetGameStatics();
    }

    EnemyController::Clip ClipRef(const std::string& name, float length, bool loop = false) {
        clips.push_back(AnimationClip{name, length, loop, {}, {}});
        EnemyController::Clip ref;
        ref.Set(name, &clips.back());
        return ref;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }
    Vec3 Place() const { return chaser->transform().position(); }

    std::deque<AnimationClip> clips;  // they outlive the world's players
    World world;
    Object* heroObject = nullptr;
    HeroController* hero = nullptr;
    Object* figure = nullptr;
    ClipPlayer* player = nullptr;
    EnemyController* chaser = nullptr;
};

TEST_F(ChaserTest, RepeatsTheHerosLaneChangeAndJumpTenStepsLater) {
    chaser->ReStart(true);
    EXPECT_EQ(Place(), Vec3(0, 0.3f, -4));
    // The hero changes lane at once in the restart's first step: the chaser does not follow yet.
    heroObject->transform().SetPosition({5, 0.3f, 0});
    Steps(9);
    EXPECT_FLOAT_EQ(chaser->pointNewEnemy.x, 0);
    EXPECT_NEAR(Place().x, 0, 1e-4f);
    Steps(1);  // the tenth step replays the first record
    EXPECT_FLOAT_EQ(chaser->pointNewEnemy.x, 5);

    // A jump recorded now shows its clip ten steps later; the lane line stays the hero's.
    hero->statusHero = StatusHero::jump;
    Steps(9);
    EXPECT_EQ(chaser->mesRunAniNow, StatusHero::run);
    EXPECT_TRUE(player->IsPlaying("chaserRun"));
    Steps(1);
    EXPECT_EQ(chaser->mesRunAniNow, StatusHero::jump);
    EXPECT_TRUE(player->IsPlaying("chaserJump"));
    EXPECT_FLOAT_EQ(player->State("chaserJump")->speed, 0.75f);
    EXPECT_NEAR(Place().x, 5, 0.05f);  // eased in at 20 × frame time a frame
    EXPECT_FLOAT_EQ(Place().z, -4);

    // Nothing is recorded while paused, nor while the time scale is 0.
    const size_t held = chaser->stepHero.size();
    Modules::statusGame = StatusGame::pause;
    Steps(5);
    Modules::statusGame = StatusGame::play;
    world.clock().timeScale = 0;
    Steps(5);
    EXPECT_EQ(chaser->stepHero.size(), held);
}

TEST_F(ChaserTest, RunClipSpeedFollowsTheRunsAnimationSpeed) {
    Modules::moreSpeedAni = 0.5f;
    chaser->ReStart(false);
    ASSERT_TRUE(player->IsPlaying("chaserRun"));
    EXPECT_FLOAT_EQ(player->State("chaserRun")->speed, 1.25f);
    Modules::moreSpeedAni = 2.0f;
    chaser->ReStart(false);
    EXPECT_FLOAT_EQ(player->State("chaserRun")->speed, Modules::maxSpeedAni);
}

TEST_F(ChaserTest, NearAndFarPlacesFollowDistanceEnemy) {
    chaser->ReStart(true);
    EXPECT_TRUE(figure->activeSelf());

    // Dropping back: 15 × speedGame units a second, then out of sight.
    Modules::distanceEnemy = 2;
    Steps(10);
    EXPECT_NEAR(Place().z, -4 - 15 * Modules::speedGame * 10 * kFrame, 1e-3f);
    EXPECT_TRUE(figure->activeSelf());
    Steps(60);
    EXPECT_FLOAT_EQ(Place().z, -15);
    EXPECT_FALSE(chaser->mesMoveNearFar);
    EXPECT_FALSE(figure->activeSelf());

    // A stumble brings it near again, shown at once.
    Modules::distanceEnemy = 1;
    Steps(1);
    EXPECT_TRUE(figure->activeSelf());
    Steps(60);
    EXPECT_FLOAT_EQ(Place().z, -4);

    // Caught: the hero places the current chaser at once, keeping its x; no move starts.
    chaser->transform().SetPosition({2, 0.3f, -9});
    Modules::distanceEnemy = 0;
    ASSERT_EQ(EnemyController::Current(), chaser);
    EnemyController::Current()->SetNearFarPoint(false);
    EXPECT_EQ(Place(), Vec3(2, 0.3f, -4));
    Steps(1);
    EXPECT_FALSE(chaser->mesMoveNearFar);
    EXPECT_FLOAT_EQ(Place().z, -4);

    // A restart after a revival (far) places it far and hidden.
    Modules::distanceEnemy = 2;
    chaser->ReStart(false);
    EXPECT_EQ(Place(), Vec3(0, 0.3f, -15));
    EXPECT_FALSE(figure->activeSelf());
}

TEST_F(ChaserTest, StaysHiddenOnTheBonusRoad) {
    chaser->ReStart(true);
    Modules::useBonus = true;
    chaser->HideMesh();
    Modules::distanceEnemy = 2;
    Steps(2);
    Modules::distanceEnemy = 1;
    Steps(2);
    EXPECT_FALSE(figure->activeSelf());
    chaser->ShowMesh();
    EXPECT_FALSE(figure->activeSelf());
    Modules::useBonus = false;
    chaser->ShowMesh();
    EXPECT_TRUE(figure->activeSelf());
}

TEST_F(ChaserTest, EndOfTheRunStrikesOrStandsStunned) {
    struct Case {
        StatusHero heroState;
        const char* clip;  // "" none
    };
    const Case cases[] = {
        {StatusHero::fallC, "chaserAttack"},
        {StatusHero::fallA, "chaserStun"},
        {StatusHero::fallB, "chaserStun"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        Modules::statusGame = StatusGame::play;
        chaser->ReStart(false);
        hero->statusHero = c.heroState;
        Modules::statusGame = StatusGame::over;
        Steps(1);
        EXPECT_TRUE(chaser->overGame);
        EXPECT_TRUE(player->IsPlaying(c.clip));
        EXPECT_EQ(player->State(c.clip)->wrapMode, WrapMode::once);
        // Played once: over, nothing starts again after it.
        Steps(150);
        EXPECT_FALSE(player->IsPlaying());
    }
    // The hero's crash state not set yet: the pose waits for it.
    Modules::statusGame = StatusGame::play;
    chaser->ReStart(false);
    hero->statusHero = StatusHero::run;
    Modules::statusGame = StatusGame::over;
    Steps(1);
    EXPECT_FALSE(chaser->overGame);
    EXPECT_TRUE(player->IsPlaying("chaserRun"));
}

}  // namespace

TEST_F(ChaserTest, NeverRisesIntoTheCamerasSightLineToTheHero) {
    // A camera behind and above the hero, as in a run; the chaser near, between the two.
    Object* cameraObject = world.CreateObject("MainCamera");
    cameraObject->transform().SetPosition({0, 7.2f, -8.2f});
    cameraObject->AddComponent<CameraController>();
    world.RunFirstTicks();
    chaser->ReStart(true);
    auto sightLineAtChaser = [&] {
        const Vec3 eye = cameraObject->transform().position(), feet = heroObject->transform().position();
        return eye.y + (feet.y - eye.y) * (Place().z - eye.z) / (feet.z - eye.z);
    };
    // The hero lands from a high jump while the chaser, ten steps behind, is still up in the air.
    for (const float height : {0.3f, 2.5f, 5.0f, 2.5f, 0.3f, 0.3f}) {
        heroObject->transform().SetPosition({0, height, 0});
        for (int i = 0; i < 6; ++i) {
            Steps(1);
            EXPECT_LE(Place().y + chaser->figureHeight, sightLineAtChaser() + 1e-3f) << height;
        }
    }
    // In another lane it stands in nobody's way and repeats the hero's height as recorded.
    heroObject->transform().SetPosition({5, 4.0f, 0});
    Steps(30);
    heroObject->transform().SetPosition({0, 0.3f, 0});
    Steps(3);  // the chaser, still in the right lane, keeps the height it copies
    EXPECT_NEAR(Place().x, 5, 0.3f);
    EXPECT_GT(Place().y, 2.0f);
}
