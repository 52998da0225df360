// The chooser's small components on a bare world: where a list thumbnail is put for its row on the
// screen, and the random menu animation that only plays on the main page.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/render/scene/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "game/heroes/call_ani_random.h"
#include "game/heroes/list_model_camera.h"
#include "game/state/modules.h"
#include "tests/support/game_statics.h"

namespace {

// Checks two small components without the real scene. A point computed for a screen spot is
// projected back through the same camera and must land on that spot, and a repeating random
// animation is timed while its page is off and then on. This helper compares two points axis by
// axis, with room for rounding.
void Near(engine::Vec3 a, engine::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST(ListModelCamera, APointPlacedForAScreenSpotShowsThereAtTheAskedDistance) {
    engine::World world;
    engine::Object* o = world.CreateObject("ThumbCamera");
    o->transform().SetPosition({500, -200, -10});
    // Camera position and rotation are both away from zero, so a result that mixes up world axes
    // and camera axes cannot pass by luck.
    o->transform().SetEulerAngles({10, 25, 0});
    auto* camera = o->AddComponent<engine::Camera>();
    camera->fieldOfView = 30;
    const engine::Vec2 screen{480, 800};
    struct Case {
        engine::CameraViewport port;
        engine::Vec2 spot;
    };
    // The small viewport covers x from 9.6 to 470.4 and y from 480 to 632 on the 480 x 800 screen,
    // so (470, 630) tests a spot just inside its corner.
    for (const Case c : {Case{{0, 0, 1, 1}, {240, 400}}, Case{{0, 0, 1, 1}, {10, 790}},
                         Case{{0.02f, 0.6f, 0.96f, 0.19f}, {60, 560}}, Case{{0.02f, 0.6f, 0.96f, 0.19f}, {470, 630}}}) {
        camera->viewport = c.port;
        const engine::Vec3 p = ListModelCamera::PointAtScreen(*camera, c.spot, screen, 5, {});
        const engine::Vec3 seen = camera->WorldToScreenPoint(p, screen.x, screen.y);
        EXPECT_NEAR(seen.x, c.spot.x, 0.01f);
        EXPECT_NEAR(seen.y, c.spot.y, 0.01f);
        EXPECT_NEAR(seen.z, 5, 1e-3f);
    }
    // The offset moves the point along the camera's own axes.
    camera->viewport = {};
    const engine::Vec3 base = ListModelCamera::PointAtScreen(*camera, {100, 100}, screen, 5, {});
    // One unit down in camera space equals the base point minus the camera's up axis turned into
    // the world.
    Near(ListModelCamera::PointAtScreen(*camera, {100, 100}, screen, 5, {0, -1, 0}), base - o->transform().rotation() * engine::Vec3{0, 1, 0});
}

class MenuComponentsTest : public ::testing::Test {
protected:
    void SetUp() override { test::ResetGameStatics(); }
    void TearDown() override { test::ResetGameStatics(); }
    void Run(float seconds) {
        // Rounded and not cut off, so a product just below a whole number does not lose a frame;
        // 1.2 s give 60 frames.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 50)); ++i) world.Frame(0.02f);
    }
    engine::World world;
};

TEST_F(MenuComponentsTest, TheRandomAnimationFiresOnlyWhileTheMainPageIsShown) {
    engine::Object* mainPage = world.CreateObject("containMainGame");
    Modules::containMainGame = engine::ObjectRef(mainPage);
    engine::Object* model = world.CreateObject("MenuModel");
    auto* animator = model->AddComponent<engine::Animator>();
    auto* random = model->AddComponent<CallAniRandom>();
    random->myAnimator = animator;
    // Equal bounds leave nothing to chance: a turn comes every 0.5 s.
    random->timeRandom = {0.5f, 0.5f};

    mainPage->SetActive(false);
    Run(1.2f);  // two turns while another page is shown
    EXPECT_EQ(animator->lastTrigger(), "");
    EXPECT_TRUE(random->IsInvoking("PlayAnimation"));  // it keeps going
    mainPage->SetActive(true);
    // The test has run 1.2 s by now, so the turn due at 1.5 s falls inside this half second.
    Run(0.5f);
    EXPECT_EQ(animator->lastTrigger(), "TriPlay");
}

}  // namespace
