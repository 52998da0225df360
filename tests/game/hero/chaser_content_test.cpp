// The chaser, the police car and the main camera as content authors them: the chaser has every clip
// and the clips' bones and runs after a hero; the main camera hands over to following after the
// menu's play animation; the worn item models carry their magnets; the hero casts its shadow.
#include <gtest/gtest.h>

#include <utility>

#include "tests/support/real_content_fixture.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip_loader.h"
#include "engine/content/content_library.h"
#include "engine/content/engine_components.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/settings_store.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "game/game_components.h"
#include "game/game_content.h"
#include "game/hero/camera_controller.h"
#include "game/hero/enemy_controller.h"
#include "game/hero/hero_controller.h"
#include "game/hero/magnet_controller.h"
#include "game/hero/shadow_fixed.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"

namespace {

using namespace engine;

using ChaserContent = test::RealContentFixture;

// The hero is a bare object whose HeroController has onlyShowMenu set to 1, registered as
// Modules::mainCharacter before the chaser is instantiated. The authored setup is checked first,
// then half a second of running.
TEST_F(ChaserContent, TheChaserHasItsClipsAndBonesAndRunsBehindTheHero) {
    const Object* tpl = content.FindTemplate("enemyLeft");
    ASSERT_NE(tpl, nullptr);
    Object* hero = world.CreateObject("Hero");
    hero->AddComponent<HeroController>()->onlyShowMenu = 1;
    Modules::mainCharacter = ObjectRef(hero);
    Object* chaserObject = world.Instantiate(*tpl);
    auto* chaser = chaserObject->GetComponent<EnemyController>();
    ASSERT_NE(chaser, nullptr);
    // The template's reference has to resolve to the ClipPlayer on this instance's own object; the
    // IsPlaying checks below go through it.
    ASSERT_EQ(chaser->aniEnemy.get(), chaserObject->GetComponent<ClipPlayer>());
    // Clip tracks find their bones by name, so a bone renamed in either the model or a clip fails
    // here, with both names in the message.
    for (const EnemyController::Clip* clip : {&chaser->aniRun, &chaser->aniJump, &chaser->aniFall, &chaser->aniStan,
                                              &chaser->aniAttack, &chaser->aniIdleStart}) {
        // An ASSERT, because the next line dereferences the clip.
        ASSERT_TRUE(*clip) << clip->Name();
        for (const BoneTrack& track : clip->get()->tracks)
            EXPECT_NE(chaserObject->FindDescendant(track.bone), nullptr) << clip->Name() << " " << track.bone;
    }
    EXPECT_TRUE(chaser->aniEnemy->IsPlaying("chaserIdleStart"));  // from its creation
    // Together the two checks give pointZFar < pointZNear < 0: both places lie on the negative z
    // side, the far one further out.
    EXPECT_LT(chaser->pointZFar, chaser->pointZNear);
    EXPECT_LT(chaser->pointZNear, 0.0f);

    Modules::statusGame = StatusGame::play;
    // With distanceEnemy at 1, the chaser must stand exactly at pointZNear once the 30 frames (0.5
    // s) after ReStart have passed.
    Modules::distanceEnemy = 1;
    chaser->ReStart(false);
    for (int i = 0; i < 30; ++i) world.Frame(1.0f / 60.0f);
    EXPECT_TRUE(chaser->aniEnemy->IsPlaying("chaserRun"));
    EXPECT_FLOAT_EQ(chaserObject->transform().position().z, chaser->pointZNear);
    EXPECT_TRUE(chaserObject->transform().GetChild(0)->object().activeSelf());

    const Object* car = content.FindTemplate("policeCar");
    ASSERT_NE(car, nullptr);
    EXPECT_NE(car->GetComponent<MeshRenderer>(), nullptr);
}

// Runs on the authored MainGame scene instead of a hand-built camera, so the animator's states and
// the camera's offsets are the ones content gives.
TEST_F(ChaserContent, TheMainCameraHandsOverToFollowingOnceThePlayAnimationHasRun) {
    std::string error;
    ASSERT_TRUE(content.BuildScene(world, "MainGame", error)) << error;
    Object* page = world.Find("containMainGame");
    ASSERT_NE(page, nullptr);
    Object* cameraObject = page->FindChild("MainCamera");
    ASSERT_NE(cameraObject, nullptr);
    auto* camera = cameraObject->GetComponent<CameraController>();
    ASSERT_NE(camera, nullptr);
    world.Frame(1.0f / 60.0f);  // the page resets the game at its first tick
    camera->CallStart();
    // Half a second with no trigger fired: CallStart alone must not start the following while an
    // animator is present.
    for (int i = 0; i < 30; ++i) world.Frame(1.0f / 60.0f);
    auto* animator = cameraObject->GetComponent<Animator>();
    // A scene camera without an Animator is accepted too; the menu wait is then skipped and only
    // the hand-over itself is required.
    if (animator) {
        EXPECT_FALSE(camera->mesStartFollow);  // the menu waits for the play animation
        animator->SetTrigger("TriPlay");
    }
    // Waits at most 90 frames (1.5 s) and stops at the first one that sees the hand-over, so the
    // test doesn't depend on the exact length of the authored animation.
    for (int i = 0; i < 90 && !camera->mesStartFollow; ++i) world.Frame(1.0f / 60.0f);
    EXPECT_TRUE(camera->mesStartFollow);
    // Once following, the offset from the hero must be the authored originPoint.
    EXPECT_EQ(camera->deltaPoint, camera->originPoint);

    // The item models the hero wears carry their magnets.
    for (auto [model, kind] : {std::pair{"Models/ItemMagnet", TypeMagnet::magnet},
                               std::pair{"Models/ItemShoeLeft", TypeMagnet::sneaker},
                               std::pair{"Models/ItemShoeRight", TypeMagnet::sneaker}}) {
        // The names are paths below the page, so moving a model to another parent fails here as
        // well as removing it.
        const Object* o = page->FindChild(model);
        ASSERT_NE(o, nullptr) << model;
        const auto* magnet = o->GetComponent<MagnetController>();
        ASSERT_NE(magnet, nullptr) << model;
        EXPECT_EQ(magnet->typeMagnet, kind) << model;
    }
    // The worn hoverboard pulls the coins it jumps over; the same board lying on the track as a
    // pickup pulls nothing.
    const Object* board = content.FindTemplate("ModelHoverboard");
    ASSERT_NE(board, nullptr);
    const auto* boardMagnet = board->GetComponent<MagnetController>();
    ASSERT_NE(boardMagnet, nullptr);
    EXPECT_EQ(boardMagnet->typeMagnet, TypeMagnet::hoverboard);
    EXPECT_TRUE(boardMagnet->enabled());
    const Object* pickup = content.FindTemplate("ItemHoverboard");
    ASSERT_NE(pickup, nullptr);
    const Object* pickupMesh = pickup->FindChild("Mesh");
    ASSERT_NE(pickupMesh, nullptr);
    const auto* pickupMagnet = pickupMesh->GetComponent<MagnetController>();
    // Either no magnet at all or a disabled one passes; the null test comes first so that
    // enabled() is called only on a magnet that exists.
    EXPECT_TRUE(!pickupMagnet || !pickupMagnet->enabled());
}

TEST_F(ChaserContent, TheHeroCastsItsShadowOnTheRoadBelowIt) {
    Object* page = world.CreateObject("containMainGame");
    Modules::containMainGame = ObjectRef(page);
    Object* road = world.CreateObject("Road");
    road->SetLayer(Layers::NameToLayer("KTZ-Terrain"));
    // The box is 1 high and centred at y -0.5, so its top face lies at y 0. Its width of 15
    // reaches from x -7.5 to 7.5, which leaves road under the hero at x 5.
    road->transform().SetPosition({0, -0.5f, 0});
    road->AddComponent<BoxCollider>()->SetSize({15, 1, 40});
    const Object* tpl = content.FindTemplate("Hero001");
    ASSERT_NE(tpl, nullptr);
    Object* hero = world.Instantiate(*tpl);
    // Off centre and 2 above the road, so a shadow left at the origin or at the hero's own height
    // would fail the position checks.
    hero->transform().SetPosition({5, 2, 0});
    auto* shadow = hero->GetComponent<ShadowFixed>();
    ASSERT_NE(shadow, nullptr);
    world.Frame(1.0f / 60.0f);
    const Object* blob = shadow->shadowShow.get();
    ASSERT_NE(blob, nullptr);
    EXPECT_TRUE(blob->activeInHierarchy());
    EXPECT_NEAR(blob->transform().position().x, hero->transform().position().x, 1e-3f);
    // Measured from the road, not the hero: 0.1 above the top face at y 0, although the hero is at
    // y 2.
    EXPECT_NEAR(blob->transform().position().y, 0.1f, 1e-3f);
}

}  // namespace
