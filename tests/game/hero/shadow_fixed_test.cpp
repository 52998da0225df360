// The hero's blob shadow: placed on the surface below, hidden over deep gaps and on the bonus road.
#include <gtest/gtest.h>

#include "tests/support/game_statics.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "game/hero/shadow_fixed.h"
#include "game/state/modules.h"

namespace {

using namespace engine;

// Sets up a hero with a ShadowFixed component above boxes on different layers and checks where its
// shadow ends up. The component gets a ray point one unit above the hero's origin; a test moves
// the hero, runs one frame and then looks at the shadow. Layers are defined before the boxes that
// look them up by name, and page and status go through the Modules statics, which are reset around
// each test.
class ShadowTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetGameStatics();
        Layers::Define(8, "KTZ-Terrain");
        Layers::Define(9, "KTZ-Barrier");
        world.AddSystem(std::make_unique<PhysicsWorld>());
        page = world.CreateObject("containMainGame");
        Modules::containMainGame = ObjectRef(page);
        // A box one unit high has its top half a unit above its centre: this floor ends at 0, the
        // deep one at -60 and the sign at 2.
        Box("Floor", {0, -0.5f, 0}, {4, 1, 4}, "KTZ-Terrain");
        Box("DeepFloor", {20, -60.5f, 0}, {4, 1, 4}, "KTZ-Terrain");
        Box("Sign", {-20, 1.5f, 0}, {4, 1, 4}, "Default");  // not a layer the shadow falls on
        hero = world.CreateObject("Hero");
        Object* point = world.CreateObject("PointRaycast", &hero->transform());
        point->transform().SetLocalPosition({0, 1, 0});
        shadow = hero->AddComponent<ShadowFixed>();
        shadow->pointRaycast = ObjectRef(point);
        Modules::statusGame = StatusGame::play;
    }
    void TearDown() override { test::ResetGameStatics(); }

    void Box(const char* name, Vec3 center, Vec3 size, const char* layer) {
        Object* o = world.CreateObject(name);
        o->SetLayer(Layers::NameToLayer(layer));
        o->transform().SetPosition(center);
        o->AddComponent<BoxCollider>()->SetSize(size);
    }
    // The shadow is updated during a frame, so moving the hero alone would leave it at the last
    // spot.
    void At(Vec3 p) {
        hero->transform().SetPosition(p);
        world.Frame(1.0f / 60.0f);
    }
    // Null covers both a shadow that does not exist and one that is switched off; tests that must
    // tell these apart read shadowShow themselves.
    Object* Shown() const {
        Object* s = shadow->shadowShow.get();
        return s && s->activeSelf() ? s : nullptr;
    }

    World world;
    Object* page = nullptr;
    Object* hero = nullptr;
    ShadowFixed* shadow = nullptr;
};

TEST_F(ShadowTest, LiesOnTheSurfaceBelowUnlessItIsTooDeepOrTheBonusRoadRuns) {
    At({0, 3, 0});
    ASSERT_TRUE(Shown());
    // The floor's top is at 0 and the shadow lies 0.1 above it, whatever the hero's height: 3
    // here, 0.5 further down.
    EXPECT_LT(Distance(Shown()->transform().position(), {0, 0.1f, 0}), 1e-4f);
    // The shadow hangs under the page and not under the hero, so it does not inherit the hero's
    // movement.
    EXPECT_EQ(Shown()->parentObject(), page);

    At({20, 0, 0});  // the ground is 60 below
    EXPECT_FALSE(Shown());
    At({-20, 4, 0});  // only a surface of another layer below
    EXPECT_FALSE(Shown());
    At({1, 0.5f, 0});
    ASSERT_TRUE(Shown());
    EXPECT_LT(Distance(Shown()->transform().position(), {1, 0.1f, 0}), 1e-4f);

    Modules::statusGame = StatusGame::bonusEffect;
    // The same place showed a shadow a moment ago, so only the status can have hidden it.
    At({1, 0.5f, 0});
    EXPECT_FALSE(Shown());
    Modules::statusGame = StatusGame::play;
    At({1, 0.5f, 0});
    EXPECT_TRUE(Shown());

    // Away from the run's pages the shadow is left as it is; RemoveShadow destroys it.
    page->SetActive(false);
    // This spot hid the shadow earlier in the test; that it stays active now shows that it is not
    // updated while the page is off.
    At({20, 0, 0});
    EXPECT_TRUE(shadow->shadowShow->activeSelf());
    page->SetActive(true);
    // Kept before the removal, so that the old object itself can be asked whether it was
    // destroyed. The next frame over the floor then makes a new shadow.
    Object* old = shadow->shadowShow.get();
    shadow->RemoveShadow();
    EXPECT_TRUE(old->isDestroyed());
    At({0, 3, 0});
    EXPECT_TRUE(Shown());
}

TEST_F(ShadowTest, TheLowLevelOfEffectsDropsTheShadow) {
    // Level 0 comes again after level 2 to check that a dropped shadow returns once the level
    // allows it.
    for (const auto& [level, shown] : {std::pair{0, true}, {1, true}, {2, false}, {0, true}}) {
        Modules::reducedEffect = level;
        At({0, 3, 0});
        EXPECT_EQ(Shown() != nullptr, shown) << "level " << level;
    }
}

}  // namespace
