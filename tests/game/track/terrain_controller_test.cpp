/*
 * Exercises the terrain track: how rows of pieces are laid, recycled, scored, saved and replayed,
 * and how the road switches to a bonus scene and back. Each synthetic case builds a Rig, which
 * fills a terrain pool from small piece definitions and attaches a TerrainController, then drives
 * it by stepping the World frame by frame. Inputs and results pass largely through the static
 * fields of Modules (speed, status, score, resume point), so a case sets these before the frames
 * that read them. The last test repeats the continuity checks on the real game content.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/content_library.h"
#include "game/game_content.h"
#include "tests/support/game_registry.h"
#include "tests/support/boot_real_game.h"
#include "engine/core/random.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game/game_components.h"
#include "game/track/create_pool_terrains.h"
#include "game/state/modules.h"
#include "game/track/terrain_controller.h"
#include "game/track/terrain_information.h"
#include "game/track/upper_text.h"
#include "tests/game/state/state_test_support.h"

using namespace engine;

namespace {

// One piece template. Writing just {code} gives a 10-unit piece that has no variants and may stand
// first in the menu, so a case spells out only what it varies.
struct PieceDef {
    std::string code;
    // Extent along z. Neighbouring centres lie half the sum of their lengths apart, so a 20 next
    // to a 30 gives a gap of 25.
    float length = 10;
    // Codes of the pieces that may be laid in place of this one. They need definitions of their
    // own in the same list.
    std::vector<std::string> alts = {};
    // Chance in percent of trying a variant: 0 keeps the piece as it is, while 100 makes the
    // outcome depend only on whether a variant is available.
    int percent = 0;
    bool menu = true;
};

using Scenes = std::vector<std::vector<std::string>>;

// A world with a terrain pool built the way boot builds it (one piece per physics step) and a track
// generator on a "MainCamera" object. Scene 0 .. normalCount-1 are ordinary, the rest bonus scenes.
struct Rig {
    // Owns every object of the rig. The two raw pointers below refer to components inside it and
    // are valid only as long as it lives.
    std::unique_ptr<World> world = std::make_unique<World>();
    CreatePoolTerrains* pool = nullptr;
    TerrainController* track = nullptr;

    Rig(const std::vector<PieceDef>& defs, const Scenes& scenes, int normalCount) {
        Object* root = world->CreateObject("PoolTerrains");
        pool = root->AddComponent<CreatePoolTerrains>();
        for (const PieceDef& def : defs) {
            Object* tpl = world->CreateTemplate(def.code);
            auto* info = tpl->AddComponent<TerrainInformation>();
            info->codeTerrain = def.code;
            info->lengthTerrain = def.length;
            info->listTerrainRan = def.alts;
            info->percentRan = def.percent;
            info->supportMenu = def.menu;
            pool->listTypeTerrain.emplace_back(tpl);
        }
        for (const auto& codes : scenes) pool->listSceneTerrain.push_back({codes});
        // The pool needs frames to fill, so construction blocks here until it reports done; the
        // scene and type lists must be complete before this call.
        pool->CallStart();
        while (!pool->Done()) world->Frame(0.02f);
        // The filled pool is published before the track component exists, so it is in place by the
        // track's first tick.
        Modules::poolTerrains = root;
        track = world->CreateObject("MainCamera")->AddComponent<TerrainController>();
        // Scene indices are split by position: three scenes with normalCount 2 give normal {0, 1}
        // and bonus {2}. Both lists are filled before the first tick below.
        for (int i = 0; i < static_cast<int>(scenes.size()); ++i)
            (i < normalCount ? track->listIndexScenesNormal : track->listIndexScenesBonus).push_back(i);
        world->Frame(0.02f);  // first tick
    }

    // Plays the part of a saved game: it writes a resume point into Modules and lets ResetTerrain
    // lay the row from it. The empty default for codes also clears any row left by an earlier
    // save, so the pieces come from the scene itself.
    void Reset(int scene, int position, float z, std::string codes = "") {
        Modules::indexTypeTerrain = scene;
        Modules::indexRunTerrain = position;
        Modules::pointRunTerrain = z;
        Modules::listCodeTerrain = std::move(codes);
        track->ResetTerrain();
    }
    // Steps whole frames and rounds up: 1.45 s at 0.02 takes 73 frames, or 1.46 s. The small
    // tolerance keeps float error in t from adding an extra frame. Tests therefore check between
    // due times, not exactly on them.
    void Frames(float seconds, float dt = 0.02f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) world->Frame(dt);
    }
    // Reads the codes from the pieces actually laid, so a variant shows up under its own code and
    // not under the one the scene lists.
    std::vector<std::string> Codes() const {
        std::vector<std::string> out;
        for (const ObjectRef& p : track->listShowTerrain) out.push_back(p->GetComponent<TerrainInformation>()->codeTerrain);
        return out;
    }
    std::vector<float> Zs() const {
        std::vector<float> out;
        for (const ObjectRef& p : track->listShowTerrain) out.push_back(p->transform().position().z);
        return out;
    }
    /// True when every piece of the row touches the next one end to end.
    bool EndToEnd() const {
        const auto& row = track->listShowTerrain;
        for (size_t i = 1; i < row.size(); ++i) {
            // The gap is compared by size only, so the check holds for rows laid backward as well
            // as forward. A test that cares about direction must check the order of z separately.
            const float gap = row[i]->transform().position().z - row[i - 1]->transform().position().z;
            const float want = 0.5f * (row[i]->GetComponent<TerrainInformation>()->lengthTerrain +
                                       row[i - 1]->GetComponent<TerrainInformation>()->lengthTerrain);
            if (std::abs(std::abs(gap) - want) > 1e-3f) return false;
        }
        return true;
    }
};

std::vector<PieceDef> Plain(const std::vector<std::string>& codes, float length = 10) {
    std::vector<PieceDef> out;
    for (const auto& c : codes) out.push_back({c, length});
    return out;
}

// The ground height under the hero that the end of a run hands the track with its resume point.
constexpr float kGround = 1.25f;

class TerrainControllerTest : public StateTest {
protected:
    // The guide is switched off after the base setup because "YES" changes both the laying order
    // (it cycles four pieces) and the scoring (none). Tests that want it set it themselves.
    void SetUp() override {
        StateTest::SetUp();
        ::test::RegisterGameTypesAndAssets();
        Modules::gameGuide = "NO";
    }
    void TearDown() override {
        StateTest::TearDown();
    }
};

TEST_F(TerrainControllerTest, ResetLaysTheSavedSceneInOrderEndToEnd) {
    const Scenes scenes = {{"S0", "S1", "S2", "S3", "S4", "S5"}};
    std::vector<PieceDef> defs = Plain(scenes[0]);
    // Unequal lengths 10, 20, 30, 40, 10, 20 make a wrong spacing rule visible; with equal
    // lengths, adding one full length would pass too.
    for (size_t i = 0; i < defs.size(); ++i) defs[i].length = 10.0f * static_cast<float>(i % 4 + 1);
    {
        // The enclosing block ends this rig before the next ones are built, since each Rig
        // overwrites the shared Modules::poolTerrains.
        Rig rig(defs, scenes, 1);
        rig.Reset(0, 1, 2.0f);
        EXPECT_EQ(rig.Codes(), (std::vector<std::string>{"S1", "S2", "S3", "S4"}));
        // Each centre is the previous one plus half of both lengths: 2 + (20 + 30) / 2 = 27, then
        // 27 + 35 = 62, then 62 + 25 = 87.
        EXPECT_EQ(rig.Zs(), (std::vector<float>{2, 27, 62, 87}));  // lengths 20, 30, 40, 10
        // Only the first piece is ready at once; the others reset over the next frames.
        EXPECT_FALSE(rig.track->listShowTerrain[0]->GetComponent<TerrainInformation>()->startReset);
        EXPECT_TRUE(rig.track->listShowTerrain[1]->GetComponent<TerrainInformation>()->startReset);
        EXPECT_TRUE(rig.track->IsInvoking("UpdateSpeedMap"));
    }
    struct Case {
        const char* guide;
        int start;
        std::vector<std::string> codes;
    };
    for (const Case& c : {Case{"NO", 4, {"S4", "S5", "S0", "S1"}},    // the scene wraps at its end
                          Case{"YES", 2, {"S2", "S3", "S0", "S1"}}}) {  // the guide cycles the first four
        Modules::gameGuide = c.guide;
        Rig rig(defs, scenes, 1);
        rig.Reset(0, c.start, 0);
        EXPECT_EQ(rig.Codes(), c.codes) << "guide " << c.guide;
    }
}

// A variant may be laid only if its piece is neither due soon nor already in the row, because
// taking it would leave the scene without it when its turn comes.
TEST_F(TerrainControllerTest, VariantsAreNeverTakenFromTheUpcomingWindowOrTheRow) {
    std::vector<PieceDef> defs = Plain({"C", "D", "E", "F", "X"});
    // With 100 percent the draw always succeeds, so B stays B only when X is refused.
    defs.push_back({"B", 10, {"X"}, 100});
    struct Case {
        std::vector<std::string> scene;
        int start;
        // Where B's slot falls in the laid row, counted from the start position. In the third case
        // the row is X, C, D, B, so it is 3.
        size_t rowIndexOfB;
        std::string laid;
    };
    const Case cases[] = {
        {{"B", "C", "X", "D", "E", "F"}, 0, 0, "B"},  // the only X is two positions ahead
        {{"B", "C", "D", "E", "X", "F"}, 0, 0, "X"},  // X just past the window
        {{"X", "C", "D", "B", "E", "F"}, 0, 3, "B"},  // X is behind, but in the row
        {{"C", "X", "D", "E", "F", "B"}, 5, 0, "X"},  // X is behind and idle
    };
    for (const Case& c : cases) {
        Rig rig(defs, {c.scene}, 1);
        rig.Reset(0, c.start, 0);
        EXPECT_EQ(rig.Codes()[c.rowIndexOfB], c.laid) << testing::PrintToString(c.scene);
    }
}

TEST_F(TerrainControllerTest, ASavedRowIsReplayedWithTheSameVariantsAfterARelaunch) {
    const Scenes scenes = {{"A", "B", "A", "B", "A2", "B2", "A2", "B2", "A", "B", "A", "B"}};
    const std::vector<PieceDef> defs = {{"A", 10, {"A2"}, 50}, {"B", 10, {"B2"}, 50}, {"A2"}, {"B2"}};
    Modules::LoadDataSave();  // as at launch: this also stamps the saved-data version
    Modules::gameGuide = "NO";
    Rig rig(defs, scenes, 1);
    // A fixed seed makes the variant draws repeatable. It is replaced by another one before the
    // replay, so an equal row can only come from the saved codes and not from repeated draws.
    Random::Global().Seed(3);
    rig.Reset(0, 0, 0);
    Modules::statusGame = StatusGame::play;
    // The row moves at 0.75 × speed, so 4 s at 20 gives 60 units, which is six pieces of length
    // 10.
    Modules::speedGame = Modules::maxSpeedGame = 20;
    rig.Frames(4.0f);  // 60 units: six pieces recycled, each laying drawing its variant
    const std::vector<std::string> before = rig.Codes();
    const std::vector<float> zs = rig.Zs();
    ASSERT_EQ(before.size(), 4u);
    rig.track->SaveResumePoint(kGround);
    const int first = Modules::indexRunTerrain;
    int variants = 0;
    // Counts slots whose piece differs from the scene's own entry, wrapping at its 12 entries:
    // from 11 the row covers 11, 0, 1, 2. Without at least one variant the replay below would
    // prove nothing.
    for (size_t i = 0; i < before.size(); ++i) variants += before[i] != scenes[0][(first + i) % scenes[0].size()];
    ASSERT_GT(variants, 0) << "the seed should give the row a variant: " << testing::PrintToString(before) << " from " << first;

    Relaunch();
    Modules::gameGuide = "NO";
    EXPECT_EQ(Modules::indexRunTerrain, first);
    Random::Global().Seed(99);
    // ResetTerrain is called directly, not through Rig::Reset, which would overwrite the restored
    // resume point and codes.
    rig.track->ResetTerrain();
    EXPECT_EQ(rig.Codes(), before);
    ASSERT_EQ(rig.Zs().size(), zs.size());
    for (size_t i = 0; i < zs.size(); ++i) EXPECT_NEAR(rig.Zs()[i], zs[i], 1e-3f);
    EXPECT_EQ(rig.track->listCodeTerrain, "");  // every saved code was used
}

// Follows one whole bonus visit: the backward row, the delayed speed ramp, the turn forward and
// the return to the normal scene. The steps build on each other, so their order matters.
TEST_F(TerrainControllerTest, BonusSceneRunsBackwardRampsToTenAndAHalfThenTurnsForward) {
    const Scenes scenes = {{"N0", "N1", "N2", "N3", "N4", "N5"},
                           {"M0", "M1", "M2", "M3", "M4", "M5"},
                           {"R0", "R1", "R2", "R3", "R4", "R5"}};
    std::vector<PieceDef> defs;
    for (const auto& scene : scenes)
        for (const auto& c : scene) defs.push_back({c});
    Rig rig(defs, scenes, 2);
    Object* fakeCity = rig.world->CreateObject("FakeCity");
    Modules::panelFakeCity = fakeCity;
    std::vector<int> banners;
    // Declared after banners and therefore destroyed before it, while the vector that the callback
    // writes to still exists.
    engine::LifeToken listening;
    TrackNews::bonusRoadBanner.Connect(listening, [&](int type) { banners.push_back(type); });
    rig.Reset(0, 0, 0);
    // An uneven speed, distinct from the ramp's multiples of 0.75, so that its return after the
    // turn shows it was really saved and restored.
    Modules::speedGame = 1.2f;

    rig.track->SetBonusScene();
    EXPECT_EQ(Modules::speedGame, 0.0f);
    EXPECT_FALSE(fakeCity->activeSelf());
    // The backward row starts at the scene's last piece and holds five of the six, leaving R0 to
    // be laid on the way.
    EXPECT_EQ(rig.Codes(), (std::vector<std::string>{"R5", "R4", "R3", "R2", "R1"}));
    EXPECT_EQ(rig.Zs(), (std::vector<float>{0, -10, -20, -30, -40}));
    // A bonus road yields no resume point: all four values are zero, the ground height passed in
    // included.
    EXPECT_EQ(rig.track->GetPointRunTerrain(kGround), (std::array<float, 4>{0, 0, 0, 0}));

    // The ramp starts after timeShowChest (1.5 s), +0.75 every 0.25 s: 14 steps, the last at 4.75 s.
    rig.Frames(1.45f);
    EXPECT_EQ(Modules::speedGame, 0.0f);
    rig.Frames(3.2f);
    // About 4.65 s have passed, so 13 steps have run, the last at 4.5 s: 13 × 0.75 = 9.75. The
    // fourteenth brings 10.5 and ends the ramp.
    EXPECT_EQ(Modules::speedGame, 9.75f);
    rig.Frames(1.0f);
    EXPECT_EQ(Modules::speedGame, 10.5f);
    EXPECT_FALSE(rig.track->IsInvoking("UpdateSpeedBack"));

    // Moving backward, the scene's first piece is laid, then the road turns forward beyond the
    // piece with the largest z, with the saved speed back.
    Modules::statusGame = StatusGame::bonusEffect;
    // The bound of 1000 frames, or 20 s, keeps a road that never turns from hanging the test; the
    // check after the loop then fails instead.
    for (int i = 0; i < 1000 && rig.track->runFront != 1; ++i) rig.world->Frame(0.02f);
    EXPECT_EQ(rig.track->runFront, 1);
    EXPECT_EQ(Modules::speedGame, 1.2f);
    EXPECT_TRUE(Modules::startBonusRoad);
    EXPECT_EQ(banners, std::vector<int>{2});
    EXPECT_EQ(rig.Codes(), (std::vector<std::string>{"R0", "R1", "R2", "R3", "R4"}));
    EXPECT_TRUE(rig.EndToEnd());
    const std::vector<float> zs = rig.Zs();
    // EndToEnd ignores direction, so the rising z is what proves that the row now runs forward.
    EXPECT_TRUE(std::is_sorted(zs.begin(), zs.end()));

    // Leaving the bonus road goes back to the saved scene, whatever index is asked for.
    rig.track->SetNewScene(1);
    EXPECT_EQ(rig.track->indexScenesNow, 0);
    EXPECT_EQ(rig.track->oldIndexScenesNow, -1);
    EXPECT_TRUE(fakeCity->activeSelf());
    EXPECT_EQ(rig.Codes(), (std::vector<std::string>{"N5", "N0", "N1", "N2"}));  // same sequence position
    // A random redraw never keeps the current scene.
    rig.track->SetNewScene(-1);
    // No seed is needed: with two normal scenes and the current one, 0, excluded, only 1 can be
    // drawn.
    EXPECT_EQ(rig.track->indexScenesNow, 1);
}

// Each step adds 0.001 and falls due every 3 s, even outside play, where it changes nothing but
// stays scheduled.
TEST_F(TerrainControllerTest, RunRampWaitsOutOfPlayAndStopsExactlyAtTheCeiling) {
    Rig rig(Plain({"S0", "S1", "S2", "S3", "S4", "S5"}), {{"S0", "S1", "S2", "S3", "S4", "S5"}}, 1);
    // Chosen so that the second step overshoots: 1.4995 is still below 1.5, 1.5005 is above it.
    // The step after that sets exactly 1.5 and stops the repetition.
    Modules::speedGame = 1.4985f;
    rig.Reset(0, 0, 0);
    rig.Frames(1.5f);  // steps fall due at 3, 6, 9, ... s: check half-way between them
    for (StatusGame status : {StatusGame::menu, StatusGame::pause}) {
        Modules::statusGame = status;
        rig.Frames(3.0f);
        EXPECT_EQ(Modules::speedGame, 1.4985f);
        EXPECT_TRUE(rig.track->IsInvoking("UpdateSpeedMap"));
    }
    Modules::statusGame = StatusGame::play;
    rig.Frames(6.0f);  // 1.4995, then 1.5005: past the ceiling
    EXPECT_GT(Modules::speedGame, Modules::maxSpeedGame);
    rig.Frames(3.0f);
    EXPECT_EQ(Modules::speedGame, 1.5f);
    EXPECT_FALSE(rig.track->IsInvoking("UpdateSpeedMap"));
}

TEST_F(TerrainControllerTest, AtMostOnePieceIsRecycledPerFrame) {
    std::vector<std::string> codes;
    for (int i = 0; i < 10; ++i) codes.push_back("S" + std::to_string(i));
    Rig rig(Plain(codes, 1.0f), {codes}, 1);
    rig.Reset(0, 0, 0);
    Modules::statusGame = StatusGame::play;
    Modules::speedGame = 100;
    rig.world->Frame(0.5f);  // 37.5 units: every piece of the row is far behind
    // Although all four pieces are far behind, only S0 is replaced in this frame. The row catches
    // up by one piece per frame and must stay gapless meanwhile.
    EXPECT_EQ(rig.Codes(), (std::vector<std::string>{"S1", "S2", "S3", "S4"}));
    rig.world->Frame(0.02f);
    EXPECT_EQ(rig.Codes(), (std::vector<std::string>{"S2", "S3", "S4", "S5"}));
    EXPECT_TRUE(rig.EndToEnd());
    // The recycled S0 is switched off and remains in the pool under its scene position, ready to
    // be laid again.
    EXPECT_FALSE(rig.pool->listUseTerrain[0].listTerrain[0]->activeSelf());
}

TEST_F(TerrainControllerTest, AFrameMovesTheRowAndScoresDistanceTimesMultiplier) {
    struct Case {
        const char* guide;
        int multiplier;
        float score;
    };
    // The third case shows that the guide moves the road just as far but adds no score, whatever
    // the multiplier.
    for (const Case& c : {Case{"NO", 1, 0.15f}, Case{"NO", 3, 0.45f}, Case{"YES", 3, 0}}) {
        Modules::gameGuide = c.guide;
        Rig rig(Plain({"S0", "S1", "S2", "S3", "S4"}), {{"S0", "S1", "S2", "S3", "S4"}}, 1);
        Object* label = rig.world->CreateObject("TextScore");
        label->AddComponent<Label>();
        Modules::textScorePlay = label;
        rig.Reset(0, 0, 0);
        Modules::statusGame = StatusGame::play;
        Modules::speedGame = 2;
        Modules::scorePlayer = 0;
        Modules::xPointPlayer = c.multiplier;
        rig.world->Frame(0.1f);  // 0.75 × 2 × 0.1 = 0.15 units
        EXPECT_NEAR(rig.Zs()[0], -0.15f, 1e-5f);
        EXPECT_NEAR(Modules::scorePlayer, c.score, 1e-5f) << c.guide << " x" << c.multiplier;
        // Scores of 0.15 and 0.45 both show as zero in seven digits. Under the guide the label is
        // not written at all and keeps its empty text.
        EXPECT_EQ(label->GetComponent<Label>()->text, std::string(c.guide) == "YES" ? "" : "0000000");
    }
    struct Shown {
        float score;
        const char* text;
    };
    // Seven digits are a minimum width, not a limit: eight digits are shown in full. A fraction is
    // dropped from the display, as in 2.5 showing 2.
    for (const Shown& s : {Shown{123, "0000123"}, Shown{12345678, "12345678"}, Shown{2.5f, "0000002"}})
        EXPECT_EQ(FormatScoreLabel(s.score), s.text);
}

// A resume point is {scene, position, z, ground height}. Saving moves it to a piece that may open
// the menu and stores the row's codes only when the row itself can be replayed.
TEST_F(TerrainControllerTest, ResumePointSkipsToAPieceThatMayOpenTheMenu) {
    // M pieces may stand first in the menu, N pieces may not.
    const Scenes scenes = {{"M0", "M1", "N2", "M3", "N4", "M5"}, {"N0", "N1", "M2", "M3", "N4", "M5"}};
    std::vector<PieceDef> defs;
    for (const auto& scene : scenes)
        for (const auto& c : scene) defs.push_back({c, 10, {}, 0, c[0] == 'M'});
    struct Case {
        int scene, start;
        float z;
        // A position of -1 means no usable piece was found, and then nothing may be saved.
        std::array<float, 4> point;
        std::string codes;
    };
    const Case cases[] = {
        {0, 0, 0, {0, 0, 0, 1.25f}, "M0;M1;N2;M3"},
        {0, 5, 0, {0, 5, 0, 1.25f}, "M5;M0;M1;N2"},  // the row has wrapped: position from the scene's end
        {0, 1, 0, {0, 1, 0, 0}, "M1;N2;M3;N4"},      // a non-menu piece right behind: start at 0 on this one
        {0, 1, 10, {0, 1, 10, 1.25f}, "M1;N2;M3;N4"},  // ... unless it is far enough ahead
        {0, 2, 0, {0, 1, 0, 0}, ""},                 // the nearest earlier menu piece
        {1, 1, 0, {1, -1, 0, 0}, ""},                // none earlier: the saved point is kept
    };
    for (const Case& c : cases) {
        Rig rig(defs, scenes, 2);
        rig.Reset(c.scene, c.start, c.z);
        // Marker values that no case would produce, so the last case can tell "left alone" from
        // "written with the same value".
        Modules::indexRunTerrain = 7;  // the previous resume point
        Modules::listCodeTerrain = "old";
        rig.track->SaveResumePoint(kGround);
        const std::string where = "scene " + std::to_string(c.scene) + " from " + std::to_string(c.start);
        EXPECT_EQ(rig.track->GetPointRunTerrain(kGround), c.point) << where;
        if (c.point[1] >= 0) {
            EXPECT_EQ(Modules::indexRunTerrain, static_cast<int>(c.point[1])) << where;
            EXPECT_EQ(Modules::pointHeroTerrain, c.point[3]) << where;
            EXPECT_EQ(Modules::listCodeTerrain, c.codes) << where;
        } else {
            EXPECT_EQ(Modules::indexRunTerrain, 7) << where;
            EXPECT_EQ(Modules::listCodeTerrain, "old") << where;
        }
    }
}

// Passing a target does three things at once: it plays an effect with the passed friend's picture
// and name, drops that friend from the lists and shows the next one. The own record comes last,
// when no friends remain.
TEST_F(TerrainControllerTest, TargetPanelCountsDownThenHandsOverToTheNextFriend) {
    Rig rig(Plain({"S0", "S1", "S2", "S3", "S4"}), {{"S0", "S1", "S2", "S3", "S4"}}, 1);
    World& w = *rig.world;
    auto addChild = [&](Object* parent, const char* name) { return w.CreateObject(name, &parent->transform()); };
    Sprite friendPicture, placeholder;
    Object* panel = w.CreateObject("PanelHighScoreNow");
    addChild(panel, "Avatar")->AddComponent<Image>()->SetSprite(&friendPicture);
    addChild(panel, "TextHighScore")->AddComponent<Label>()->SetText("BOB");
    Object* remaining = w.CreateObject("TextHighScore");
    remaining->AddComponent<Label>();
    // The template's children carry the same names as the panel's, since picture and text are
    // looked up by name on both.
    Object* effect = w.CreateTemplate("EffectAvatar");
    w.CreateObject("Avatar", &effect->transform())->AddComponent<Image>();
    w.CreateObject("TextHighScore", &effect->transform())->AddComponent<Label>();
    Object* effects = w.CreateObject("Effects");
    rig.track->effectAvatar = effect;
    rig.track->containEffectAvatar = effects;
    Modules::panelHighScoreNow = panel;
    Modules::textHighScore = remaining;
    Modules::iconAvatarNull = &placeholder;
    // The three lists run in parallel, so the entry at one index describes one friend and they
    // must shrink together. Here 200, "bob" is the target and 300, "zoë" follows.
    Modules::fbHighScore = {300, 200};  // rank order: the last entries are the current target
    Modules::fbNameEnemy = {"zoë", "bob"};
    Modules::fbAvatarEnemy = {"Null", "Null"};
    Modules::totalScoreNow = 200;
    rig.Reset(0, 0, 0);
    Modules::statusGame = StatusGame::play;
    // With speed 0 the row stands still and adds no distance, so the score stays exactly what
    // frameAt sets.
    Modules::speedGame = 0;  // the score is set by hand
    rig.Frames(0.5f);

    auto frameAt = [&](float score) {
        Modules::scorePlayer = score;
        w.Frame(0.02f);
    };
    auto effectTexts = [&] {
        std::vector<std::string> out;
        for (Transform* t : effects->transform().children())
            out.push_back(t->object().FindChild("TextHighScore")->GetComponent<Label>()->text);
        return out;
    };
    frameAt(150.4f);
    // 200 − 150.4 leaves 49.6, shown as the whole number 50.
    EXPECT_EQ(remaining->GetComponent<Label>()->text, "50");

    frameAt(250);  // bob passed: zoë is next
    EXPECT_EQ(effectTexts(), std::vector<std::string>{"BOB"});
    EXPECT_EQ(effects->transform().GetChild(0)->object().FindChild("Avatar")->GetComponent<Image>()->sprite.get(), &friendPicture);
    EXPECT_EQ(Modules::totalScoreNow, 300.0f);
    EXPECT_EQ(panel->FindChild("TextHighScore")->GetComponent<Label>()->text, "ZOË");
    // The avatar entry "Null" stands for a friend without a picture, so the placeholder replaces
    // the previous friend's image.
    EXPECT_EQ(panel->FindChild("Avatar")->GetComponent<Image>()->sprite.get(), &placeholder);
    EXPECT_EQ(Modules::fbHighScore.size(), 1u);

    frameAt(350);  // zoë passed 0.02 s later: no second effect, the last friend hides the panel
    EXPECT_EQ(effectTexts().size(), 1u);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(Modules::fbHighScore.empty() && Modules::fbNameEnemy.empty() && Modules::fbAvatarEnemy.empty());

    // Passing 0.02 s after an effect played no new one, so time must go by before the next effect
    // can be seen.
    rig.Frames(0.3f);
    panel->SetActive(true);  // only the own record is left
    // With the friend lists empty, the remaining target is the own record, and the effect carries
    // the text "High score" in place of a name.
    Modules::totalScoreNow = 400;
    frameAt(450);
    EXPECT_EQ(effectTexts(), (std::vector<std::string>{"BOB", "High score"}));
    EXPECT_FALSE(panel->activeSelf());
    rig.Frames(1.1f);
    EXPECT_EQ(effects->transform().childCount(), 0u);  // each effect lasts 1 s
}

TEST(UpperText, UppersLatinAndCyrillicAndKeepsTheRest) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The cases probe where a fixed offset fails. In Latin-1, ÷ sits among the lowercase letters
    // but has no capital, and the capital of ÿ lies outside that block, so both stay. ё lies 0x50
    // above its capital, the letters а to я only 0x20. The lone byte C3 starts an unfinished UTF-8
    // sequence and must pass through unchanged.
    for (const Case& c : {Case{"bob smith-2", "BOB SMITH-2"}, Case{"zoë àÿ÷", "ZOË Àÿ÷"}, Case{"иван ёж", "ИВАН ЁЖ"},
                          Case{"日本 \xC3", "日本 \xC3"}})
        EXPECT_EQ(UpperText(c.in), c.out);
}

TEST_F(TerrainControllerTest, RealContentLaysAContinuousTrackThroughTheBonusRoad) {
    World w;
    ContentLibrary content(DefaultContentFolder());
    std::string error;
    ASSERT_TRUE(::test::BootRealGame(w, content, error)) << error;
    for (int i = 0; i < 5; ++i) w.Frame(1.0f / 60);  // the main page's first tick resets the game to the menu
    Modules::gameGuide = "NO";
    Object* camera = w.Find("containMainGame")->FindChild("MainCamera");
    auto* track = camera->GetComponent<TerrainController>();
    ASSERT_NE(track, nullptr);
    ASSERT_EQ(TerrainController::Registered(), track);
    auto* pool = Modules::poolTerrains->GetComponent<CreatePoolTerrains>();

    ASSERT_GE(track->listIndexScenesNormal.size(), 3u);
    ASSERT_GE(track->listIndexScenesBonus.size(), 1u);
    for (int scene : track->listIndexScenesNormal) EXPECT_GE(pool->listSceneTerrain[scene].listTerrain.size(), 8u);
    for (int scene : track->listIndexScenesBonus)
        EXPECT_GE(pool->listSceneTerrain[scene].listTerrain.size(), static_cast<size_t>(track->maxShowTerrainBack + 1));
    for (const auto& scene : pool->listUseTerrain)
        for (const ObjectRef& piece : scene.listTerrain) {
            ASSERT_TRUE(piece);
            EXPECT_NE(piece->FindChild("Ground"), nullptr) << piece->name();
        }

    // This is about the track alone: without the hero nothing on the road can end the run.
    if (Modules::mainCharacter) w.Destroy(Modules::mainCharacter.get());
    Random::Global().Seed(5);
    track->ResetTerrain();
    // Status and speed are set after the boot frames and the reset, since the main page's first
    // tick puts the game back to the menu.
    Modules::statusGame = StatusGame::play;
    Modules::speedGame = 1.5f;
    // Checks the row after every single frame, so a gap that lasts one frame is caught too. A
    // failed ASSERT leaves only this lambda, not the test.
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            w.Frame(1.0f / 60);
            ASSERT_EQ(track->listShowTerrain.size(), static_cast<size_t>(track->maxShowTerrainFront));
            for (size_t j = 1; j < track->listShowTerrain.size(); ++j) {
                const auto& a = track->listShowTerrain[j - 1];
                const auto& b = track->listShowTerrain[j];
                const float want = 0.5f * (a->GetComponent<TerrainInformation>()->lengthTerrain +
                                           b->GetComponent<TerrainInformation>()->lengthTerrain);
                ASSERT_NEAR(std::abs(b->transform().position().z - a->transform().position().z), want, 1e-2f);
            }
        }
    };
    run(60 * 60);  // a minute: about 70 units, several pieces recycled
    // 60 s × 0.75 × 1.5 gives 67.5 units, so 60 leaves a margin.
    EXPECT_GT(Modules::scorePlayer, 60.0f);
    track->SetBonusScene();
    for (int i = 0; i < 60 * 60 && track->runFront != 1; ++i) w.Frame(1.0f / 60);
    EXPECT_EQ(track->runFront, 1);
    // Coming from the bonus road, this returns to the saved normal scene; the -1 does not cause a
    // random draw here.
    track->SetNewScene(-1);
    run(60 * 10);
    // The menu after this run opens on a piece that may stand first.
    track->SaveResumePoint(kGround);
    track->ResetTerrain();
    EXPECT_TRUE(track->listShowTerrain.front()->GetComponent<TerrainInformation>()->supportMenu);
}

}  // namespace
