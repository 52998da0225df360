// The effects the hero drives, on the real hero and physics: the speed lines of a flight, which stop
// when the flight comes down, and the hoverboard's sparks on the side of a wall ride.
#include <gtest/gtest.h>

#include "engine/scene/registry.h"
#include "game/game_components.h"
#include "game/hero/play_sparks_skis.h"
#include "game/track/barrier_information.h"
#include "game/track/particle_burst.h"
#include "game/track/particle_stream.h"
#include "game/hero/item_timer_panel.h"
#include "game/ui/run_end.h"
#include "tests/game/hero/hero_fixture.h"

namespace hero_test {
namespace {

class HeroEffects : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        RegisterGameComponents(ComponentRegistry::Global());  // the worn board is a copy of its model
        Modules::mainCharacter = ObjectRef(heroObject);
    }
    /// An effect of ParticleBurst `name` with one particle, under `parent`.
    Object* Burst(const char* name, Transform* parent) {
        Object* o = world.CreateObject(name, parent);
        o->AddComponent<ParticleBurst>();
        world.CreateObject("Spark", &o->transform())->transform().SetLocalPosition({0, 0.1f, -0.1f});
        return o;
    }
    static bool Playing(Object* effect) { return effect->GetComponent<ParticleBurst>()->isPlaying(); }
};

TEST_F(HeroEffects, AFlightStreamsTheSpeedLinesAroundTheCameraUntilItComesDown) {
    Object* camera = world.CreateObject("Camera");
    camera->transform().SetPosition({0, 4, -8});
    Object* lines = world.CreateObject("ParSpeedFly");
    Object* streak = world.CreateObject("Line", &lines->transform());
    streak->transform().SetLocalPosition({3, 1, 2});
    auto* stream = lines->AddComponent<ParticleStream>();
    stream->follow = ObjectRef(camera);
    stream->speed = 30;
    stream->length = 20;
    Modules::parSpeedFly = ObjectRef(lines);
    ASSERT_FALSE(streak->activeSelf());

    hero->speedJumpRocket = 10;
    hero->RunFunctionItem(TypeItems::jetpack, 0, false);
    ASSERT_TRUE(stream->isPlaying());
    EXPECT_TRUE(streak->activeSelf());
    Frames(6);  // 0.1 s: the streak has come 3 units nearer and wrapped to the far end of the stream
    EXPECT_NEAR(streak->transform().localPosition().z, 19, 0.05f);
    EXPECT_NEAR(streak->transform().localPosition().x, 3, 1e-4f);
    camera->transform().SetPosition({0, 14, -8});  // the camera rises with the hero
    Frames(1);
    EXPECT_NEAR(lines->transform().position().y, 14, 1e-4f);

    // The flight ends with its timer panel; the hero's fall back to the run stops the lines.
    PanelShowUseItem::RemoveAll(TypeItems::jetpack);
    ASSERT_TRUE(RunUntil([] { return !Modules::useRocket; }, 3));
    EXPECT_FALSE(stream->isPlaying());
    EXPECT_FALSE(streak->activeSelf());
    EXPECT_EQ(streak->transform().localPosition(), (Vec3{3, 1, 2}));
}

class HeroSparks : public HeroEffects, public testing::WithParamInterface<bool> {};  // the wall on the left

TEST_P(HeroSparks, AWallRideOnTheHoverboardSparksOnTheSideOfTheWall) {
    const bool left = GetParam();
    // The board model, as content builds it: sparks on each side.
    Object* board = world.CreateObject("Board");
    auto* sparks = board->AddComponent<PlaySparksSkis>();
    sparks->parLeft = ObjectRef(Burst("SparksLeft", &board->transform()));
    sparks->parRight = ObjectRef(Burst("SparksRight", &board->transform()));
    board->SetActive(false);
    Wearable(board);
    hero->mySkis = ObjectRef(board);
    hero->UseSkis();
    ASSERT_TRUE(Modules::useSkis);
    Object* ridden = hero->skisNow.get();
    ASSERT_NE(ridden, nullptr);
    Frames(40);  // on the board

    Object* wall = Box("Wall", {left ? -5.0f : 5.0f, 2, 0}, {3, 4, 6}, "KTZ-Barrier");
    wall->AddComponent<BarrierInformation>()->supportSkis = true;
    if (left) hero->MoveLeft(false);
    else hero->MoveRight(false);
    ASSERT_TRUE(RunUntil([&] { return hero->handleJumpSkisWall != 0; }, 1));
    EXPECT_EQ(hero->handleJumpSkisWall, left ? 1 : 2);
    EXPECT_EQ(Playing(ridden->FindChild("SparksLeft")), left);
    EXPECT_EQ(Playing(ridden->FindChild("SparksRight")), !left);
    EXPECT_FALSE(Playing(board->FindChild(left ? "SparksLeft" : "SparksRight")));  // the copy plays, not the model
}

INSTANTIATE_TEST_SUITE_P(Sides, HeroSparks, testing::Bool());

}  // namespace
}  // namespace hero_test
