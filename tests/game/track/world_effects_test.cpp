// The world effects, on objects built in code: the curved world's wobble, the fence lights, the
// balloon's fog, the turning sky, self-destroying bursts, objects that switch themselves off and the
// label whose background grows with its text.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/random.h"
#include "engine/render/scene/camera.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/render/scene/world_bend.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_rect.h"
#include "game/hero/change_height_fog.h"
#include "game/hero/run_news.h"
#include "game/state/modules.h"
#include "game/track/auto_scale_ui_label.h"
#include "game/track/change_light_fence.h"
#include "game/track/curved_controller.h"
#include "game/track/destroy_particle.h"
#include "game/track/disable_me.h"
#include "game/track/particle_burst.h"
#include "game/track/rotate_particle_speed.h"
#include "game/track/rotate_sky_box.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_statics.h"

using namespace engine;

namespace {

// Gives its tests a fresh World and known global state: the game statics are reset on both sides
// of a test, and the seeded generator makes the random draws repeat from run to run.
class WorldEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetGameStatics();
        test::RegisterGameTypesAndAssets();
        Random::Looks().Seed(5);
        Modules::statusGame = StatusGame::play;
        Modules::speedGame = 1.0f;
    }
    void TearDown() override { test::ResetGameStatics(); }

    // Frames of 1/60 s for that many seconds of game time.
    void Seconds(double s) {
        // Rounded, not cut off, so that a product a hair under a whole number does not lose a
        // frame: 10 s gives 600 frames.
        for (int i = 0, n = static_cast<int>(std::lround(s * 60)); i < n; ++i) w.Frame(1.0f / 60);
    }

    World w;
};

// ---- The curved world's wobble ----

struct Bounds {
    float lo, hi;
};

TEST_F(WorldEffectsTest, WobbleStaysWithinItsBoundsAndKeepsTurningBack) {
    Object* o = w.CreateObject("CurvedWorld");
    auto* bend = o->AddComponent<WorldBend>();
    auto* wobble = o->AddComponent<CurvedController>();
    wobble->minXBend = -0.002f, wobble->maxXBend = 0.002f, wobble->minYBend = 0.001f, wobble->maxYBend = 0.003f;
    wobble->minXBias = 0, wobble->maxXBias = 4, wobble->minYBias = 1, wobble->maxYBias = 6;
    wobble->speedXBend = wobble->speedYBend = {-0.0001f, 0.0001f};
    wobble->speedXBias = wobble->speedYBias = {-0.1f, 0.1f};
    // The vertical bounds leave out zero, and the first check follows a single frame, so these two
    // channels are started inside their bounds.
    bend->verticalBend = 0.002f, bend->verticalBias = 3;

    const Bounds bounds[4] = {{-0.002f, 0.002f}, {0.001f, 0.003f}, {0, 4}, {1, 6}};
    // Same channel order as in bounds: X bend, Y bend, X bias, Y bias. The index c ties these
    // arrays together.
    float* values[4] = {&bend->horizontalBend, &bend->verticalBend, &bend->horizontalBias, &bend->verticalBias};
    int touches[4][2] = {};
    bool wasAt[4][2] = {};
    for (int step = 0; step < 20000; ++step) {
        w.Frame(0.02f);
        for (int c = 0; c < 4; ++c) {
            ASSERT_GE(*values[c], bounds[c].lo) << "channel " << c << " at step " << step;
            ASSERT_LE(*values[c], bounds[c].hi) << "channel " << c << " at step " << step;
            for (int end = 0; end < 2; ++end) {
                // Exact comparison works here because a step that would pass a bound must end on
                // the bound itself.
                const bool at = *values[c] == (end ? bounds[c].hi : bounds[c].lo);
                // Counts arrivals, not frames: a channel that waits at a bound for several frames
                // adds one.
                if (at && !wasAt[c][end]) ++touches[c][end];
                wasAt[c][end] = at;
            }
        }
    }
    // Each channel drifts to a bound, turns back, and comes to a bound again: the wobble goes on.
    for (int c = 0; c < 4; ++c) EXPECT_GE(touches[c][0] + touches[c][1], 4) << "channel " << c;
}

TEST_F(WorldEffectsTest, AStepPastTheMaximumEndsExactlyThereAndTheNextStepDrawsAgain) {
    Object* o = w.CreateObject("CurvedWorld");
    auto* bend = o->AddComponent<WorldBend>();
    auto* wobble = o->AddComponent<CurvedController>();
    wobble->minXBend = 0, wobble->maxXBend = 1;
    // Equal ends leave the draw no choice, so the step is 0.3; the other channels get zero speed
    // and stay put.
    wobble->speedXBend = {0.3f, 0.3f};
    wobble->speedYBend = wobble->speedXBias = wobble->speedYBias = {0, 0};
    bend->horizontalBend = 0.8f;
    Modules::speedGame = 1.0f;

    // One step draws, the next moves: 0.8 (draw), 1.1 -> 1.0 (stops), 1.0 (draw), 1.3 -> 1.0.
    const float expected[] = {0.8f, 1.0f, 1.0f, 1.0f};
    const bool moving[] = {true, false, true, false};
    for (int i = 0; i < 4; ++i) {
        w.Frame(0.02f);
        EXPECT_FLOAT_EQ(bend->horizontalBend, expected[i]) << "step " << i;
        EXPECT_EQ(wobble->mesRunXBend, moving[i]) << "step " << i;
    }
    // A faster game draws a larger step.
    Modules::speedGame = 2.0f;
    bend->horizontalBend = 0;
    // The last step above ended with a stop, so this frame draws: 0.3 times a game speed of 2
    // gives 0.6.
    w.Frame(0.02f);
    EXPECT_FLOAT_EQ(wobble->valueXBend, 0.6f);
}

TEST_F(WorldEffectsTest, NothingWobblesWithTheCurvedWorldOffOrOutsideARun) {
    for (const bool curvedOff : {true, false}) {
        SCOPED_TRACE(curvedOff ? "curved world off" : "in the menu");
        World world;
        // Each pass breaks one condition and leaves the other met, so a failure points to the one
        // that was not respected.
        Modules::curvedWorld = curvedOff ? 0 : 1;
        Modules::statusGame = curvedOff ? StatusGame::play : StatusGame::menu;
        Object* o = world.CreateObject("CurvedWorld");
        auto* bend = o->AddComponent<WorldBend>();
        auto* wobble = o->AddComponent<CurvedController>();
        wobble->minXBend = -1, wobble->maxXBend = 1;
        wobble->speedXBend = {0.1f, 0.1f};
        for (int i = 0; i < 100; ++i) world.Frame(0.02f);
        EXPECT_EQ(o->activeSelf(), !curvedOff);
        EXPECT_EQ(bend->horizontalBend, 0.0f);
    }
}

// ---- Fence lights ----

TEST_F(WorldEffectsTest, FenceLightsBlinkRoundTheirLooksWithTheirPause) {
    const Color authored{0.1f, 0.1f, 0.1f, 1}, red{1, 0, 0, 1}, green{0, 1, 0, 1}, yellow{1, 1, 0, 1};
    struct Case {
        const char* name;
        // All zeroes means there is no yellow look: the lamp then goes from green straight to red.
        Color yellowLook;
        std::vector<Color> looks;  // at 1 s, then every 2 s after
    };
    const Case cases[] = {
        {"with yellow", yellow, {authored, green, yellow, red, green, yellow}},
        {"without yellow", Color{0, 0, 0, 0}, {authored, green, red, green, red, green}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        Object* lamp = world.CreateObject("Lamp");
        auto* mesh = lamp->AddComponent<MeshRenderer>();
        mesh->color = authored;
        auto* light = lamp->AddComponent<ChangeLightFence>();
        light->lightRed = red, light->lightGreen = green, light->lightYellow = c.yellowLook;
        // A fixed pause of 2 s puts the changes at 2, 4, 6 s and so on, while the looks are
        // checked at 1, 3, 5 s, midway between, where a frame's rounding cannot matter.
        light->timeChange = {2, 2};
        for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60);  // 1 s
        for (size_t k = 0; k < c.looks.size(); ++k) {
            EXPECT_EQ(mesh->color, c.looks[k]) << "look " << k;
            // Blinking goes on while the lamp's object is switched off (a pooled piece).
            lamp->SetActive(k % 2 == 0);
            // After look 1 the lamp is off from 3 s to 5 s, so the change at 4 s falls in that
            // time and look 2 proves it took place.
            for (int i = 0; i < 120; ++i) world.Frame(1.0f / 60);  // 2 s
        }
    }
}

// ---- The balloon's fog ----

TEST_F(WorldEffectsTest, FogRecedesWithTheBalloonsHeightAndComesBackOnLanding) {
    Object* cam = w.CreateObject("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    Object* city = w.CreateObject("FakeCity");
    Object* building = w.CreateObject("Building", &city->transform());
    auto* wall = building->AddComponent<MeshRenderer>();
    wall->color = {0.5f, 0.6f, 0.7f, 1};
    auto* fog = cam->AddComponent<ChangeHeightFog>();
    fog->matBGFakeCity = ObjectRef(city);
    // Starts off, as it waits for the flight: at height 25 the fog start must still be 70, where
    // an active fog would give 35.
    fog->SetEnabled(false);
    Object* hero = w.CreateObject("Hero");
    Modules::mainCharacter = ObjectRef(hero);
    Modules::statusGame = StatusGame::flyScene;

    hero->transform().SetPosition({0, 25, 0});
    w.Frame(0.02f);
    EXPECT_EQ(camera->fogStart, 70.0f) << "disabled until the balloon takes off";

    RunNews::balloonFlight.Emit(true);
    struct Height {
        float y, start, end, alpha;
    };
    // The figures fit a share of 1 - y / 50 that stops at zero: height 25 halves 70, 130 and the
    // alpha to 35, 65 and 0.5. The fog's end does not drop below 30, and rising from 50 to 80
    // changes nothing more.
    for (const Height& h : {Height{0, 70, 130, 1}, Height{25, 35, 65, 0.5f}, Height{50, 0, 30, 0}, Height{80, 0, 30, 0}}) {
        hero->transform().SetPosition({0, h.y, 0});
        w.Frame(0.02f);
        EXPECT_FLOAT_EQ(camera->fogStart, h.start) << "height " << h.y;
        EXPECT_FLOAT_EQ(camera->fogEnd, h.end) << "height " << h.y;
        EXPECT_FLOAT_EQ(wall->color.a, h.alpha) << "height " << h.y;
        EXPECT_FLOAT_EQ(wall->color.g, 0.6f) << "the backdrop keeps its own colour";
    }
    // Landing must restore everything within the signal itself, since no frame runs before the
    // checks.
    RunNews::balloonFlight.Emit(false);
    EXPECT_EQ(camera->fogStart, 70.0f);
    EXPECT_EQ(camera->fogEnd, 130.0f);
    EXPECT_EQ(wall->color, (Color{0.5f, 0.6f, 0.7f, 1}));
    EXPECT_FALSE(wall->transparent);
    EXPECT_FALSE(fog->enabled());
}

// ---- The turning sky ----

TEST_F(WorldEffectsTest, TheSkyTurnsWithGameTimeButStandsStillAtTheLowEffectsLevel) {
    Object* sky = w.CreateObject("Sky");
    auto* turn = w.CreateObject("Turner")->AddComponent<RotateSkyBox>();
    turn->myMatSky = ObjectRef(sky);
    // Degrees a second: 10 s give 30. The tolerance of 0.1 covers about two frames, at 0.05
    // degrees a frame.
    turn->speed = 3;
    Seconds(10);
    EXPECT_NEAR(sky->transform().localEulerAngles().y, 30.0f, 0.1f);
    Modules::reducedEffect = 2;
    Seconds(5);
    EXPECT_NEAR(sky->transform().localEulerAngles().y, 30.0f, 0.1f);
    // The angle follows the whole time passed, not a sum of turns: 10 + 5 + 1 = 16 s at 3 degrees
    // make 48, so the sky jumps over the 5 s it stood still.
    Modules::reducedEffect = 1;
    Seconds(1);
    EXPECT_NEAR(sky->transform().localEulerAngles().y, 48.0f, 0.1f) << "it takes up the time since the start";
}

TEST(RotateParticleSpeed, TheSpeedLinesTurnWithTheScreensShape) {
    struct Case {
        int w, h;
        float angle;
    };
    // Taller than wide gives -135, even by one pixel; square or wider gives -110. A height of
    // zero, which has no ratio, gives -135 too.
    for (const Case& c : {Case{480, 800, -135}, Case{1080, 1081, -135}, Case{720, 720, -110}, Case{1920, 1080, -110},
                          Case{3000, 1000, -110}, Case{800, 0, -135}})
        EXPECT_FLOAT_EQ(RotateParticleSpeed::AngleFor(15, c.w, c.h), c.angle) << c.w << " x " << c.h;
}

// ---- Self-destroying bursts ----

TEST_F(WorldEffectsTest, ABurstRemovesItselfAfterItsEffectAndTheExtraTime) {
    struct Case {
        float timeMore;
        bool alive1s, alive2s;
    };
    // The life is duration plus timeMore: 0.5 + 0.7 = 1.2 s falls between the two checks, 0.5 + 0
    // ends before the first. At -1 the burst is still there after 2 s.
    for (const Case& c : {Case{0.7f, true, false}, Case{0.0f, false, false}, Case{-1.0f, true, true}}) {
        SCOPED_TRACE(c.timeMore);
        World world;
        Object* burst = world.CreateObject("Burst");
        // The reference turns false when the object is destroyed; the raw pointers to the burst
        // and its parts must not be followed after that.
        ObjectRef ref(burst);
        Object* bit = world.CreateObject("Bit", &burst->transform());
        bit->AddComponent<MeshRenderer>();
        auto* effect = burst->AddComponent<ParticleBurst>();
        effect->duration = 0.5f;
        burst->AddComponent<DestroyParticle>()->timeMore = c.timeMore;
        world.Frame(1.0f / 60);
        EXPECT_TRUE(effect->isPlaying()) << "it plays as it appears";
        for (int i = 0; i < 59; ++i) world.Frame(1.0f / 60);
        EXPECT_EQ(static_cast<bool>(ref), c.alive1s);
        for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60);
        EXPECT_EQ(static_cast<bool>(ref), c.alive2s);
    }
}

// ---- Objects that switch themselves off ----

TEST_F(WorldEffectsTest, APlaceholderGoesOnceItsPictureHasArrived) {
    Object* avatar = w.CreateObject("Avatar");
    auto* image = avatar->AddComponent<Image>();
    Object* placeholder = w.CreateObject("Waiting");
    placeholder->AddComponent<AutoDisableMe>()->imageCheck = image;
    Seconds(1);
    EXPECT_TRUE(placeholder->activeSelf());
    Sprite picture;
    image->SetSprite(&picture);
    w.Frame(0.02f);
    EXPECT_FALSE(placeholder->activeSelf());
    // The sprite is a local and the world outlives it, so the image must let go of the pointer
    // before the test ends.
    image->SetSprite(nullptr);
}

TEST_F(WorldEffectsTest, DisableMeSwitchesItsObjectOffWhenContentCallsIt) {
    Object* o = w.CreateObject("Flash");
    o->AddComponent<DisableMe>();
    w.Frame(0.02f);
    // The method is called by its exposed name and works at once: no frame runs before the check.
    o->SendMessage("DisableObjects");
    EXPECT_FALSE(o->activeSelf());
}

// ---- The label whose background grows ----

TEST_F(WorldEffectsTest, ALabelsBackgroundGrowsWithItsText) {
    Object* panel = w.CreateObject("Panel");
    auto* back = panel->AddComponent<UiRect>();
    back->sizeDelta = {150, 40};
    Object* text = w.CreateObject("Text", &panel->transform());
    auto* rect = text->AddComponent<UiRect>();
    rect->sizeDelta = {120, 30};
    auto* label = text->AddComponent<Label>();
    auto* scale = text->AddComponent<AutoScaleUILabel>();
    scale->background = back;
    w.Frame(0.02f);
    EXPECT_EQ(back->sizeDelta, (Vec2{150, 40})) << "an empty label changes nothing";

    struct Case {
        const char* text;
        float width;
    };
    // The widths fit 100 + 7 per character: 11 characters give 177, 10 give 170. The accented text
    // has 10 characters but more bytes, so it shows that characters are counted. Going from 177
    // back to 170 shows the width is worked out afresh, not added up.
    for (const Case& c : {Case{"Hero Runner", 177}, Case{"0123456789", 170}, Case{"Tiếng Việt", 170}}) {
        label->SetText(c.text);
        w.Frame(0.02f);
        EXPECT_FLOAT_EQ(back->sizeDelta.x, c.width) << c.text;
        EXPECT_FLOAT_EQ(back->sizeDelta.y, 40) << c.text;
        // The text keeps the 30 by which it was narrower at the start (150 - 120), so 177 gives
        // 147, and it takes over the background's height.
        EXPECT_EQ(rect->sizeDelta, (Vec2{c.width - 30, 40})) << c.text;
    }
}

}  // namespace
