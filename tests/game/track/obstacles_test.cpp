// Barriers, collectibles, the sky pool and the sinking bonus-road segments, built from the real
// templates (content/templates/barriers.json and items.json) in a world with real physics.
#include <gtest/gtest.h>


#include "tests/support/game_registry.h"
#include "tests/support/files.h"
#include "tests/support/game_statics.h"
#include "engine/audio/source/audio_source.h"
#include "engine/content/content_library.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/layers.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "game/game_components.h"
#include "game/state/modules.h"
#include "game/track/barrier_controller.h"
#include "game/track/barrier_information.h"
#include "game/track/bonus_road_down.h"
#include "game/track/high_items_controller.h"
#include "game/track/item_information.h"
#include "game/track/particle_burst.h"
#include "game/track/play_particle.h"

using namespace engine;

namespace {

// Checks when track objects appear, start, move, sound and hide as the game state and their
// distance to the hero change. A test first sets the Modules statics it depends on, then spawns
// template copies, calls CallStart where the object has one, advances the world in fixed steps and
// reads back activity, position and sound. The hero does not run: Run carries the piece toward it,
// so with the hero at z 0 an object's z is its distance ahead. Time limits are counted in frames
// of this step, 25 frames being half a second.
constexpr float kStep = 0.02f;

// Gives each test its own world and content, while the Modules statics are shared by the whole
// process and so are reset both before and after a test.
class ObstaclesTest : public ::testing::Test {
protected:
    // The order matters: the statics are reset before this method sets its own values in them, and
    // the game's types are registered before the templates that use them are loaded.
    void SetUp() override {
        test::ResetGameStatics();
        test::RegisterGameTypesAndAssets();
        // A fixed seed makes draws from the global generator repeat from run to run, so tests that
        // count random outcomes do not pass or fail by luck.
        Random::Global().Seed(11);
        // The value "YES" would keep barriers hidden, as the first-run guide case below shows.
        Modules::gameGuide = "NO";
        Modules::statusGame = StatusGame::play;
        w.AddSystem(std::make_unique<PhysicsWorld>());
        for (const char* file : {"barriers.json", "items.json"}) {
            std::string error;
            // A fatal failure here leaves SetUp at once, with hero, audio and piece still null;
            // the test body is then skipped, but TearDown still runs.
            ASSERT_TRUE(content.LoadTemplatesText(w, test::ReadText(content.root() / "templates" / file), file, error))
                << error;
        }
        hero = w.CreateObject("Hero");
        Modules::mainCharacter = hero;
        Object* sound = w.CreateObject("Sound");
        audio = sound->AddComponent<AudioSource>();
        // With a single source in the list, the tests can tell from this one object whether a
        // sound was played and which clip it was.
        Modules::audioSource = {audio};
        piece = w.CreateObject("Piece");
    }
    // Runs while w and its objects still exist, since the fixture's members are destroyed after
    // it.
    void TearDown() override {
        test::ResetGameStatics();
    }

    /// A copy of a template standing on the test piece at world z `z`, active.
    Object* Spawn(const std::string& name, float z, float x = 0) {
        Object* tpl = content.FindTemplate(name);
        // EXPECT rather than ASSERT, because the ASSERT macros can only be used in functions that
        // return void.
        EXPECT_NE(tpl, nullptr) << name;
        Object* o = w.Instantiate(*tpl, &piece->transform());
        // Set in world space after parenting, so z means the same however far Run has already
        // carried the piece.
        o->transform().SetPosition({x, 0, z});
        return o;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) w.Frame(kStep);
    }
    /// The track moving toward the hero by `units` per step, for `n` steps.
    void Run(int n, float units) {
        for (int i = 0; i < n; ++i) {
            // The piece moves before the frame, so components see the new distance within the same
            // step. A coin spawned at 60 is at 51 in the last frame of Run(9, 1).
            piece->transform().Translate({0, 0, -units});
            w.Frame(kStep);
        }
    }
    // True when each direct child is active itself; the object's own state and its parents' are
    // not looked at. One hidden child is enough for false.
    static bool ChildrenShown(const Object& o) {
        for (Transform* t : o.transform().children())
            if (!t->object().activeSelf()) return false;
        // An object without children counts as not shown, otherwise the loop above would pass it
        // for lack of anything to check.
        return o.transform().childCount() > 0;
    }
    /// The sky pool on Modules::poolOthers, with the test piece as the track's last piece.
    HighItemsController* MakeSkyPool() {
        Object* pool = w.Instantiate(*content.FindTemplate("SkyPool"));
        Modules::poolOthers = pool;
        auto* sky = pool->GetComponent<HighItemsController>();
        // Coins laid by the pool become children of the carrier, so Run moves them along with the
        // piece.
        sky->carrier = piece;
        return sky;
    }

    World w;
    ContentLibrary content{DefaultContentFolder()};
    // The three pointers below are not owned here: w made the objects and keeps them.
    Object* hero = nullptr;
    Object* piece = nullptr;
    AudioSource* audio = nullptr;
};

// ---- Barriers ----

struct BarrierCase {
    const char* what;
    StatusGame status;
    // World z of the end facing the hero, not of the barrier's centre.
    float nearEnd;
    float length = 1;
    bool useBonus = false, useRocket = false, useCable = false;
    bool guide = false;
    // The expected result, both for the object being active and for startNow. It has no default,
    // so each row spells out the flags before it.
    bool shown;
};

TEST_F(ObstaclesTest, BarrierStartFollowsGuideStateTakeOffStretchAndFlight) {
    // Rows come in pairs around a limit where there is one. In the menu a near end at 30 is hidden
    // and one at 31 is shown, so the limit itself belongs to the cleared stretch. On a flight the
    // limit is the barrier's length: 3 is hidden, 3.5 is shown. The rows for over, stop and pause
    // use 80, well beyond the cleared stretch, to show that the state alone hides the barrier.
    const BarrierCase cases[] = {
        {"play, right in front", StatusGame::play, 0, 1, false, false, false, false, true},
        {"first-run guide", StatusGame::play, 60, 1, false, false, false, true, false},
        {"menu, near end at 30", StatusGame::menu, 30, 1, false, false, false, false, false},
        {"menu, near end at 31", StatusGame::menu, 31, 1, false, false, false, false, true},
        {"start, within take-off", StatusGame::start, 10, 1, false, false, false, false, false},
        {"landing from the balloon", StatusGame::flyScene, 29, 1, false, false, false, false, false},
        {"way down from the bonus road", StatusGame::bonusEffect, 20, 1, false, false, false, false, false},
        {"on the bonus road", StatusGame::bonusEffect, 20, 1, true, false, false, false, true},
        {"over", StatusGame::over, 80, 1, false, false, false, false, false},
        {"stop", StatusGame::stop, 80, 1, false, false, false, false, false},
        {"pause", StatusGame::pause, 80, 1, false, false, false, false, false},
        {"jetpack, length 3", StatusGame::play, 40, 3, false, true, false, false, false},
        {"jetpack, length 3.5", StatusGame::play, 40, 3.5f, false, true, false, false, true},
        {"hoverbike, length 3", StatusGame::play, 40, 3, false, false, true, false, false},
    };
    for (const BarrierCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each flag is written for each case, so nothing carries over from the row before; the
        // barrier is a new copy for the same reason.
        Modules::statusGame = c.status;
        Modules::useBonus = c.useBonus;
        Modules::useRocket = c.useRocket;
        Modules::useCable = c.useCable;
        Modules::gameGuide = c.guide ? "YES" : "NO";
        Object* barrier = Spawn("BarrierLow", 0);
        auto* control = barrier->GetComponent<BarrierController>();
        control->lengthBarrier = c.length;
        // The position is the centre, half a length beyond the near end: near end 40 with length 3
        // puts it at 41.5. Both length and position must be set before CallStart judges them.
        barrier->transform().SetPosition({0, 0, c.nearEnd + c.length / 2});
        control->CallStart();
        EXPECT_EQ(barrier->activeSelf(), c.shown);
        EXPECT_EQ(control->startNow, c.shown);
    }
}

TEST_F(ObstaclesTest, BarrierAlternativeIsNeverOrAlwaysUsedAndStartsWhatItBringsIn) {
    Object* barrier = Spawn("BarrierHigh", 40);
    auto* control = barrier->GetComponent<BarrierController>();
    Object* otherBarrier = Spawn("BarrierLow", 40);
    Object* lone = Spawn("ItemMagnet", 40);
    Object* group = Spawn("CoinRow5", 40);
    // The alternatives begin hidden, so finding one active later proves that CallStart brought it
    // in.
    for (Object* o : {otherBarrier, lone, group}) o->SetActive(false);

    control->objectOther = otherBarrier;
    // Repeated because a single call could keep the barrier by chance; fifty in a row show that
    // the template's own percentage leaves no room for the alternative.
    for (int i = 0; i < 50; ++i) {
        control->CallStart();
        ASSERT_TRUE(barrier->activeSelf());
        ASSERT_FALSE(otherBarrier->activeSelf());
    }
    // At 0 the barrier loses each draw, which makes the replacement certain and lets one call per
    // kind of alternative suffice.
    control->percentShow = 0;
    control->CallStart();
    EXPECT_FALSE(barrier->activeSelf());
    EXPECT_TRUE(otherBarrier->activeSelf());
    EXPECT_TRUE(otherBarrier->GetComponent<BarrierController>()->startNow);

    // The call before left the barrier inactive, so it is switched on again before the next one.
    barrier->SetActive(true);
    control->objectOther = lone;
    control->CallStart();
    EXPECT_TRUE(lone->activeSelf());
    EXPECT_TRUE(lone->GetComponent<ItemInformation>()->startNow);

    // A group that is neither barrier nor item: each child is shown and started.
    barrier->SetActive(true);
    control->objectOther = group;
    control->CallStart();
    EXPECT_TRUE(group->activeSelf());
    for (Transform* coin : group->transform().children()) {
        EXPECT_TRUE(coin->object().activeSelf());
        EXPECT_TRUE(coin->object().GetComponent<ItemInformation>()->startNow);
    }

    // Half and half: both outcomes turn up.
    control->percentShow = 50;
    // Without an alternative a lost draw simply hides the barrier, and its own activity tells the
    // outcome.
    control->objectOther = nullptr;
    int shown = 0;
    for (int i = 0; i < 200; ++i) {
        // A lost draw leaves it inactive, which would otherwise carry over into the next count.
        barrier->SetActive(true);
        control->CallStart();
        shown += barrier->activeSelf() ? 1 : 0;
    }
    // 200 even draws give 100 on average with a standard deviation of about 7, so the limits lie
    // more than five deviations away on either side.
    EXPECT_GT(shown, 60);
    EXPECT_LT(shown, 140);
}

TEST_F(ObstaclesTest, MovingBarrierDrivesInWithinRangeHonksOnceAndHidesBehindTheHero) {
    Modules::speedGame = 1;
    Object* train = Spawn("TrainMoving", 0);
    auto* control = train->GetComponent<BarrierController>();
    // With speedGame at 1 this is half a unit toward the hero per step, the figure the positions
    // below are worked out from.
    control->speedMove = -0.5f;
    Object* lights = train->FindChild("Lights");
    const float half = control->lengthBarrier / 2;
    train->transform().SetPosition({0, 0, 101 + half});  // near end at 101: out of range
    control->CallStart();
    ASSERT_TRUE(control->startNow);
    EXPECT_FALSE(lights->activeSelf());

    Steps(1);
    // One step at near end 101 leaves the train where it was, although it has started.
    EXPECT_FLOAT_EQ(train->transform().position().z, 101 + half);
    // The near end is now exactly 100, which already counts as in range: four steps of 0.5 bring
    // it to 98.
    train->transform().SetPosition({0, 0, 100 + half});
    Steps(4);
    EXPECT_FLOAT_EQ(train->transform().position().z, 98 + half);

    // Not in play: it stands still.
    Modules::statusGame = StatusGame::over;
    Steps(3);
    EXPECT_FLOAT_EQ(train->transform().position().z, 98 + half);
    Modules::statusGame = StatusGame::play;

    // The horn sounds once when its z reaches distancePlay, with the hero in its lane.
    for (int i = 0; i < 200 && train->transform().position().z > control->distancePlay + 0.75f; ++i) Steps(1);
    EXPECT_FALSE(audio->isPlaying());
    Steps(1);
    ASSERT_TRUE(audio->isPlaying());
    EXPECT_EQ(audio->clip.Name(), "Horn");
    EXPECT_TRUE(lights->activeSelf());
    // The source is silenced by hand, so that a second horn within the next 20 steps would show up
    // as playing.
    audio->Stop();
    Steps(20);
    EXPECT_FALSE(audio->isPlaying());

    // Far enough behind: near end at or below -length - rangeHireBack.
    const float hideAt = -control->lengthBarrier - Modules::rangeHireBack;
    // Half a unit short of the limit: the first step still leaves the train active but moves it by
    // 0.5 onto the limit, and the second step finds it there and hides it.
    train->transform().SetPosition({0, 0, hideAt + half + 0.5f});
    Steps(1);
    EXPECT_TRUE(train->activeSelf());
    Steps(1);
    EXPECT_FALSE(train->activeSelf());
}

TEST_F(ObstaclesTest, HornStaysSilentForAHeroInAnotherLaneOrHigh) {
    Modules::speedGame = 1;
    // The train runs at x 0, so the first hero is beside its lane and the second is in the lane
    // but 7 units up.
    for (Vec3 heroAt : {Vec3{5, 0, 0}, Vec3{0, 7, 0}}) {
        hero->transform().SetPosition(heroAt);
        Object* train = Spawn("TrainMoving", 80);
        auto* control = train->GetComponent<BarrierController>();
        control->CallStart();
        train->transform().SetPosition({0, 0, control->distancePlay});
        Steps(1);
        // The moment for the horn is marked as used even though nothing sounded, which shows that
        // the train did reach it and that the silence is not just a train still too far away.
        EXPECT_TRUE(control->statusPlay);
        EXPECT_FALSE(audio->isPlaying());
        EXPECT_FALSE(train->FindChild("Lights")->activeSelf());
        // Removed so that the next round's sound and lights can come from its own train alone.
        w.Destroy(train);
    }
}

TEST_F(ObstaclesTest, BarrierPartsNameTheirGroupAndResetBarrierEndsTheStart) {
    Object* train = Spawn("TrainWall", 40);
    // The parts learn their group during their first tick, so parentBarrier may be read only after
    // this.
    w.RunFirstTicks();
    auto* body = train->FindChild("Body")->GetComponent<BarrierInformation>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->parentBarrier.get(), train);
    EXPECT_TRUE(body->supportSkis);
    // The roof is plain track: no barrier data, on the walkable layer.
    EXPECT_EQ(train->FindChild("Top")->GetComponent<BarrierInformation>(), nullptr);
    EXPECT_EQ(train->FindChild("Top")->layer(), Layers::NameToLayer("KTZ-Terrain"));
    auto* control = train->GetComponent<BarrierController>();
    control->CallStart();
    ASSERT_TRUE(control->startNow);
    control->ResetBarrier();
    EXPECT_FALSE(control->startNow);

    // A part without a group is its own group.
    Object* loose = w.CreateObject("Loose");
    auto* part = loose->AddComponent<BarrierInformation>();
    w.RunFirstTicks();
    EXPECT_EQ(part->parentBarrier.get(), loose);
}

// ---- Items ----

TEST_F(ObstaclesTest, CoinsPopInWithinRangeShowCoinOnlyAheadOfTheHero) {
    // The pool is put in place before the coin is started and shown.
    MakeSkyPool();
    Object* coin = Spawn("Coin", 60);
    auto* info = coin->GetComponent<ItemInformation>();
    info->CallStart();
    ASSERT_TRUE(info->startNow);
    // Started but still waiting: the flag stays set until the coin comes into range, then is
    // cleared once its children are shown.
    EXPECT_TRUE(info->checkShowItems);
    EXPECT_FALSE(ChildrenShown(*coin));

    Run(9, 1);  // z 51
    EXPECT_FALSE(ChildrenShown(*coin));
    Run(1, 1);  // z 50
    EXPECT_TRUE(ChildrenShown(*coin));
    EXPECT_FALSE(info->checkShowItems);
    // The pop-in effect hangs on the coin.
    auto* pop = coin->GetComponentInChildren<ParticleBurst>();
    ASSERT_NE(pop, nullptr);
    EXPECT_TRUE(pop->isPlaying());

    // Reaching range behind the hero: it stays hidden.
    hero->transform().SetPosition({0, 0, 45});
    Object* passed = Spawn("Coin", 44);
    passed->GetComponent<ItemInformation>()->CallStart();
    Steps(3);
    EXPECT_FALSE(ChildrenShown(*passed));

    // At the lowest effect level the coin pops in without the effect.
    hero->transform().SetPosition({0, 0, 0});
    Modules::reducedEffect = 2;
    // At 30 it is already within the range of 50, so one step is enough.
    Object* plain = Spawn("Coin", 30);
    plain->GetComponent<ItemInformation>()->CallStart();
    Steps(1);
    EXPECT_TRUE(ChildrenShown(*plain));
    EXPECT_EQ(plain->GetComponentInChildren<ParticleBurst>(), nullptr);
}

TEST_F(ObstaclesTest, CoinsWaitForTheirFlightAndForTheMagnet) {
    Modules::useRocket = true;
    Object* ground = Spawn("Coin", 40);
    Object* air = Spawn("CoinHigh", 40);
    ground->GetComponent<ItemInformation>()->CallStart();
    air->GetComponent<ItemInformation>()->CallStart();
    // The ground coin is switched off as a whole by CallStart, whereas an air coin without a
    // flight stays active and merely keeps its children hidden, so that it can still appear later.
    EXPECT_FALSE(ground->activeSelf());
    ASSERT_TRUE(air->activeSelf());
    Steps(1);
    EXPECT_TRUE(ChildrenShown(*air));

    // An air coin waits while nothing flies; a trampoline jump lets it in.
    Modules::useRocket = false;
    Object* later = Spawn("CoinHigh", 40);
    later->GetComponent<ItemInformation>()->CallStart();
    Steps(2);
    EXPECT_FALSE(ChildrenShown(*later));
    Modules::useJumper = true;
    Steps(1);
    EXPECT_TRUE(ChildrenShown(*later));

    // A coin on the magnet's mover keeps its visuals for the magnet to handle.
    struct MoveToMagnet : Component {
        // The type is local to this test, so game code can recognise the component only by this
        // name.
        std::string_view TypeName() const override { return "MoveToMagnet"; }
    };
    Modules::useJumper = false;
    Object* pulled = Spawn("Coin", 20);
    pulled->GetComponent<ItemInformation>()->CallStart();
    pulled->AddComponent<MoveToMagnet>();
    // At z 20 a plain coin would have popped in by now, as the one at 30 does in the test before;
    // the added component is what holds it back.
    Steps(2);
    EXPECT_FALSE(ChildrenShown(*pulled));
}

TEST_F(ObstaclesTest, ItemsKeepTheTakeOffStretchClearSpinAndGoAwayBehindTheHero) {
    Modules::statusGame = StatusGame::menu;
    Object* nearItem = Spawn("ItemMagnet", 30);
    Object* farItem = Spawn("ItemMagnet", 31);
    nearItem->GetComponent<ItemInformation>()->CallStart();
    farItem->GetComponent<ItemInformation>()->CallStart();
    // The same limit as for barriers: 30 is still in the cleared stretch, 31 is beyond it.
    EXPECT_FALSE(nearItem->activeSelf());
    EXPECT_TRUE(farItem->activeSelf());
    // A power-up shows its model at once.
    EXPECT_TRUE(ChildrenShown(*farItem));

    Modules::statusGame = StatusGame::play;
    auto* info = farItem->GetComponent<ItemInformation>();
    Steps(25);  // 0.5 s at 50 degrees per second
    EXPECT_NEAR(info->meshShow->transform().localEulerAngles().y, 25, 0.01);
    // Ends the start and turns the model back to no rotation, whose quaternion has w = 1.
    info->ResetItem();
    EXPECT_FALSE(info->startNow);
    EXPECT_NEAR(info->meshShow->transform().localRotation().w, 1, 1e-6);

    // Started again because ResetItem has just cleared startNow.
    info->CallStart();
    farItem->transform().SetPosition({0, 0, -Modules::rangeHireBack + 0.5f});
    Steps(1);
    EXPECT_TRUE(farItem->activeSelf());
    // Exactly at the limit counts as behind. Unlike a moving barrier, an item has no length added
    // to the distance.
    farItem->transform().SetPosition({0, 0, -Modules::rangeHireBack});
    Steps(1);
    EXPECT_FALSE(farItem->activeSelf());
}

TEST_F(ObstaclesTest, MissionItemShowsTheMissionModelAndHidesWithoutAMission) {
    Modules::listMissions = {{nullptr, content.FindTemplate("ModelCoin")}, {nullptr, content.FindTemplate("ModelKey")}};
    Object* item = Spawn("ItemMissions", 40);
    auto* info = item->GetComponent<ItemInformation>();
    // No mission is set yet, so there is no model to show and the item hides itself.
    info->CallStart();
    EXPECT_FALSE(item->activeSelf());

    Modules::dataMissionsUse = "7;note;1;10;0;500";
    // Called after the mission text is assigned, so that the state it builds comes from the new
    // text.
    Modules::ResetMissions();
    // The second round starts from an item that already holds a model copy; if that copy were
    // kept, the child count below would be 2.
    for (int laying = 0; laying < 2; ++laying) {
        item->SetActive(true);
        info->CallStart();
        ASSERT_TRUE(item->activeSelf());
        ASSERT_TRUE(info->meshShow);
        EXPECT_EQ(info->meshShow->name(), "ModelKey(Clone)");
        EXPECT_EQ(info->meshShow->transform().parent(), &item->transform());
        EXPECT_EQ(info->meshShow->transform().localPosition(), Vec3(0, 0, 0));
        // The placeholder, or the previous laying's copy, is gone: one model.
        EXPECT_EQ(item->transform().childCount(), 1u);
    }
}

TEST_F(ObstaclesTest, ChallengeItemShowsTheNextLetterUntilTheWordIsDone) {
    Object* letterU = w.CreateTemplate("LetterU");
    Object* letterN = w.CreateTemplate("LetterN");
    // Listed in a different order from the word, so picking by position instead of by letter would
    // give the wrong model. "R" is left out for the case further down.
    Modules::listChallenge = {{"N", letterN}, {"U", letterU}};
    Object* item = Spawn("ItemChallenge", 40);
    auto* info = item->GetComponent<ItemInformation>();
    info->CallStart();
    EXPECT_FALSE(item->activeSelf());

    Modules::dataChallengeUse = "3;note;RUN;1;100,200";
    Modules::ResetChallenge();
    // Set after the reset, so the collected letters are the ones given here. With "R" taken from
    // "RUN", the next letter is "U" at index 1.
    Modules::listTextColect = {"R"};
    item->SetActive(true);
    info->CallStart();
    ASSERT_TRUE(item->activeSelf());
    EXPECT_EQ(info->valueText, "U");
    EXPECT_EQ(info->indexText, 1);
    EXPECT_EQ(info->meshShow->name(), "LetterU(Clone)");

    // "R" has no model: the item hides itself.
    Modules::listTextColect = {};
    item->SetActive(true);
    info->CallStart();
    EXPECT_FALSE(item->activeSelf());

    Modules::listTextColect = {"R", "U", "N"};
    item->SetActive(true);
    info->CallStart();
    EXPECT_FALSE(item->activeSelf());
}

// ---- The sky pool ----

TEST_F(ObstaclesTest, SkyPoolLaysALaneOfCoinsAndMarksLaneChanges) {
    auto* sky = MakeSkyPool();
    hero->transform().SetPosition({0, 26.2f, 0});  // up at the flying height
    ASSERT_EQ(Modules::poolOthers->GetComponent<HighItemsController>(), sky);
    Modules::useRocket = true;
    sky->rangeChange = {3, 4};  // three coins a lane
    // No power-ups, so the coins can be followed on their own.
    sky->percentItems = 0;
    Steps(1);
    Object* first = sky->listCoins[0].get();
    ASSERT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(first->transform().position(), Vec3(0, 27, 50));
    EXPECT_EQ(first->transform().parent(), &piece->transform());
    EXPECT_TRUE(first->GetComponent<ItemInformation>()->startNow);

    // One coin every 5 units of track; after three the lane changes through x = ±2.5.
    std::vector<float> xs;
    for (int i = 0; i < 60 && xs.size() < 5; ++i) {
        // The index changes when a coin is laid, which makes it the signal for reading the new
        // coin's x. Together with the first coin at x 0, the lane runs 0, 0, 0, ±2.5, ±5, ±2.5.
        const int before = sky->oldIndexCoins;
        Run(1, 1);
        if (sky->oldIndexCoins != before) xs.push_back(sky->listCoins[sky->oldIndexCoins]->transform().position().x);
    }
    ASSERT_EQ(xs.size(), 5u);
    EXPECT_EQ(xs[0], 0);
    EXPECT_EQ(xs[1], 0);
    EXPECT_EQ(std::abs(xs[2]), 2.5f);
    EXPECT_EQ(xs[3], xs[2] * 2);
    EXPECT_EQ(xs[4], xs[2]);  // back toward the middle lane
    // The newest coin lies near 50 ahead; one unit of slack covers the distance the piece moves in
    // a step.
    EXPECT_NEAR(sky->listCoins[sky->oldIndexCoins]->transform().position().z, 50, 1.0f);

    // Landing clears the pools once; a reset of the store does the same at any time.
    Modules::useRocket = false;
    Steps(1);
    for (const ObjectRef& c : sky->listCoins) EXPECT_FALSE(c->activeSelf());
    EXPECT_TRUE(sky->lockAllItem);
    // Shown by hand after the landing has already cleared the pools, so that hiding it can only be
    // the work of the reset signal; no frame runs in between.
    sky->listItems[0]->SetActive(true);
    StateNews::gameReset.Emit();
    EXPECT_FALSE(sky->listItems[0]->activeSelf());
}

TEST_F(ObstaclesTest, AFlightsCoinsStartOnTheHerosLineAndThosePassedGoBackToThePool) {
    auto* sky = MakeSkyPool();
    sky->percentItems = 0;
    sky->indexLane = sky->oldLane = 1;  // where the last flight's coins ended
    // Run through for each lane, so that at least two of the starts differ from wherever the
    // previous coins ended.
    for (const float heroX : {-5.0f, 0.0f, 5.0f}) {
        SCOPED_TRACE(heroX);
        // Still climbing: no coin yet, it would pass over the hero's head.
        hero->transform().SetPosition({heroX, 10, 0});
        Modules::useRocket = true;
        Steps(5);
        for (const ObjectRef& c : sky->listCoins) EXPECT_FALSE(c->activeSelf());
        hero->transform().SetPosition({heroX, 26.2f, 0});
        Steps(1);
        Object* first = sky->listCoins[sky->oldIndexCoins].get();
        ASSERT_TRUE(first->activeInHierarchy());
        EXPECT_EQ(first->transform().position().x, heroX);

        // The track carries the coins past the hero: behind it they are no longer shown (the pool
        // lays them again ahead).
        Run(60, 1);  // 60 units: the first coins are 10 units behind the hero
        int ahead = 0;
        for (const ObjectRef& c : sky->listCoins) {
            if (!c->activeSelf()) continue;
            // Two units of slack behind the hero, since a coin need not vanish at the very moment
            // it is passed.
            EXPECT_GT(c->transform().position().z, -2.0f);
            ++ahead;
        }
        // Coins 5 units apart up to about 50 ahead make roughly ten, so the limit leaves a wide
        // margin.
        EXPECT_GT(ahead, 5);  // the lane goes on ahead
        Modules::useRocket = false;
        Steps(1);  // landing clears the pool; the next flight starts afresh
        // The run has carried the piece 60 units back; each round begins from the same place.
        piece->transform().SetPosition({0, 0, 0});
    }
}

TEST_F(ObstaclesTest, PowerUpsJoinTheEighthCoinTwoOnATrampolineJumpAndNoFlyingItemsOnAFlight) {
    auto* sky = MakeSkyPool();
    hero->transform().SetPosition({0, 26.2f, 0});  // up at the flying height
    Modules::useJumper = true;
    // Several lanes of coins: every one brings two power-ups, whatever the draws.
    for (int lane = 0; lane < 8; ++lane) {
        SCOPED_TRACE(lane);
        // Coins and power-ups are hidden and the lane state below is put back, so each round
        // counts its coins from the start.
        sky->ResetAllItems();
        sky->oldIndexCoins = 0;
        sky->indexLane = sky->oldLane = 1;
        sky->lockAllItem = false;  // within a flight: the lane set here stands
        Steps(1);
        int placedAt = 0;
        // Ends on the step in which power-ups first appear, because runCoinLane has to be read
        // before more coins are laid.
        for (int i = 0; i < 200 && placedAt == 0; ++i) {
            Run(1, 1);
            int shown = 0;
            for (const ObjectRef& item : sky->listItems) shown += item->activeInHierarchy() ? 1 : 0;
            if (shown > 0) {
                EXPECT_EQ(shown, 2);
                placedAt = sky->runCoinLane;
            }
        }
        // Also fails if no power-up appeared at all, since placedAt is then still 0.
        EXPECT_EQ(placedAt, 8);
        std::vector<float> lanes;
        for (const ObjectRef& item : sky->listItems)
            if (item->activeInHierarchy()) {
                lanes.push_back(item->transform().position().x);
                EXPECT_EQ(item->transform().position().y, 27);
                EXPECT_TRUE(item->GetComponent<ItemInformation>()->startNow);
            }
        // Sorted because the order of the pool's entries says nothing about the lanes they were
        // put in.
        std::sort(lanes.begin(), lanes.end());
        EXPECT_EQ(lanes, (std::vector<float>{-5, 0}));
    }

    // On a jetpack, power-ups always come but never another jetpack or hoverbike.
    Modules::useJumper = false;
    Modules::useRocket = true;
    sky->percentItems = 100;
    int offered = 0;
    for (int lane = 0; lane < 8; ++lane) {
        sky->ResetAllItems();
        sky->oldIndexCoins = 0;
        Steps(1);
        // 40 units lay about eight more coins after the first, enough to get past the eighth,
        // where power-ups join.
        for (int i = 0; i < 40; ++i) Run(1, 1);
        for (const ObjectRef& item : sky->listItems)
            if (item->activeInHierarchy()) {
                ++offered;
                const TypeItems kind = item->GetComponent<ItemInformation>()->typeItem;
                EXPECT_NE(kind, TypeItems::jetpack);
                EXPECT_NE(kind, TypeItems::hoverbike);
            }
    }
    // At least one per round. It also proves that the two type checks above were really reached.
    EXPECT_GE(offered, 8);
}

TEST_F(ObstaclesTest, PickUpEffectsTakeTheFirstIdleEntryAndDropWhenAllAreBusy) {
    auto* sky = MakeSkyPool();
    const size_t count = sky->listParEatCoins.size();
    // With fewer than two entries, taking the first idle one could not be told from reusing the
    // same one.
    ASSERT_GE(count, 2u);
    Steps(10);  // coin sounds are spaced 0.1 s apart from the start
    // One call more than there are entries. Call i lands in entry i, and the last finds none idle;
    // had it taken over entry 0, that entry would be at x = count instead of 0.
    for (size_t i = 0; i <= count; ++i) sky->PlayEffectEatCoins({1.0f * i, 2, 3});
    for (size_t i = 0; i < count; ++i) {
        EXPECT_TRUE(sky->listParEatCoins[i]->GetComponent<PlayParticle>()->IsPlay());
        EXPECT_EQ(sky->listParEatCoins[i]->transform().position(), Vec3(1.0f * i, 2, 3));
    }
    ASSERT_TRUE(audio->isPlaying());
    EXPECT_EQ(audio->clip.Name(), "EatCoin");
    // 40 frames are 0.8 s.
    Steps(40);  // the bursts are over
    EXPECT_FALSE(sky->listParEatCoins[0]->GetComponent<PlayParticle>()->IsPlay());
    sky->PlayEffectEatItems({4, 5, 6});
    EXPECT_EQ(sky->listParEatItems[0]->transform().position(), Vec3(4, 5, 6));
    EXPECT_TRUE(sky->listParEatItems[0]->GetComponent<PlayParticle>()->IsPlay());
}

// ---- The sinking bonus-road segment ----

struct Faller {
    Object* object;
    Rigidbody* body;
};

// Puts a body a little above the road so that it falls and lands on it. The layer is the caller's
// choice, because it decides whether the segment reacts.
Faller DropBody(World& w, const char* layer, Vec3 at) {
    Object* o = w.CreateObject("Body");
    o->SetLayer(Layers::NameToLayer(layer));
    o->transform().SetPosition(at);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize({1, 2, 1});
    // Half the height up, so the box's base is at the object's position: placed at y 0.5 it spans
    // 0.5 to 2.5 and has half a unit to fall.
    box->SetCenter({0, 1, 0});
    return {o, o->AddComponent<Rigidbody>()};
}

TEST_F(ObstaclesTest, BonusRoadSegmentDipsRisesThenFallsAwayUnderTheHero) {
    Object* segment = Spawn("BonusRoadSegment", 20);
    auto* road = segment->GetComponentInChildren<BonusRoadDown>();
    ASSERT_NE(road, nullptr);
    DropBody(w, "KTZ-Hero", {0, 0.5f, 20});
    // The landing frame depends on the physics, so the test waits for the road to react, up to 2
    // s.
    for (int i = 0; i < 100 && !road->running(); ++i) Steps(1);
    ASSERT_TRUE(road->running());
    // Dip and back up (0.6 s, plus the frame that ends each phase); then the fall is scheduled.
    float lowest = 0;
    int frames = 0;
    for (; frames < 40 && !road->IsInvoking("StartTrap"); ++frames) {
        Steps(1);
        // Tracks the lowest point over the whole dip, since its exact frame is not known in
        // advance.
        lowest = std::min(lowest, segment->transform().position().y);
        EXPECT_FALSE(road->GetStatusTrap());
    }
    // 0.6 s is 30 frames, and one closing frame for each of the two phases makes 32.
    EXPECT_NEAR(frames, 32, 2);
    EXPECT_NEAR(lowest, -3.2f, 0.33f);
    EXPECT_NEAR(segment->transform().position().y, 0, 0.33f);
    // The fall begins 0.1 to 0.5 s later and takes 140 units in 2 s.
    int wait = 0;
    for (; wait < 40 && !road->GetStatusTrap(); ++wait) Steps(1);
    // 0.1 s is 5 frames and 0.5 s is 25, with one more for the frame in which the call comes due.
    EXPECT_GE(wait, 5);
    EXPECT_LE(wait, 26);
    ASSERT_TRUE(road->GetStatusTrap());
    // 2 s is 100 frames, with two to spare for the end of the fall.
    Steps(102);
    EXPECT_FALSE(road->GetStatusTrap());
    // At 70 units per second a frame covers 1.4 units, so the tolerance is a little over one frame
    // of falling.
    EXPECT_NEAR(segment->transform().position().y, -140, 2.0f);

    // Laying it again: idle and ready.
    segment->SetActive(false);
    segment->transform().SetPosition({0, 0, 20});
    segment->SetActive(true);
    EXPECT_FALSE(road->running());
    EXPECT_FALSE(road->IsInvoking("StartTrap"));
}

TEST_F(ObstaclesTest, BonusRoadSegmentIgnoresAnythingButTheHeroAndForgetsAPendingFallWhenLaidAgain) {
    Object* segment = Spawn("BonusRoadSegment", 20);
    auto* road = segment->GetComponentInChildren<BonusRoadDown>();
    // Same box and same place as the hero's body in this test, so the layer is the one difference
    // that can matter.
    Faller crate = DropBody(w, "Default", {0, 0.5f, 20});
    Steps(60);
    EXPECT_FALSE(road->running());
    EXPECT_EQ(segment->transform().position().y, 0);

    // Taken away so that the runner lands on the road and not on the crate.
    w.Destroy(crate.object);
    Faller runner = DropBody(w, "KTZ-Hero", {0, 0.5f, 20});
    for (int i = 0; i < 100 && !road->IsInvoking("StartTrap"); ++i) Steps(1);
    ASSERT_TRUE(road->IsInvoking("StartTrap"));
    w.Destroy(runner.object);  // gone, so that the laying below is not landed on again
    // Remembered rather than assumed to be 0, because the dip can end slightly off its starting
    // height.
    const float y = segment->transform().position().y;
    segment->SetActive(false);
    segment->SetActive(true);
    EXPECT_FALSE(road->IsInvoking("StartTrap"));
    // 40 frames are 0.8 s, longer than the 0.5 s a fall can be delayed, so one that was still
    // pending would have begun by then.
    for (int i = 0; i < 40; ++i) {
        Steps(1);
        ASSERT_FALSE(road->GetStatusTrap());
    }
    EXPECT_NEAR(segment->transform().position().y, y, 1e-4);
}

}  // namespace
