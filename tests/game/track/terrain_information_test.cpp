/*
 * Builds small track pieces in code and checks how TerrainInformation lists the displays and
 * insteads below a piece, remembers where they stood and lays the piece afresh. MakePiece builds
 * the object tree, fills in the component's fields and then has it collect its lists; the tests
 * disturb the objects, call Restart and look at places, active flags and start counts.
 * Restart(false) does the work within the call, Restart(true) spreads it over the frames that
 * follow. Modules::reducedEffect is global, so the test that changes it puts it back.
 */
#include <gtest/gtest.h>

#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "game/state/modules.h"
#include "game/track/terrain_information.h"

using namespace engine;

namespace {

// Stands in for a barrier or an item: counts the starts the piece gives it.
class Starter : public Component {
public:
    // The type name is chosen at construction, so one class can pass for several kinds of
    // component: an item by default, a barrier when given "BarrierController".
    explicit Starter(std::string type = "ItemInformation") : type_(std::move(type)) {
        Expose("CallStart", [this] { ++starts; });
    }
    std::string_view TypeName() const override { return type_; }
    int starts = 0;

private:
    std::string type_;
};

struct Piece {
    World* w;
    Object* root;
    TerrainInformation* info;
    std::vector<Object*> coins, insteads;
};

// A piece with one coin row of `coinCount` displays, `insteadCount` insteads, and a group of two
// plain objects in listObjectChilds.
Piece MakePiece(World& w, int coinCount, int insteadCount, bool withContainers) {
    Piece p{&w, w.CreateObject("Piece"), nullptr, {}, {}};
    p.info = p.root->AddComponent<TerrainInformation>();
    Object* coinDisplays = w.CreateObject("CoinDisplays", &p.root->transform());
    Object* coinInsteads = w.CreateObject("CoinInsteads", &p.root->transform());
    Object* row = w.CreateObject("Row", &coinDisplays->transform());
    for (int i = 0; i < coinCount; ++i) {
        Object* c = w.CreateObject("Coin", &row->transform());
        // The coins stand 2 apart along z, so a mixed-up origin would show: coin 2 belongs at z =
        // 4.
        c->transform().SetLocalPosition({0, 0, 2.0f * i});
        c->AddComponent<Starter>();
        p.coins.push_back(c);
    }
    Object* irow = w.CreateObject("Row", &coinInsteads->transform());
    for (int i = 0; i < insteadCount; ++i) {
        Object* c = w.CreateObject("Instead", &irow->transform());
        c->transform().SetLocalPosition({1, 0, 1.0f * i});
        p.insteads.push_back(c);
    }
    p.info->coinDisplays = coinDisplays;
    p.info->coinInsteads = coinInsteads;
    if (withContainers) {
        Object* displays = w.CreateObject("Displays", &p.root->transform());
        Object* barrier = w.CreateObject("Barrier", &displays->transform());
        barrier->AddComponent<Starter>("BarrierController");
        p.info->containDisplays = displays;
    }
    // The group carries no Starter but its children do, while the lone barrier carries its own,
    // which covers both sorts of entry in listObjectChilds.
    Object* group = w.CreateObject("Group", &p.root->transform());
    w.CreateObject("A", &group->transform())->AddComponent<Starter>();
    w.CreateObject("B", &group->transform())->AddComponent<Starter>();
    Object* loneBarrier = w.CreateObject("LoneBarrier", &p.root->transform());
    loneBarrier->AddComponent<Starter>("BarrierController");
    p.info->listObjectChilds = {ObjectRef(group), ObjectRef(loneBarrier)};
    // Comes last because the lists are read straight afterwards, with no frame in between; the
    // tree and the fields must be complete by now.
    p.info->GetStart();
    return p;
}

TEST(TerrainInformation, CollectsRowsGroupsAndOptionalContainers) {
    World w;
    Piece bare = MakePiece(w, 3, 2, false);
    // 3 coins, then the group's two children (the group itself is no display), then the lone barrier.
    ASSERT_EQ(bare.info->listDisplays.size(), 6u);
    EXPECT_EQ(bare.info->listDisplays[3]->name(), "A");
    EXPECT_EQ(bare.info->listDisplays[5]->name(), "LoneBarrier");
    EXPECT_EQ(bare.info->listInsteads.size(), 2u);
    EXPECT_EQ(bare.info->listOriginPointDisplays[2], Vec3(0, 0, 4));

    Piece full = MakePiece(w, 1, 0, true);
    ASSERT_EQ(full.info->listDisplays.size(), 5u);
    EXPECT_EQ(full.info->listDisplays[0]->name(), "Barrier");  // containers come first
}

TEST(TerrainInformation, ImmediateResetRestoresPlacesShowsAndStartsEverything) {
    World w;
    Piece p = MakePiece(w, 3, 2, false);
    p.coins[1]->transform().SetLocalPosition({9, 9, 9});
    p.coins[1]->SetActive(false);
    p.insteads[0]->SetActive(true);
    p.insteads[0]->transform().SetLocalPosition({5, 5, 5});
    p.info->Restart(false);
    p.info->Restart(false);  // laying it twice in a row ends in the same state
    EXPECT_EQ(p.coins[1]->transform().localPosition(), Vec3(0, 0, 2));
    EXPECT_TRUE(p.coins[1]->activeSelf());
    // One start from each Restart makes 2, so collecting the lists in MakePiece gives none.
    EXPECT_EQ(p.coins[1]->GetComponent<Starter>()->starts, 2);
    EXPECT_FALSE(p.insteads[0]->activeSelf());
    EXPECT_EQ(p.insteads[0]->transform().localPosition(), Vec3(1, 0, 0));
}

TEST(TerrainInformation, SpreadResetTakesTheDocumentedNumberOfFrames) {
    struct Case {
        int coins, insteads, framesToFinish;
    };
    // Displays are the coins plus the group's two children and the lone barrier.
    // 30 insteads + switch + 40 displays = 71 steps: 8 frames. No insteads: the switch uses step one.
    for (auto [coins, insteads, frames] : {Case{37, 30, 8}, Case{7, 0, 2}, Case{5, 0, 1}}) {
        World w;
        Piece p = MakePiece(w, coins, insteads, false);
        // The expected counts fit ten steps a frame: 7 coins make 10 displays, and with the switch
        // 11 steps, so 2 frames; 5 coins make 8 + 1 = 9, so 1 frame.
        p.info->Restart(true);
        int n = 0;
        // The cap of 100 ends the loop even if startReset stays set, and the count then fails the
        // check below.
        while (p.info->startReset && n < 100) {
            w.Frame(0.016f);
            ++n;
        }
        EXPECT_EQ(n, frames) << coins << " coins, " << insteads << " insteads";
        EXPECT_EQ(p.coins.back()->GetComponent<Starter>()->starts, 1);
    }
}

TEST(TerrainInformation, DecorationFollowsTheEffectLevel) {
    for (auto [level, shown] : {std::pair{0, true}, std::pair{1, true}, std::pair{2, false}}) {
        World w;
        Piece p = MakePiece(w, 1, 0, false);
        Object* deco = w.CreateObject("TwoSide", &p.root->transform());
        p.info->objectTwoSide = deco;
        Modules::reducedEffect = level;
        p.info->Restart(true);
        // No frame has run, so even a spread reset must set the decoration within the Restart
        // call.
        EXPECT_EQ(deco->activeSelf(), shown) << level;
    }
    Modules::reducedEffect = 0;
}

}  // namespace
