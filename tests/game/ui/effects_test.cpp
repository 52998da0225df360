// The in-run effects on the real MainGame scene and templates: the score-gain effect the page and the
// hero show through the page's hook, the flight's speed lines around the main camera (stopped by the
// page's reset) and the bursts played at the hero.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/game_registry.h"
#include "tests/support/game_statics.h"
#include "engine/anim/clip_loader.h"
#include "engine/content/content_library.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/label.h"
#include "game/game_components.h"
#include "game/hero/camera_controller.h"
#include "game/hero/hero_effect.h"
#include "game/hero/skis_controller.h"
#include "game/ui/effect_add_point.h"
#include "game/state/modules.h"
#include "game/hero/run_news.h"
#include "game/track/particle_burst.h"
#include "game/track/particle_stream.h"
#include "game/ui/page_main_game.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/render/scene/render_system.h"
#include "tests/engine/render/scene/recording_renderer.h"

using namespace engine;

namespace {

class EffectsTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.02f;

    void SetUp() override {
        test::ResetGameStatics();
        test::RegisterGameTypesAndAssets();

        world.AddSystem(std::make_unique<RenderSystem>(renderer));
        ContentLibrary content(DefaultContentFolder());
        std::string error;
        ASSERT_TRUE(LoadClips(content.root() / "clips", error)) << error;
        ASSERT_TRUE(content.LoadTemplates(world, error)) << error;
        board = content.FindTemplate("ModelHoverboard");
        Modules::listHeroUse = {ObjectRef(content.FindTemplate("Hero001"))};
        Modules::listSkisUse = {ObjectRef(board)};
        ASSERT_TRUE(content.BuildScene(world, "MainGame", error)) << error;
        page = PageMainGame::OnMainCamera();
        ASSERT_NE(page, nullptr);
        Frames(1);  // first tick: ResetGame
        ASSERT_TRUE(Modules::mainCharacter);
    }
    void TearDown() override {
        test::ResetGameStatics();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kDt);
    }
    /// The direct children of `o` that are shown.
    static int ShownChildren(const Object& o) {
        int n = 0;
        for (Transform* t : o.transform().children()) n += t->object().activeSelf();
        return n;
    }

    /// Mesh renderers under `o` (itself included) that are active and enabled: what the render
    /// system draws when it lies in a camera's view.
    static size_t ShownRenderers(const Object& o) {
        size_t n = 0;
        for (const MeshRenderer* r : o.GetComponents<MeshRenderer>()) n += r->IsActiveAndEnabled();
        for (Transform* t : o.transform().children()) n += ShownRenderers(t->object());
        return n;
    }

    /// Draw items the renderer was handed in the last frame, over all camera passes.
    size_t DrawnItems() const {
        size_t n = 0;
        for (const RecordingRenderer::Pass& pass : renderer.passes) n += pass.items.size();
        return n;
    }

    RecordingRenderer renderer;  // outlives the world and its render system
    World world;
    PageMainGame* page = nullptr;
    Object* board = nullptr;
};

TEST_F(EffectsTest, TheGainEffectShowsPlusTheGainUnderItsParentRisesFadesAndGoes) {
    // The menu's hoverboard gain, shown in the menu as the page shows it every 2 s.
    Object* parent = page->parentSkis.get();
    ASSERT_NE(parent, nullptr);
    ASSERT_TRUE(parent->activeInHierarchy());
    const size_t before = parent->transform().children().size();
    ShowPanelEffectAddPoint(2, {10, 20, 0}, *parent, 0.3f);
    ASSERT_EQ(parent->transform().children().size(), before + 1);
    Object* effect = &parent->transform().children().back()->object();
    EXPECT_TRUE(effect->activeInHierarchy());
    EXPECT_EQ(effect->transform().localPosition(), (Vec3{10, 20, 0}));
    auto* label = effect->FindChild("TextXPoint")->GetComponent<Label>();
    EXPECT_EQ(label->text, "+2");

    Frames(12);  // 0.24 s: higher up, fading, still there
    EXPECT_GT(effect->transform().localPosition().y, 30);
    EXPECT_LT(label->tint.a, 1.0f);
    EXPECT_GT(label->tint.a, 0.0f);
    Frames(4);  // past 0.3 s
    EXPECT_EQ(parent->transform().children().size(), before);
}

TEST_F(EffectsTest, TheSpeedLinesStreamAroundTheMainCameraUntilThePageResets) {
    Object* lines = Modules::parSpeedFly.get();
    ASSERT_NE(lines, nullptr);
    auto* stream = lines->GetComponent<ParticleStream>();
    ASSERT_NE(stream, nullptr);
    ASSERT_GT(lines->transform().children().size(), 8u);
    EXPECT_EQ(ShownChildren(*lines), 0);

    ASSERT_TRUE(lines->TrySendMessage("Play"));  // as the hero sends it when a flight starts
    Frames(3);
    EXPECT_EQ(ShownChildren(*lines), static_cast<int>(lines->transform().children().size()));
    Object* camera = &CameraController::OnMainCamera()->object();
    const Vec3 gap = lines->transform().position() - camera->transform().position();
    EXPECT_NEAR(gap.x, stream->offset.x, 1e-3f);
    EXPECT_NEAR(gap.y, stream->offset.y, 1e-3f);
    EXPECT_NEAR(gap.z, stream->offset.z, 1e-3f);
    for (Transform* t : lines->transform().children()) {
        const float z = t->localPosition().z;
        EXPECT_TRUE(z >= 0 && z < stream->length) << t->object().name() << " at " << z;
    }

    page->ResetGame();  // back to the menu, in the middle of a flight
    EXPECT_FALSE(stream->isPlaying());
    EXPECT_EQ(ShownChildren(*lines), 0);
}

TEST_F(EffectsTest, TheRevivalAndHoverboardBurstsPlayAtTheHeroAndTheBoardCarriesItsCode) {
    Object* hero = Modules::mainCharacter.get();
    hero->transform().SetPosition({5, 0.3f, 0});
    for (const ObjectRef* ref : {&Modules::parReborn, &Modules::parSkisCollider}) {
        Object* effect = ref->get();
        ASSERT_NE(effect, nullptr);
        SCOPED_TRACE(effect->name());
        ASSERT_TRUE(effect->TrySendMessage("Play"));  // as the revival and the hoverboard's sacrifice send it
        auto* burst = effect->GetComponent<HeroEffect>();
        ASSERT_NE(burst, nullptr);
        EXPECT_TRUE(burst->isPlaying());
        Frames(5);
        EXPECT_NEAR(effect->transform().position().x, 5 + burst->offset.x, 1e-3f);
        int sparks = 0;
        for (Transform* part : effect->transform().children()) sparks += ShownChildren(part->object());
        EXPECT_GT(sparks, 8);
        Frames(60);  // over after a moment
        EXPECT_FALSE(burst->isPlaying());
    }

    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->GetComponent<SkisController>(), nullptr);
    EXPECT_EQ(board->GetComponent<SkisController>()->idSkis, Modules::codeSkisUse);
}

TEST_F(EffectsTest, TheLevelOfEffectsThinsOutWhatIsDrawnOfBurstsAndSpeedLines) {
    std::vector<Object*> effects;  // every effect whose children are its particles
    for (const ObjectRef* ref : {&Modules::parReborn, &Modules::parSkisCollider})
        for (Transform* part : (*ref)->transform().children()) effects.push_back(&part->object());
    effects.push_back(Modules::parSpeedFly.get());
    size_t all = 0, everyOther = 0;
    for (Object* e : effects) {
        all += e->transform().children().size();
        everyOther += (e->transform().children().size() + 1) / 2;
    }
    Frames(1);
    const size_t without = DrawnItems();
    size_t renderersPerParticle = 0, addedWithAll = 0;

    struct Case {
        int level;
        size_t shown;
    };
    for (const Case c : {Case{0, all}, Case{1, everyOther}, Case{2, 0}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Modules::reducedEffect = c.level;
        Modules::parReborn->SendMessage("Play");
        Modules::parSkisCollider->SendMessage("Play");
        Modules::parSpeedFly->SendMessage("Play");
        Frames(1);
        size_t shown = 0;
        for (Object* e : effects) shown += ShownChildren(*e);
        EXPECT_EQ(shown, c.shown);
        // Each shown particle is as many more renderers to draw; the renderer is handed those of them
        // that lie in a camera's view.
        size_t renderers = 0;
        for (Object* e : effects) renderers += ShownRenderers(*e);
        if (c.level == 0) {
            ASSERT_GT(renderers, 0u);
            ASSERT_EQ(renderers % all, 0u);
            renderersPerParticle = renderers / all;
        }
        EXPECT_EQ(renderers, c.shown * renderersPerParticle);
        const size_t added = DrawnItems() - without;
        if (c.level == 0) addedWithAll = added;
        EXPECT_GT(addedWithAll, 0u);
        if (c.level == 1) {
            EXPECT_GT(added, 0u);
            EXPECT_LT(added, addedWithAll);
        }
        if (c.level == 2) {
            EXPECT_EQ(added, 0u);
        }
        // The effects keep their timing: still playing at every level.
        EXPECT_TRUE(Modules::parReborn->GetComponent<HeroEffect>()->isPlaying());
        Modules::parSpeedFly->SendMessage("Stop");
        Frames(60);  // the bursts are over
        EXPECT_EQ(DrawnItems(), without);
    }
}

TEST_F(EffectsTest, ACrashIntoABarriersFrontThrowsSparksThatGoByThemselves) {
    Object* parent = Modules::containMainGame.get();
    ASSERT_NE(parent, nullptr);
    const size_t before = parent->transform().children().size();
    RunNews::frontCrash.Emit({1, 0.8f, 12});  // as the hero's front crash sends it
    ASSERT_EQ(parent->transform().children().size(), before + 1);
    Object* sparks = &parent->transform().children().back()->object();
    EXPECT_LT(Distance(sparks->transform().position(), {1, 0.8f, 12}), 1e-4f);
    Frames(2);
    auto* burst = sparks->GetComponent<ParticleBurst>();
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_EQ(ShownChildren(*sparks), static_cast<int>(sparks->transform().children().size()));
    Frames(50);  // its duration and a little more
    EXPECT_EQ(parent->transform().children().size(), before);
}

}  // namespace
