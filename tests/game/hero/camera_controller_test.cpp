// The main camera: the hand-over from the menu's camera animation, smooth following, the cover rule,
// fixed shots, and the controller the hero steers.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/game_statics.h"
#include "engine/anim/animator.h"
#include "engine/physics/physics_world.h"
#include "engine/render/scene/camera.h"
#include "engine/scene/world.h"
#include "game/hero/camera_controller.h"
#include "game/hero/hero_controller.h"
#include "game/state/modules.h"

namespace {

using namespace engine;

class CameraTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr Vec3 kOffset{0, 4, -8};

    void SetUp() override {
        test::ResetGameStatics();
        world.AddSystem(std::make_unique<PhysicsWorld>());
        Object* page = world.CreateObject("containMainGame");
        Modules::containMainGame = ObjectRef(page);
        cameraObject = world.CreateObject("MainCamera", &page->transform());
        animator = cameraObject->AddComponent<Animator>();
        AnimatorState play;
        play.trigger = "TriPlay";
        play.name = "CameraMenuPlay";
        play.length = 0.5f;
        play.next = "CameraMenuRun";
        AnimatorState run;
        run.name = "CameraMenuRun";
        run.hold = true;
        animator->states = {play, run};
        camera = cameraObject->AddComponent<CameraController>();
        camera->originPoint = kOffset;
        camera->originAngle = {15, 0, 0};
        camera->timeFollow = 0.3f;  // the scene's lag

        heroObject = world.CreateObject("Hero");
        heroObject->transform().SetPosition({0, 0.3f, 0});
        Modules::mainCharacter = ObjectRef(heroObject);
        Modules::statusGame = StatusGame::play;
        world.RunFirstTicks();
    }
    void TearDown() override {
        test::ResetGameStatics();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kFrame))); }
    /// CallStart, the menu animation to its end, and the hand-over.
    void HandOver() {
        camera->CallStart();
        animator->SetTrigger("TriPlay");
        Seconds(0.7f);
        ASSERT_TRUE(camera->mesStartFollow);
    }
    Vec3 CameraPosition() const { return cameraObject->transform().position(); }

    World world;
    Object* cameraObject = nullptr;
    Animator* animator = nullptr;
    CameraController* camera = nullptr;
    Object* heroObject = nullptr;
};

TEST_F(CameraTest, HandsOverOnlyOnceTheMenuAnimationHasEnded) {
    camera->CallStart();
    EXPECT_FLOAT_EQ(camera->originTimeFollow, 0.3f);  // the scene's lag became the starting lag
    EXPECT_EQ(CameraPosition(), kOffset);
    Seconds(1.0f);  // the menu: no animation to the run yet
    EXPECT_FALSE(camera->mesStartFollow);
    EXPECT_EQ(CameraPosition(), kOffset);

    animator->SetTrigger("TriPlay");
    Seconds(0.45f);
    EXPECT_FALSE(camera->mesStartFollow);
    Seconds(0.2f);  // the state "CameraMenuRun" is reached and the next 0.1 s poll sees it
    EXPECT_TRUE(camera->mesStartFollow);
    EXPECT_FALSE(animator->enabled());
    EXPECT_EQ(camera->objectFollow.get(), heroObject);
    EXPECT_EQ(camera->deltaPoint, kOffset);
    EXPECT_EQ(camera->originDeltaPoint, kOffset);
    EXPECT_EQ(camera->deltaAngle, Vec3(15, 0, 0));

    // A reset goes back to the menu place and waits for the animation again.
    heroObject->transform().SetPosition({5, 0.3f, 0});
    camera->CallStart();
    animator->SetEnabled(true);
    animator->Play("CameraMenuPlay");
    Frames(10);
    EXPECT_FALSE(camera->mesStartFollow);
    EXPECT_EQ(CameraPosition(), kOffset);
}

TEST_F(CameraTest, DisablingCancelsTheHandOverAndEnablingRestartsIt) {
    animator->Play("CameraMenuRun");
    camera->CallStart();
    camera->SetEnabled(false);
    Seconds(0.5f);
    EXPECT_FALSE(camera->mesStartFollow);
    camera->SetEnabled(true);
    Seconds(0.05f);
    EXPECT_FALSE(camera->mesStartFollow);
    Seconds(0.1f);
    EXPECT_TRUE(camera->mesStartFollow);
}

TEST_F(CameraTest, FollowsTheHeroWithACriticallyDampedLag) {
    HandOver();
    Seconds(3.0f);
    EXPECT_NEAR(CameraPosition().y, 4.3f, 1e-3f);
    EXPECT_NEAR(cameraObject->transform().eulerAngles().x, 15.0f, 1e-2f);

    // A lane change of 5: after one lag time a critically damped follow has covered
    // 1 - 3e^-2 (59 %) of the way, and it never overshoots.
    heroObject->transform().SetPosition({5, 0.3f, 0});
    world.Frame(kFrame);
    EXPECT_GT(CameraPosition().x, 0.0f);
    EXPECT_LT(CameraPosition().x, 0.5f);
    Seconds(0.3f - kFrame);
    EXPECT_NEAR(CameraPosition().x, 5.0f * (1.0f - 3.0f * std::exp(-2.0f)), 0.15f);
    float highest = 0;
    for (int i = 0; i < 180; ++i) {
        world.Frame(kFrame);
        highest = std::max(highest, CameraPosition().x);
    }
    EXPECT_LE(highest, 5.0f);
    EXPECT_NEAR(CameraPosition().x, 5.0f, 1e-2f);
    EXPECT_NEAR(CameraPosition().z, -8.0f, 1e-3f);
}

TEST_F(CameraTest, CoverRuleKeepsTheCameraLowUnlessFlyingOrInTheOpen) {
    auto* hero = heroObject->AddComponent<HeroController>();
    hero->onlyShowMenu = 1;  // a passive hero: only its bonus-road flag is read
    HandOver();
    struct Case {
        const char* what;
        float heroY;
        bool allowHeadStart, rocket, flyScene, hiddenForBonus;
        float cameraY;
    };
    const Case cases[] = {
        // Under a cover the camera rises by 0.6 of the hero's climb above heightBasic (-1).
        {"covered", 4, false, false, false, false, 4 + 4 - 5 / 2.5f},
        {"covered, below heightBasic: ground -20.7", -10, false, false, false, false, -10 + 4 - 10.7f / 2.5f},
        {"covered, 15 or more above the ground", 14, false, false, false, false, 18},
        {"open sky", 4, true, false, false, false, 8},
        {"jetpack", 4, false, true, false, false, 8},
        {"balloon scene", 4, false, false, true, false, 8},
        {"hidden for the bonus road", 4, false, false, false, true, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Modules::allowUseHoverbike = c.allowHeadStart;
        Modules::useRocket = c.rocket;
        Modules::statusGame = c.flyScene ? StatusGame::flyScene : StatusGame::play;
        hero->hideMeshBonus = c.hiddenForBonus;
        heroObject->transform().SetPosition({0, c.heroY, 0});
        Seconds(4.0f);
        EXPECT_NEAR(CameraPosition().y, c.cameraY, 1e-2f);
    }
}

TEST_F(CameraTest, FixedShotHoldsForItsTimeThenFollowsWithTheNewLag) {
    HandOver();
    Seconds(2.0f);
    const Vec3 shot{0, 19.5f, -5.5f};
    camera->SetPointAngle(shot, {25, 0, 0}, 1.5f, 1.0f);
    EXPECT_EQ(CameraPosition(), shot);
    heroObject->transform().SetPosition({5, 0.3f, 0});
    Seconds(1.45f);
    EXPECT_EQ(CameraPosition(), shot);
    EXPECT_NEAR(cameraObject->transform().eulerAngles().x, 25.0f, 1e-3f);
    Seconds(0.1f);
    EXPECT_TRUE(camera->allowFollow);
    EXPECT_FLOAT_EQ(camera->timeFollow, 1.0f);
    EXPECT_LT(CameraPosition().y, shot.y);
    // The new lag of 1 s: after 1 s about 59 % of the 15.2 units down are covered.
    Seconds(0.95f);
    EXPECT_NEAR(CameraPosition().y, shot.y - 15.2f * (1.0f - 3.0f * std::exp(-2.0f)), 0.4f);
}

TEST_F(CameraTest, IsTheCurrentControllerWhileItLivesAndServesTheHerosSteering) {
    HandOver();
    ASSERT_EQ(CameraController::Current(), camera);
    camera->timeFollow = 1.0f;
    camera->ResetTimeFollow();
    EXPECT_FLOAT_EQ(camera->timeFollow, 0.3f);
    EXPECT_FLOAT_EQ(camera->originTimeFollow, 0.3f);

    cameraObject->transform().SetLocalEulerAngles({15, 0, 0});
    camera->LowerPitch(10);
    EXPECT_NEAR(cameraObject->transform().localEulerAngles().x, 5.0f, 1e-3f);
    camera->LowerPitch(10);
    EXPECT_NEAR(cameraObject->transform().localEulerAngles().x, 0.0f, 1e-3f);

    camera->UpdateDeltaPoint({0, 3, 0});
    EXPECT_EQ(camera->deltaPoint, Vec3(0, 7, -8));
    camera->ResetDeltaPoint();
    EXPECT_EQ(camera->deltaPoint, kOffset);

    world.Destroy(cameraObject);
    EXPECT_EQ(CameraController::Current(), nullptr);
}

}  // namespace

TEST_F(CameraTest, TheSafeFrameKeepsTheHeroInViewThroughLaneChangesAndHighJumps) {
    // The screen the camera draws: with no render system, the reference 480 x 800.
    auto* lens = cameraObject->AddComponent<engine::Camera>();
    HandOver();
    Seconds(1.0f);
    auto heroOnScreen = [&] {
        const Vec3 feet = heroObject->transform().position();
        struct Shares {
            float top, bottom, left, right;
        };
        const Vec3 head = lens->WorldToScreenPoint(feet + Vec3{0, camera->heroHeight, 0}, 480, 800);
        const Vec3 low = lens->WorldToScreenPoint(feet, 480, 800);
        const Vec3 mid = lens->WorldToScreenPoint(feet + Vec3{0, camera->heroHeight / 2, 0}, 480, 800);
        const float half = camera->heroHalfWidth / (2 * mid.z * std::tan(30 * kDegToRad) * 480.0f / 800.0f);
        return Shares{head.y / 800, low.y / 800, mid.x / 480 - half, mid.x / 480 + half};
    };
    struct Move {
        const char* what;
        Vec3 to;
        float lag;  // the follow lag the hero sets for the move
    };
    // Sudden moves, each far more than the lag lets the camera follow in a frame.
    const Move moves[] = {{"lane left", {-5, 0.3f, 0}, 0.25f},
                          {"two lanes right", {5, 0.3f, 0}, 0.25f},
                          {"high jump", {5, 9, 0}, 1.0f},
                          {"landing", {5, 0.3f, 0}, 1.0f}};
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        camera->timeFollow = m.lag;
        heroObject->transform().SetPosition(m.to);
        for (int frame = 0; frame < 30; ++frame) {
            Frames(1);
            const auto s = heroOnScreen();
            EXPECT_GE(s.top, camera->safeTop - 0.01f) << frame;
            EXPECT_LE(s.bottom, camera->safeBottom + 0.01f) << frame;
            EXPECT_GE(s.left, camera->safeSide - 0.01f) << frame;
            EXPECT_LE(s.right, 1 - camera->safeSide + 0.01f) << frame;
        }
    }
    // The lag still eases: some seconds after the last move the camera is back at its offset.
    Seconds(4.0f);
    const Vec3 expected = heroObject->transform().position() + kOffset;
    EXPECT_NEAR(CameraPosition().x, expected.x, 0.05f);
    // Following, it leaves out what lies between itself and the hero.
    EXPECT_GT(lens->nearCullDistance, 1.0f);
    EXPECT_LT(lens->nearCullDistance, Distance(CameraPosition(), heroObject->transform().position()));
}
