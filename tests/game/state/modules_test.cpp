// The store's run operations, scene helpers and sound players.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "tests/support/game_statics.h"
#include "engine/audio/source/audio_source.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/state/modules.h"
#include "tests/game/state/state_test_support.h"

namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;

class StateModulesTest : public StateTest {};

// ---- Item durations ----

struct DurationCase {
    TypeItems item;
    // Points at the level field that should count for this item, so one loop can set a different
    // static in each row.
    int* level;
    int levelValue;
    engine::Vec2 expected;
};

TEST_F(StateModulesTest, ItemDurationUsesTheItemsRangeAndLevel) {
    // The expected pairs follow one rule: 3 is added to both ends for each level. The hoverboard
    // starts from {10, 12}, so level 10 gives {40, 42}; the other items with a range of their own
    // start from {5, 10}, so a magnet at level 4 gives {17, 22}.
    const DurationCase cases[] = {
        {TypeItems::magnet, &Modules::levelUpgradeMagnet, 4, {17, 22}},
        {TypeItems::hoverboard, &Modules::levelUpgradeSkis, 10, {40, 42}},
        {TypeItems::sneaker, &Modules::levelUpgradePower, 0, {5, 10}},
        {TypeItems::jetpack, &Modules::levelUpgradeRocket, 1, {8, 13}},
        {TypeItems::xpoint, &Modules::levelUpgradeXPoint, 2, {11, 16}},
        {TypeItems::hoverbike, &Modules::levelUpgradeCable, 3, {14, 19}},
        // Every kind without a range of its own takes the hoverboard's row.
        {TypeItems::trampoline, &Modules::levelUpgradeSkis, 2, {16, 18}},
        {TypeItems::coin, &Modules::levelUpgradeSkis, 0, {10, 12}},
    };
    for (const DurationCase& c : cases) {
        // Clears the level set by the row before, which would otherwise still be there when a
        // later row uses another field.
        test::ResetGameStatics();
        *c.level = c.levelValue;
        // Another item's level must not leak into this one.
        if (c.level != &Modules::levelUpgradeMagnet) Modules::levelUpgradeMagnet = 9;
        EXPECT_EQ(Modules::GetTimeItemUse(c.item), c.expected) << static_cast<int>(c.item);
    }
}

// ---- Parsing and step conversion ----

TEST_F(StateModulesTest, IntParseFastCountsEveryCharacterAsADigit) {
    // Each character adds its code minus that of '0' to ten times the result so far. In "-5" the
    // minus counts as 45 - 48 = -3, so -3 * 10 + 5 = -25; in "1," the comma counts as -4, so 10 -
    // 4 = 6.
    const std::pair<const char*, int> cases[] = {
        {"", 0}, {"007", 7}, {"5000", 5000}, {"-5", -25}, {"1,", 6},
    };
    for (auto [text, expected] : cases) EXPECT_EQ(Modules::IntParseFast(text), expected) << text;
    // Garbled or very long text gives some number, never a fault.
    Modules::IntParseFast("99999999999999999999zz");
}

TEST_F(StateModulesTest, SecondsToStepsRoundsUpOnTheWorldsStep) {
    // 0.02f is slightly less than 0.02, so dividing by it in double precision and rounding up
    // would give 51. The expected 50 pins a result that is not pushed up by that error.
    world.clock().fixedDeltaTime = 0.02f;
    EXPECT_EQ(Modules::SecondsToTimePerFrame(1), 50);
    EXPECT_EQ(Modules::SecondsToTimePerFrame(5), 250);
    world.clock().fixedDeltaTime = 0.03f;
    // 1 / 0.03 is 33.3 steps, rounded up to 34 so that the time is never cut short.
    EXPECT_EQ(Modules::SecondsToTimePerFrame(1), 34);
    // Zero seconds stay zero steps; there is no minimum of one.
    EXPECT_EQ(Modules::SecondsToTimePerFrame(0), 0);
}

// ---- Missions and challenges ----

TEST_F(StateModulesTest, MissionFieldsAreReadFromTheContentString) {
    Modules::runItemMissions = 4;
    // Counting from 0, fields 2 to 5 are the item index 3, the amount 12, the bonus index 1 and
    // the bonus total 25. The first two fields are not checked here.
    Modules::dataMissionsUse = "17;20240302;3;12;1;25";
    Modules::ResetMissions();
    EXPECT_EQ(Modules::indexItemMissions, 3);
    EXPECT_EQ(Modules::totalItemMissions, 12);
    EXPECT_EQ(Modules::indexBonusMissions, 1);
    EXPECT_EQ(Modules::totalBonusMissions, 25);
    // A newly read mission starts its progress at 0, so the 4 set above must be gone.
    EXPECT_EQ(Modules::runItemMissions, 0);

    // No mission: nothing changes.
    Modules::dataMissionsUse = "";
    Modules::runItemMissions = 4;
    Modules::ResetMissions();
    EXPECT_EQ(Modules::totalItemMissions, 12);
    // The progress is kept too: with an empty string the method must return before it clears
    // anything.
    EXPECT_EQ(Modules::runItemMissions, 4);

    // A short string reads its missing fields as 0.
    Modules::dataMissionsUse = "1;2;3";
    Modules::ResetMissions();
    // The third field is present and still read, so a short string is not thrown away as a whole.
    EXPECT_EQ(Modules::indexItemMissions, 3);
    EXPECT_EQ(Modules::totalBonusMissions, 0);
}

TEST_F(StateModulesTest, ChallengeLettersAndRewardAreReadFromTheContentString) {
    // A letter left from an earlier challenge, to show that reading a new one empties the
    // collected list.
    Modules::listTextColect = {"R"};
    // The third field is split into single letters, the fourth is the reward's index, and the
    // fifth is a range from which the amount is drawn, with the upper end left out.
    Modules::dataChallengeUse = "8;20240302;RUN;2;10,11";
    Modules::ResetChallenge();
    EXPECT_THAT(Modules::listTextRequire, ElementsAre("R", "U", "N"));
    EXPECT_TRUE(Modules::listTextColect.empty());
    EXPECT_EQ(Modules::indexBonusChallenge, 2);
    EXPECT_EQ(Modules::totalBonusChallenge, 10);  // the only value of [10, 11)

    // The amount is random, so one draw proves little. If 6 could be drawn as well, the chance of
    // never seeing it in 50 rounds would be (3/4)^50, less than one in a million.
    for (int i = 0; i < 50; ++i) {
        Modules::dataChallengeUse = "8;1;GO;1;3,6";
        Modules::ResetChallenge();
        EXPECT_GE(Modules::totalBonusChallenge, 3);
        EXPECT_LT(Modules::totalBonusChallenge, 6);
    }

    Modules::dataChallengeUse = "";
    Modules::ResetChallenge();
    // An empty string changes nothing, so the letters of the last round of the loop are still
    // there.
    EXPECT_THAT(Modules::listTextRequire, ElementsAre("G", "O"));

    Modules::dataChallengeUse = "8;1";  // short: no letters, no reward
    Modules::ResetChallenge();
    EXPECT_TRUE(Modules::listTextRequire.empty());
    EXPECT_EQ(Modules::totalBonusChallenge, 0);
}

// ---- Revival and reset ----

TEST_F(StateModulesTest, RevivalKeepsTheRunAndCountsRevivals) {
    Modules::statusGame = StatusGame::over;
    Modules::coinPlayer = 40;
    Modules::scorePlayer = 900;
    Modules::xPointPlayer = 3;
    Modules::useSkis = Modules::useRocket = Modules::useBonus = true;
    Modules::speedAddMoreUse = 2.0f;
    Modules::runGameOverEffect = Modules::getPointFirst = true;
    engine::Object* crack = world.CreateObject("CrackGlass");
    Modules::panelCrackGlass = crack;

    Modules::RebornGame();
    // The first revival has put the status back to play, so it is set to over again before the
    // second.
    Modules::statusGame = StatusGame::over;
    Modules::RebornGame();

    // The count goes up by one with each revival, and the price doubles with it: after two
    // revivals it is 2 * 2 = 4 keys.
    EXPECT_EQ(Modules::timeSaveMe, 2);  // the next revival costs 4 keys
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    EXPECT_EQ(Modules::distanceEnemy, 2);
    EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 1.0f);
    EXPECT_FALSE(Modules::useSkis || Modules::useRocket || Modules::useBonus);
    EXPECT_FALSE(Modules::runGameOverEffect || Modules::getPointFirst);
    EXPECT_FALSE(crack->activeSelf());
    // Coins, score and multiplier belong to the run, which goes on after a revival. ResetGame, by
    // contrast, sets the coins to 0 and the multiplier to 1.
    EXPECT_EQ(Modules::coinPlayer, 40);
    EXPECT_FLOAT_EQ(Modules::scorePlayer, 900);
    EXPECT_EQ(Modules::xPointPlayer, 3);
}

TEST_F(StateModulesTest, ResetGamePreparesTheStoreAndTheRunWidgets) {
    int itemResets = 0;
    // Declared after itemResets and so destroyed before it; the handler holds a reference to that
    // counter.
    engine::LifeToken listening;
    StateNews::gameReset.Connect(listening, [&] {
        EXPECT_EQ(Modules::statusGame, StatusGame::menu);  // the news comes once the store is reset
        ++itemResets;
    });

    engine::Object* highScore = world.CreateObject("HighScoreNow");
    engine::Object* result = world.CreateObject("ParentResultOnline");
    engine::Object* guide = world.CreateObject("GameGuide");
    engine::Object* text = world.CreateObject("TextGuide", &guide->transform());
    auto* textLabel = text->AddComponent<engine::Label>();
    engine::Object* arrow = world.CreateObject("ArrowGuide", &guide->transform());
    engine::Object* icon = world.CreateObject("IconItemBuy", &guide->transform());
    auto* iconImage = icon->AddComponent<engine::Image>();
    engine::Object* buttons = world.CreateObject("ButtonBuy");
    world.CreateObject("HeadStart", &buttons->transform());
    world.CreateObject("ScoreBooster", &buttons->transform());
    engine::Object* timers = world.CreateObject("MesItems");
    world.CreateObject("Magnet", &timers->transform());
    engine::Object* multiplier = world.CreateObject("XPoint");
    auto* multiplierLabel = multiplier->AddComponent<engine::Label>();
    // The guide is put into a late state on purpose, with its text hidden and its arrow turned by
    // 90 degrees, so the reset has something to undo.
    text->SetActive(false);
    arrow->transform().SetLocalEulerAngles({0, 0, 90});
    Modules::panelHighScoreNow = highScore;
    Modules::parentResultOnline = result;
    Modules::panelGameGuide = guide;
    Modules::containButtonBuy = buttons;
    Modules::containMesItems = timers;
    Modules::textXPointPlay = multiplier;

    // The run's fields get values other than those expected after the reset, so a field the reset
    // missed would fail its check below.
    Modules::statusGame = StatusGame::over;
    Modules::coinPlayer = 12;
    Modules::xPointPlayer = 4;
    Modules::useMagnet = Modules::useCable = true;
    Modules::allowUseHoverbike = false;
    Modules::timeSaveMe = 3;
    Modules::pitchCoin = 0.8f;
    Modules::oldTime = 5;
    Modules::stepGuide = 4;
    Modules::startViewOnline = true;
    Modules::dataMissionsUse = "0;0;2;7;0;100";

    Modules::ResetGame();

    EXPECT_EQ(Modules::statusGame, StatusGame::menu);
    EXPECT_EQ(Modules::coinPlayer, 0);
    EXPECT_EQ(Modules::xPointPlayer, 1);
    EXPECT_FALSE(Modules::useMagnet || Modules::useCable);
    EXPECT_TRUE(Modules::allowUseHoverbike);
    EXPECT_EQ(Modules::timeSaveMe, 0);
    EXPECT_FLOAT_EQ(Modules::pitchCoin, 0.95f);
    EXPECT_EQ(Modules::oldTime, 0);
    EXPECT_FALSE(Modules::startViewOnline);
    // The reset also reads the current mission again: 7 is the fourth field of the content string
    // set above.
    EXPECT_EQ(Modules::totalItemMissions, 7);

    EXPECT_FALSE(highScore->activeSelf());
    EXPECT_FALSE(result->activeSelf());
    // The guide goes back to its first step because it is switched on here. The test that sets
    // gameGuide to "NO" expects the step to stay as it was.
    EXPECT_EQ(Modules::stepGuide, 0);
    EXPECT_TRUE(text->activeSelf());
    EXPECT_EQ(textLabel->text, "Swipe left");
    EXPECT_EQ(arrow->transform().localRotation(), engine::Quat::Identity());
    // The icon is hidden by disabling its image; the check is on the component and not on the
    // object.
    EXPECT_FALSE(iconImage->enabled());
    // The count is read straight after the call, with no frame in between, so the old buttons have
    // to leave their parent at once.
    EXPECT_EQ(buttons->transform().childCount(), 0u);
    EXPECT_EQ(timers->transform().childCount(), 0u);
    EXPECT_EQ(multiplierLabel->text, "x1");
    // Listeners are told exactly once for each reset.
    EXPECT_EQ(itemResets, 1);
}

TEST_F(StateModulesTest, ResetGameLeavesTheGuideAloneWhenItIsOff) {
    engine::Object* guide = world.CreateObject("GameGuide");
    engine::Object* text = world.CreateObject("TextGuide", &guide->transform());
    auto* label = text->AddComponent<engine::Label>();
    label->SetText("kept");
    // Hidden text, the label "kept" and step 3 are marks that a guide reset would wipe out, as the
    // test before this one shows.
    text->SetActive(false);
    Modules::panelGameGuide = guide;
    Modules::gameGuide = "NO";
    Modules::stepGuide = 3;

    Modules::ResetGame();  // also: no scene references besides the guide

    EXPECT_EQ(Modules::stepGuide, 3);
    EXPECT_FALSE(text->activeSelf());
    EXPECT_EQ(label->text, "kept");
}

// ---- Head-start lock ----

TEST_F(StateModulesTest, HeadStartNewsGoesOutOnlyWhenTheAllowFlagChanges) {
    std::vector<bool> news;
    engine::LifeToken listening;
    StateNews::allowHoverbikeChanged.Connect(listening, [&](bool allowed) { news.push_back(allowed); });
    // The flag is true from the start, so this call changes nothing and must stay silent. Of the
    // four calls only the second and the fourth change the flag, hence two pieces of news.
    Modules::SetAllowHoverbike(true);  // already true
    Modules::SetAllowHoverbike(false);
    Modules::SetAllowHoverbike(false);
    Modules::SetAllowHoverbike(true);
    EXPECT_THAT(news, ElementsAre(false, true));
    EXPECT_TRUE(Modules::allowUseHoverbike);
}

// ---- Scene helpers ----

struct MeshRenderer : engine::Component {
    TRAMBOLT_COMPONENT(MeshRenderer)
};
struct Spinner : engine::Component {
    // A component that is no renderer, used to show that SetAllRenderer leaves other components
    // enabled.
    TRAMBOLT_COMPONENT(Spinner)
};

TEST_F(StateModulesTest, SceneHelpersWalkTheTreeInChildOrder) {
    engine::Object* root = world.CreateObject("Hero");
    engine::Object* body = world.CreateObject("Body", &root->transform());
    engine::Object* hand = world.CreateObject("Hand", &body->transform());
    engine::Object* skis = world.CreateObject("Skis", &root->transform());
    engine::Object* skisMesh = world.CreateObject("Mesh", &skis->transform());
    // A second object named "Hand", in a later branch but one level down just like the first, so
    // only the order of the children decides which is found.
    engine::Object* deepHand = world.CreateObject("Hand", &skis->transform());
    (void)deepHand;

    // Depth first: the first "Hand" is inside the first child.
    EXPECT_EQ(Modules::GetChildObject(root, "Hand"), hand);
    EXPECT_EQ(Modules::GetChildObject(root, "Mesh"), skisMesh);
    // The search covers what lies below the root and not the root itself, so its own name gives
    // null.
    EXPECT_EQ(Modules::GetChildObject(root, "Hero"), nullptr);
    EXPECT_EQ(Modules::GetChildObject(nullptr, "Hand"), nullptr);

    auto* rootRenderer = root->AddComponent<MeshRenderer>();
    auto* handRenderer = hand->AddComponent<MeshRenderer>();
    auto* skisRenderer = skis->AddComponent<MeshRenderer>();
    auto* meshRenderer = skisMesh->AddComponent<MeshRenderer>();
    auto* spinner = body->AddComponent<Spinner>();
    // The names in the list are exceptions, and each covers its whole subtree: "Mesh" is not named
    // but stays enabled because it lies under "Skis".
    Modules::SetAllRenderer(&root->transform(), {"Skis"}, false);
    EXPECT_FALSE(rootRenderer->enabled());
    EXPECT_FALSE(handRenderer->enabled());
    EXPECT_TRUE(skisRenderer->enabled());
    EXPECT_TRUE(meshRenderer->enabled());
    EXPECT_TRUE(spinner->enabled());

    engine::Layers::Define(9, "KTZ-Night");
    // With false only the given object changes layer; the call with true below also takes every
    // level under it.
    Modules::SetLayer(root, "KTZ-Night", false);
    EXPECT_EQ(root->layer(), 9);
    EXPECT_EQ(hand->layer(), 0);
    Modules::SetLayer(root, "KTZ-Night", true);
    EXPECT_EQ(hand->layer(), 9);
    EXPECT_EQ(skisMesh->layer(), 9);
}

// ---- Sounds ----

class StateSoundTest : public StateModulesTest {
protected:
    void SetUp() override {
        // The base has to be set up first, because the lines below already create objects in the
        // world and write to the statics.
        StateModulesTest::SetUp();
        for (int i = 0; i < 4; ++i)
            sources.push_back(world.CreateObject("Source" + std::to_string(i))->AddComponent<engine::AudioSource>());
        // The order of this list matters: the players search it from the front, so sources[0] is
        // the first to be taken.
        Modules::audioSource = sources;
        world.clock().time = 10.0;
    }
    // Time moves only when a test calls this, so whether a clip has ended depends on the times
    // given here and not on how fast the test runs.
    void At(double seconds) { world.clock().time = seconds; }

    std::vector<engine::AudioSource*> sources;
    engine::SoundClip button{"Button", 1.0f};
    engine::SoundClip swipe{"Swipe", 1.0f};
    engine::SoundClip coin{"EatCoin", 0.05f};
};

TEST_F(StateSoundTest, OneShotTakesTheFirstIdleSourceElseTheFirst) {
    Modules::PlayAudioClipFree(&button, false);
    Modules::PlayAudioClipFree(&swipe, false);
    EXPECT_EQ(sources[0]->clip.get(), &button);
    EXPECT_EQ(sources[1]->clip.get(), &swipe);
    EXPECT_TRUE(sources[1]->isPlaying());
    EXPECT_FLOAT_EQ(sources[1]->pitch, 1.0f);

    Modules::PlayAudioClipFree(&button, false);
    Modules::PlayAudioClipFree(&button, false);
    // The clips last one second and started at 10.0, so at 10.5 all four are halfway through and
    // none is idle.
    At(10.5);
    Modules::PlayAudioClipFree(&swipe, false);  // all four busy: the first restarts with the new clip
    EXPECT_EQ(sources[0]->clip.get(), &swipe);
    // A position of 0 instead of 0.5 shows that the source was really restarted and did not just
    // get another clip.
    EXPECT_FLOAT_EQ(sources[0]->playbackTime(), 0.0f);
    EXPECT_EQ(sources[3]->clip.get(), &button);
}

TEST_F(StateSoundTest, NothingPlaysWhileGameSoundsAreOffOrWithoutAClip) {
    Modules::volumeAction = 0;
    Modules::PlayAudioClipFree(&button, false);
    Modules::PlayAudioClipFree(&coin, true);
    Modules::volumeAction = 1;
    Modules::PlayAudioClipFree(nullptr, false);
    for (engine::AudioSource* s : sources) EXPECT_FALSE(s->isPlaying());
    // A coin that is not heard must not move the ramp either, so the pitch still has its resting
    // value.
    EXPECT_FLOAT_EQ(Modules::pitchCoin, 0.95f);

    // With no source to pick, the method has to return early; falling back to the first source
    // would read past the end of the list.
    Modules::audioSource.clear();
    Modules::PlayAudioClipFree(&button, false);  // an empty pool plays nothing
}

TEST_F(StateSoundTest, CoinPitchRampsWhileCoinsComeQuickly) {
    std::vector<float> pitches;
    double t = 10.0;
    for (int i = 0; i < 7; ++i, t += 0.2) {
        At(t);
        Modules::PlayAudioClipFree(&coin, true);
        pitches.push_back(Modules::pitchCoin);
    }
    // The first coin starts at 0.75 although pitchCoin rests at 0.95. Each quick one after it adds
    // 0.04, so the sixth has 0.75 + 5 * 0.04 = 0.95, and the seventh stays at that limit.
    const float expected[] = {0.75f, 0.79f, 0.83f, 0.87f, 0.91f, 0.95f, 0.95f};
    for (size_t i = 0; i < pitches.size(); ++i) EXPECT_THAT(pitches[i], FloatNear(expected[i], 1e-5f)) << i;
    // A coin clip lasts 0.05 s and the coins come 0.2 s apart, so the first source is idle again
    // each time and plays them all.
    EXPECT_THAT(sources[0]->pitch, FloatNear(0.95f, 1e-5f));

    // 0.05 s after the last one: dropped, and the ramp does not move.
    const float before = Modules::pitchCoin;
    // After the loop t is one step past the last coin: t is 11.4, the last coin came at 11.2, and
    // this sets the clock to 11.25.
    At(t - 0.2 + 0.05);
    // All sources are stopped first, so that any source found playing after the call would have
    // been started by the coin that should be dropped.
    for (engine::AudioSource* s : sources) s->Stop();
    Modules::PlayAudioClipFree(&coin, true);
    EXPECT_FLOAT_EQ(Modules::pitchCoin, before);
    for (engine::AudioSource* s : sources) EXPECT_FALSE(s->isPlaying());

    // A pause of half a second or more starts the ramp again.
    At(t + 0.5);
    // The clock now reads 11.9, which is 0.7 s after the last coin that was played. The dropped
    // one at 11.25 left no trace in the ramp.
    Modules::PlayAudioClipFree(&coin, true);
    EXPECT_THAT(Modules::pitchCoin, FloatNear(0.75f, 1e-6f));
    EXPECT_TRUE(sources[0]->isPlaying());
    EXPECT_THAT(sources[0]->pitch, FloatNear(0.75f, 1e-6f));

    // A sound other than a coin plays at pitch 1 and leaves the ramp alone.
    Modules::PlayAudioClipFree(&button, false);
    // The coin has just started on sources[0], so the button goes to the next idle one.
    EXPECT_FLOAT_EQ(sources[1]->pitch, 1.0f);
    EXPECT_THAT(Modules::pitchCoin, FloatNear(0.75f, 1e-6f));
}

TEST_F(StateSoundTest, LoopingMusicAddsASourceWhenMissing) {
    engine::Object* page = world.CreateObject("MainPage");
    engine::SoundClip music{"Music", 30.0f};
    Modules::volumeBackground = 0;
    // Even with the music off the source is added and started, only at volume 0.
    Modules::PlayAudioClipLoop(&music, &page->transform());
    auto* source = page->GetComponent<engine::AudioSource>();
    // ASSERT, because the lines below use the pointer.
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip.get(), &music);
    EXPECT_TRUE(source->loop);
    EXPECT_FLOAT_EQ(source->volume, 0.0f);
    EXPECT_TRUE(source->isPlaying());

    Modules::volumeBackground = 1;
    Modules::PlayAudioClipLoop(&music, &page->transform());
    // The second call finds the source added by the first and uses it again; another one would
    // play the music twice.
    EXPECT_EQ(page->GetComponents<engine::AudioSource>().size(), 1u);
    EXPECT_FLOAT_EQ(source->volume, 1.0f);
}

// ---- End of run ----

TEST_F(StateModulesTest, ResumePointIsTakenAndSavedOnlyForAPieceIndexOfZeroOrMore) {
    // The four values are the terrain type, the piece index, the track position and the ground
    // height. The first two are rounded, not cut: 1.4 becomes 1 and 5.6 becomes 6.
    std::array<float, 4> point{1.4f, 5.6f, 12.5f, -3.25f};
    Modules::UpdateIndexRunTerrain(point, "A00;B01");
    EXPECT_EQ(Modules::indexTypeTerrain, 1);
    EXPECT_EQ(Modules::indexRunTerrain, 6);
    EXPECT_FLOAT_EQ(Modules::pointRunTerrain, 12.5f);
    EXPECT_FLOAT_EQ(Modules::pointHeroTerrain, -3.25f);
    EXPECT_EQ(Modules::listCodeTerrain, "A00;B01");
    // The method saves as well as sets, with no separate Save call. The two positions are stored
    // in thousandths, so 12.5 reads "12500".
    EXPECT_EQ(SaveLoadData::LoadData("SaveIndexRunTerrain", true), "6");
    EXPECT_EQ(SaveLoadData::LoadData("SavePointRunTerrain", true), "12500");
    EXPECT_EQ(SaveLoadData::LoadData("SavePointHeroTerrain", true), "-3250");
    EXPECT_EQ(SaveLoadData::LoadData("SaveCodeRunTerrain", true), "A00;B01");

    point = {2, -0.6f, 99, 1};  // rounds to -1: nothing changes
    Modules::UpdateIndexRunTerrain(point, "C02");
    // The type would be 2 if any part of the point were taken; a negative index refuses all of it,
    // the piece list included.
    EXPECT_EQ(Modules::indexTypeTerrain, 1);
    EXPECT_FLOAT_EQ(Modules::pointRunTerrain, 12.5f);

    EXPECT_EQ(Modules::listCodeTerrain, "A00;B01");
    point = {0, -0.4f, 7, 1};  // rounds to 0: taken
    Modules::UpdateIndexRunTerrain(point, "C02");
    EXPECT_EQ(Modules::indexRunTerrain, 0);
    EXPECT_FLOAT_EQ(Modules::pointRunTerrain, 7.0f);
}

TEST_F(StateModulesTest, InterstitialIsShownOnlyWhenLoaded) {
    Modules::CheckShowAds();  // no interstitial yet: nothing
    const platform::AdId ad = fakes.ads.Create(platform::AdFormat::interstitial, "unit", {});
    Modules::interstitialAd = ad;
    Modules::CheckShowAds();
    EXPECT_EQ(fakes.ads.adverts[ad].shows, 0);  // not loaded
    // An advert that is not loaded yet keeps its id, so a later check can still show it.
    EXPECT_EQ(Modules::interstitialAd, ad);
    fakes.ads.adverts[ad].loaded = true;
    Modules::CheckShowAds();
    EXPECT_EQ(fakes.ads.adverts[ad].shows, 1);
    EXPECT_EQ(Modules::interstitialAd, 0);  // shown once: the controller asks for the next one
    // The id is 0 by now, so this call finds nothing to show and the count stays at 1.
    Modules::CheckShowAds();
    EXPECT_EQ(fakes.ads.adverts[ad].shows, 1);
}

TEST_F(StateModulesTest, ResetStaticsRestoresInitialValues) {
    Modules::totalKey = 1;
    Modules::timeUseSkis = {1, 1};
    Modules::listHeroUnlock = {"004", "005"};
    Modules::linkPost = "x";
    engine::LifeToken listening;
    StateNews::gameReset.Connect(listening, [] {});
    test::ResetGameStatics();
    // The statics start with 10 keys, while a first launch through the loader gives 0, so a test
    // has to know which of the two it starts from.
    EXPECT_EQ(Modules::totalKey, 10);
    EXPECT_EQ(Modules::timeUseSkis, engine::Vec2(10, 12));
    EXPECT_THAT(Modules::listHeroUnlock, ElementsAre("001"));
    EXPECT_EQ(Modules::linkPost, std::string(StateSettings::scoreServerBase) + "PostScoreQJ.php");
    // The reset also drops listeners, so a handler connected by one test cannot be called during
    // the next.
    EXPECT_FALSE(StateNews::gameReset.HasReceivers());
    EXPECT_TRUE(Modules::listTextRequire.empty());
    EXPECT_EQ(Modules::nextPageOpenBox, "ShowAchievement");
}

}  // namespace
