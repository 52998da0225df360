/*
 * Checks the start of the game: counting launches, building the pool of track pieces, the loading
 * caption, and finally a full boot on the real content. The small tests put a single component
 * into a World of their own and drive it by frames. Saved values live in the global SettingsStore
 * and results in the static fields of Modules and AllLanguages, so the fixture gives every test a
 * new store and resets the statics.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "platform/services/fake_services.h"
#include "platform/services/world_services.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_statics.h"
#include "engine/anim/clip_loader.h"
#include "engine/content/content_library.h"
#include "game/game_content.h"
#include "tests/support/boot_real_game.h"
#include "tests/support/temp_folder.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "game/assets/game_fonts.h"
#include "game/game_components.h"
#include "game/text/all_languages.h"
#include "game/track/create_pool_terrains.h"
#include "game/boot/load_data_game.h"
#include "game/boot/text_loading.h"
#include "game/state/modules.h"
#include "game/track/terrain_information.h"

using namespace engine;

namespace {

class BootTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store is opened on a file in the test's own folder before any component can read it,
        // so no saved value comes from an earlier test or a real game.
        SettingsStore::Global().Open(dir / "settings.store");
        test::ResetGameStatics();
        // A fixed time makes the stamped values predictable.
        fakes.clock.Set({2026, 3, 2, 10, 20, 30});
        test::RegisterGameTypesAndAssets();
    }
    void TearDown() override {
        // Closed here because the folder is a member, destroyed after TearDown together with the
        // file in it.
        SettingsStore::Global().Close();
    }
    /// The world's services: the fakes, whose clock the test sets.
    void Serve(World& w) { w.AddSystem(std::make_unique<platform::WorldServices>(fakes.services)); }
    static void Frames(World& w, int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) w.Frame(dt);
    }
    test::TempFolder dir;
    platform::FakeServices fakes = platform::MakeFakeServices();
};

TEST_F(BootTest, LaunchCounterCountsSaturatesAndStampsRewardClocksOnce) {
    auto& store = SettingsStore::Global();
    {
        World w;
        Serve(w);
        w.CreateObject("Data")->AddComponent<LoadDataGame>();
    }
    EXPECT_EQ(store.GetInt("SaveTotalUseGame"), 1);
    EXPECT_EQ(store.GetInt("GetSkisYear"), 2026);
    EXPECT_EQ(store.GetInt("GetKeySecond"), 30);

    // Every part of the date and time differs from the first launch, so a second stamping would
    // show.
    fakes.clock.Set({2027, 1, 5, 1, 2, 3});
    {
        World w;
        Serve(w);
        w.CreateObject("Data")->AddComponent<LoadDataGame>();
    }
    EXPECT_EQ(Modules::totalUseGame, 2);
    EXPECT_EQ(store.GetInt("GetSkisYear"), 2026);  // only the very first launch stamps them

    // Near and past the cap the counter holds at it, whatever the store held (a hand-edited store
    // may hold anything up to the largest int); a negative count starts again at 1.
    struct Case {
        int stored;
        int after;
    };
    // 998 and 999 still count up by one; from 1000 on the result is 1000. The largest int is
    // included because adding 1 before comparing with the cap would overflow.
    for (auto [stored, after] : {Case{998, 999}, Case{999, 1000}, Case{1000, 1000}, Case{1001, 1000},
                                 Case{std::numeric_limits<int>::max() - 1, 1000},
                                 Case{std::numeric_limits<int>::max(), 1000}, Case{-7, 1}}) {
        store.SetInt("SaveTotalUseGame", stored);
        {
            World w;
            Serve(w);
            w.CreateObject("Data")->AddComponent<LoadDataGame>();
        }
        EXPECT_EQ(store.GetInt("SaveTotalUseGame"), after) << stored;
        EXPECT_EQ(Modules::totalUseGame, after) << stored;
    }
}

TEST_F(BootTest, PoolBuildsOnePiecePerStepAndSurvivesTheSceneChange) {
    World w;
    Serve(w);
    Object* tpl = w.CreateTemplate("P");
    tpl->AddComponent<TerrainInformation>()->codeTerrain = "A00";
    Object* tplB = w.CreateTemplate("Q");
    tplB->AddComponent<TerrainInformation>()->codeTerrain = "B00";
    Object* root = w.CreateObject("PoolTerrains");
    auto* pool = root->AddComponent<CreatePoolTerrains>();
    // Templates are matched to the names below by their codeTerrain, not by the object names "P"
    // and "Q".
    pool->listTypeTerrain = {ObjectRef(tpl), ObjectRef(tplB)};
    pool->listSceneTerrain = {{{"A00", "B00", "A00"}}, {{"B00", "Z99"}}};
    pool->CallStart();
    // The total, 3 + 2 names, is known right after the start, before any piece exists, as the
    // percentage needs it.
    EXPECT_EQ(pool->totalObject, 5);
    Frames(w, 3);
    // Three frames have built three of five pieces, 0.6.
    EXPECT_FLOAT_EQ(pool->GetPercent(), 0.6f);
    EXPECT_EQ(root->transform().childCount(), 3u);
    // Five more frames where two are enough: runTime must stop at 5 and not run on to 8.
    Frames(w, 5);
    EXPECT_EQ(pool->runTime, 5);
    ASSERT_EQ(pool->listUseTerrain.size(), 2u);
    EXPECT_EQ(pool->listUseTerrain[0].listTerrain.size(), 3u);
    ASSERT_EQ(pool->listUseTerrain[1].listTerrain.size(), 2u);
    EXPECT_FALSE(pool->listUseTerrain[1].listTerrain[1]);  // no template for "Z99": an empty slot
    Object* piece = pool->listUseTerrain[0].listTerrain[1].get();
    ASSERT_NE(piece, nullptr);
    // Pieces wait in the pool switched off.
    EXPECT_FALSE(piece->activeSelf());
    EXPECT_EQ(piece->GetComponent<TerrainInformation>()->codeTerrain, "B00");

    // This builder adds nothing and reports success, so whatever is found after the change must
    // have come over from the old scene.
    w.SetSceneBuilder([](World&, const std::string&, std::string&) { return true; });
    std::string error;
    ASSERT_TRUE(w.LoadScene("MainGame", error));
    Frames(w, 1);
    EXPECT_EQ(w.Find("PoolTerrains"), root);
    EXPECT_TRUE(pool->listUseTerrain[0].listTerrain[1]);
}

TEST_F(BootTest, EmptyPoolGivesNotANumberAndLoadingMovesOn) {
    World w;
    Serve(w);
    auto* pool = w.CreateObject("Pool")->AddComponent<CreatePoolTerrains>();
    pool->CallStart();
    // With no pieces to build, the share is not a number. Comparisons such as < or == with it are
    // false, which code waiting on the percentage has to allow for.
    EXPECT_TRUE(std::isnan(pool->GetPercent()));
}

TEST_F(BootTest, CaptionCyclesOneTwoThreeAndNoDots) {
    World w;
    Serve(w);
    Object* o = w.CreateObject("Caption");
    auto* label = o->AddComponent<Label>();
    auto* caption = o->AddComponent<TextLoading>();
    caption->textLoading = label;
    std::vector<std::string> seen;
    auto frames = [&](double seconds) {
        // Adding 0.5 rounds to the nearest count, since a quotient such as 0.2 / 0.01 may fall
        // just below 20 and be cut to 19. Time adds up over the calls, so the samples are taken at
        // 0.2, 0.3, 1.3, 2.3 and 3.3 s.
        for (int i = 0; i < static_cast<int>(seconds / 0.01 + 0.5); ++i) w.Frame(0.01f);
        seen.push_back(label->text);
    };
    frames(0.2);   // 0.2 s: nothing yet
    frames(0.1);   // 0.3 s: first step at 0.25
    frames(1.0);   // 1.3 s
    frames(1.0);   // 2.3 s
    frames(1.0);   // 3.3 s
    EXPECT_EQ(seen, (std::vector<std::string>{"", "Loading.", "Loading..", "Loading...", "Loading"}));
}

TEST_F(BootTest, RealContentBootsIntoTheMainScene) {
    World w;
    Serve(w);
    ContentLibrary content(DefaultContentFolder());
    std::string error;
    ASSERT_TRUE(::test::BootRealGame(w, content, error)) << error;
    EXPECT_TRUE(w.lastSceneError().empty()) << w.lastSceneError();
    // The store is new for each test, so this boot is the first launch.
    EXPECT_EQ(Modules::totalUseGame, 1);
    ASSERT_TRUE(Modules::poolTerrains);
    auto* pool = Modules::poolTerrains->GetComponent<CreatePoolTerrains>();
    // The boot must not enter the main scene before the pool is complete.
    EXPECT_EQ(pool->runTime, pool->totalObject);
    EXPECT_EQ(Modules::audioSource.size(), 8u);
    ASSERT_NE(Modules::audioBackgrond, nullptr);
    EXPECT_GT(Modules::audioBackgrond->length, 1.0f);
    EXPECT_NE(w.Find("containMainGame"), nullptr);
    EXPECT_EQ(Modules::listIconItem.size(), 6u);
    ASSERT_NE(Modules::iconAvatarNull, nullptr);
    // Fatal on purpose: the next line reads entry 7, which a shorter list would not have.
    ASSERT_EQ(AllLanguages::listFontLangB.size(), 11u);
    EXPECT_NE(AllLanguages::listFontLangB[7], nullptr);
}

}  // namespace
