// The magnets and their coin mover: what each kind pulls, how often it scans, and how a pulled coin
// is collected or given back to the track.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/game_statics.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/world.h"
#include "engine/ui/label.h"
#include "game/hero/magnet_controller.h"
#include "game/hero/move_to_magnet.h"
#include "game/state/modules.h"
#include "game/track/item_information.h"

namespace {

using namespace engine;

// Builds a bare world with one physics system, a hero at height 0.3, a piece that parents the
// coins and a label for the coin count, and hands hero and label to the code under test through
// the Modules statics. Each test hangs a magnet on a model under the hero, lays out coins and runs
// frames of 0.02 s. A coin counts as pulled while it carries a MoveToMagnet component, so the
// tests read a whole flight from that component, the coin's parent, its collider and
// Modules::coinPlayer. The statics outlive a test, which is why they are reset on both sides of
// it.
class MagnetTest : public ::testing::Test {
protected:
    // One physics step per frame, so that steps can be counted.
    static constexpr float kFrame = 0.02f;

    void SetUp() override {
        test::ResetGameStatics();
        world.AddSystem(std::make_unique<PhysicsWorld>());
        hero = world.CreateObject("Hero");
        hero->transform().SetPosition({0, 0.3f, 0});
        Modules::mainCharacter = ObjectRef(hero);
        piece = world.CreateObject("Piece");
        Object* label = world.CreateObject("TextCoinPlay");
        coinLabel = label->AddComponent<engine::Label>();
        Modules::textCoinPlay = ObjectRef(label);
        Modules::statusGame = StatusGame::play;
    }
    void TearDown() override { test::ResetGameStatics(); }

    // The place is relative to the hero, so {0.3, 1.2, 0} puts the magnet at (0.3, 1.5, 0) in the
    // world. The kind is set before any frame runs, so the first scan already sees it.
    MagnetController* Magnet(TypeMagnet kind, Vec3 localPlace = {}) {
        Object* model = world.CreateObject("Model", &hero->transform());
        model->transform().SetLocalPosition(localPlace);
        auto* magnet = model->AddComponent<MagnetController>();
        magnet->typeMagnet = kind;
        return magnet;
    }
    /// A coin of the track (trigger, item data, its visuals as first child) on the piece.
    Object* Coin(Vec3 place, TypeItems kind = TypeItems::coin) {
        // The mesh has to be the first child: a test switches off child 0 to stand for a coin that
        // was already picked up.
        Object* coin = world.CreateObject("Coin", &piece->transform());
        coin->transform().SetPosition(place);
        coin->AddComponent<ItemInformation>()->typeItem = kind;
        coin->AddComponent<BoxCollider>()->isTrigger = true;
        world.CreateObject("Mesh", &coin->transform());
        return coin;
    }
    // The component is there only during the flight, so false means either never pulled or already
    // finished; the callers tell the two apart by parent and active state.
    static bool Pulled(const Object* coin) { return coin->GetComponent<MoveToMagnet>() != nullptr; }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }

    World world;
    Object* hero = nullptr;
    Object* piece = nullptr;
    engine::Label* coinLabel = nullptr;
};

TEST_F(MagnetTest, PullsTheCoinsInRangeAndCollectsThemAtTheMagnet) {
    MagnetController* magnet = Magnet(TypeMagnet::magnet, {0.3f, 1.2f, 0});
    // Seen from the magnet at (0.3, 1.5, 0) this coin is about 6.03 units away and the next one
    // about 12.01, which puts the two on either side of the range.
    Object* near = Coin({0, 1, 6});
    Object* far = Coin({0, 1, 12});
    Object* key = Coin({1, 1, 3}, TypeItems::key);
    Object* taken = Coin({-1, 1, 3});
    taken->transform().GetChild(0)->object().SetActive(false);  // already picked up
    Steps(1);
    EXPECT_TRUE(Pulled(near));
    EXPECT_FALSE(Pulled(far));
    EXPECT_FALSE(Pulled(key));
    EXPECT_FALSE(Pulled(taken));
    EXPECT_EQ(near->parentObject(), nullptr);  // off the track while it flies
    EXPECT_FALSE(near->GetComponent<BoxCollider>()->enabled());

    // 0.1 units a step over about 6 units.
    Steps(58);
    // After 59 steps of 0.1 the coin has covered at most 5.9 of its 6.03 units, so it must still
    // be flying; the next six steps carry it past the end.
    EXPECT_TRUE(Pulled(near));
    Steps(6);
    EXPECT_FALSE(Pulled(near));
    EXPECT_EQ(Modules::coinPlayer, 1);
    EXPECT_EQ(coinLabel->text, "1");
    EXPECT_FALSE(near->activeSelf());
    EXPECT_EQ(near->parentObject(), piece);
    EXPECT_TRUE(near->GetComponent<BoxCollider>()->enabled());
    // The coin is collected where its last step left it, up to one step of 0.1 from the magnet;
    // the rest is room for rounding.
    EXPECT_LT(Distance(near->transform().position(), magnet->transform().position()), 0.1f + 1e-4f);
    EXPECT_FALSE(Pulled(far));
    EXPECT_TRUE(far->activeSelf());
}

TEST_F(MagnetTest, ScansAtMostEveryTenthOfASecondOfGameTime) {
    Magnet(TypeMagnet::magnet);
    Steps(1);  // the first scan
    // Made after the first scan, so only the second scan can find it, and the frame in which it is
    // pulled gives the gap between the two.
    Object* coin = Coin({0, 1, 5});
    Steps(4);
    EXPECT_FALSE(Pulled(coin));
    Steps(1);  // 0.1 s after the first scan
    EXPECT_TRUE(Pulled(coin));

    // Many steps in one frame still scan once per 0.1 s; a paused game does not scan at all.
    Object* late = Coin({0, 1, 4});
    world.Frame(0.08f);  // four steps, the last one 0.08 s after the last scan
    EXPECT_FALSE(Pulled(late));
    // With a time scale of 0 the half second below adds no game time, so the gap stays at 0.08 s
    // and the single step after the pause brings it to 0.1 s.
    world.clock().timeScale = 0;
    world.Frame(0.5f);
    EXPECT_FALSE(Pulled(late));
    world.clock().timeScale = 1;
    Steps(1);
    EXPECT_TRUE(Pulled(late));
}

TEST_F(MagnetTest, ShoesAndHoverboardPullOnlyCoinsInTheLaneBelowAndBehind) {
    Magnet(TypeMagnet::sneaker);
    // Each of the first three coins breaks just one condition for a hero at (0, 0.3, 0): this one
    // is 5 units to the side, the next lies in front, the third is higher than the hero. The
    // fourth meets all of them.
    Object* nextLane = Coin({5, 0, -1});
    Object* ahead = Coin({0, 0, 2});
    Object* above = Coin({0, 1, -1});
    Object* belowBehind = Coin({0.4f, 0, -1});
    Steps(1);
    EXPECT_FALSE(Pulled(nextLane));
    EXPECT_FALSE(Pulled(ahead));
    EXPECT_FALSE(Pulled(above));
    EXPECT_TRUE(Pulled(belowBehind));
    // The coin flies to the hero itself and not to the model that carries the MagnetController.
    EXPECT_EQ(belowBehind->GetComponent<MoveToMagnet>()->myMagnet.get(), hero);
}

TEST_F(MagnetTest, OnlyTheStrongestWornMagnetScans) {
    struct Case {
        const char* what;
        TypeMagnet kind;
        bool useMagnet, usePower;
        bool scans;
    };
    // Shoes give way to useMagnet, the hoverboard gives way to useMagnet or usePower, and the
    // magnet scans with both flags set.
    const Case cases[] = {
        {"shoes beside the magnet", TypeMagnet::sneaker, true, true, false},
        {"shoes alone", TypeMagnet::sneaker, false, true, true},
        {"hoverboard beside the shoes", TypeMagnet::hoverboard, false, true, false},
        {"hoverboard beside the magnet", TypeMagnet::hoverboard, true, false, false},
        {"hoverboard alone", TypeMagnet::hoverboard, false, false, true},
        {"the magnet", TypeMagnet::magnet, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MagnetController* magnet = Magnet(c.kind);
        Modules::useMagnet = c.useMagnet;
        Modules::usePower = c.usePower;
        // Below and behind the hero, so the spot suits the narrow area of shoes and hoverboard as
        // well as the magnet's.
        Object* coin = Coin({0, 0, -1});
        // Six steps are 0.12 s, longer than the scan gap, yet too short for the coin to cover its
        // 1.04 units at 0.1 a step, so a pulled coin is still in flight when it is checked.
        Steps(6);
        EXPECT_EQ(Pulled(coin), c.scans);
        // Coin and magnet both go, or the next case would run with two magnets scanning.
        world.Destroy(coin);
        world.Destroy(&magnet->object());
    }
}

TEST_F(MagnetTest, ACoinInFlightGoesBackUncountedWhenTheRunEndsOrTheMagnetGoes) {
    MagnetController* magnet = Magnet(TypeMagnet::magnet, {0, 1, 0});
    // At 8 units a flight takes about 80 steps, so both coins are still far from the magnet when
    // it is destroyed.
    Object* first = Coin({0, 1, 8});
    Object* second = Coin({0, 1, -8});
    Steps(3);
    ASSERT_TRUE(Pulled(first) && Pulled(second));

    world.Destroy(&magnet->object());
    Steps(1);
    for (Object* coin : {first, second}) {
        EXPECT_FALSE(Pulled(coin));
        EXPECT_FALSE(coin->activeSelf());
        EXPECT_EQ(coin->parentObject(), piece);
    }

    Magnet(TypeMagnet::magnet, {0, 1, 0});
    Object* third = Coin({0, 1, 8});
    Steps(2);
    ASSERT_TRUE(Pulled(third));
    Modules::statusGame = StatusGame::over;  // the hero crashed
    Steps(1);
    EXPECT_FALSE(Pulled(third));
    EXPECT_FALSE(third->activeSelf());
    EXPECT_EQ(third->parentObject(), piece);
    // The total covers all three coins so far: each was hidden and given back, but none was
    // counted.
    EXPECT_EQ(Modules::coinPlayer, 0);

    // A coin hidden in flight by someone else (a revival clearing the track) goes back too.
    Modules::statusGame = StatusGame::play;
    Object* fourth = Coin({0, 1, 8});
    Steps(6);
    ASSERT_TRUE(Pulled(fourth));
    // Here the mover finds its own coin inactive while magnet and run go on, a third way for a
    // flight to end early.
    fourth->SetActive(false);
    Steps(1);
    EXPECT_FALSE(Pulled(fourth));
    EXPECT_EQ(fourth->parentObject(), piece);
    EXPECT_TRUE(fourth->GetComponent<BoxCollider>()->enabled());
    EXPECT_EQ(Modules::coinPlayer, 0);
}

}  // namespace
