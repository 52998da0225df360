// The game's real content, booted as a run boots it and drawn by the OpenGL renderer on an offscreen
// window: the main scene must show a recognisable picture. Checks look for colours in regions,
// never at stored pictures. The picture is written to the test's temporary folder for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/game_registry.h"
#include "tests/support/game_statics.h"
#include "engine/anim/clip_loader.h"
#include "engine/content/content_library.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/image_codec.h"
#include "engine/platform/settings_store.h"
#include "engine/platform/window/window.h"
#include "engine/render/renderer.h"
#include "engine/render/scene/render_system.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "game/assets/game_fonts.h"
#include "game/game_components.h"
#include "game/state/modules.h"

namespace engine {
namespace {

struct Region {
    int x0, y0, x1, y1;  // pixels, top-left origin, end excluded
};

// The share (0..1) of the region's pixels for which `match(r, g, b)` holds.
double Share(const Pixels& p, Region r, const std::function<bool(int, int, int)>& match) {
    int hits = 0, total = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            const uint8_t* px = p.At(x, y);
            hits += match(px[0], px[1], px[2]) ? 1 : 0;
            ++total;
        }
    return total ? static_cast<double>(hits) / total : 0;
}

bool Grey(int r, int g, int b) {
    return r > 45 && r < 170 && std::abs(r - g) < 16 && std::abs(g - b) < 20 && std::abs(r - b) < 24;
}
bool HeroJacket(int r, int g, int b) { return r > 150 && g > 40 && g < 130 && b < 90 && r - g > 80; }
bool Sky(int r, int g, int b) { return b > 200 && b > r + 50 && g > r + 20; }

TEST(MainSceneScreenshot, ShowsTheTrackTheHeroAndTheSky) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    std::unique_ptr<Window> window = Window::Create({480, 800, "screenshot test", false, true}, error);
    if (!window) GTEST_SKIP() << "no window here: " << error;
    std::unique_ptr<Renderer> renderer = CreateRenderer(RendererKind::gl, &error);
    ASSERT_TRUE(renderer) << error;

    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                      ("trambolt-screenshot-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    SettingsStore::Global().Open(dir / "settings.store");
    test::ResetGameStatics();
    test::RegisterGameTypesAndAssets();

    Pixels shot;
    {
        World world;
        world.AddSystem(std::make_unique<PhysicsWorld>());
        auto render = std::make_unique<RenderSystem>(*renderer);
        render->SetScreenSize(window->Width(), window->Height());
        // The world behind the pages' widgets is what is looked at here.
        render->drawUi = false;
        world.AddSystem(std::move(render));
        ContentLibrary content(DefaultContentFolder());
        ASSERT_TRUE(RegisterGameFonts(content.root(), error)) << error;
        ASSERT_TRUE(LoadClips(content.root() / "clips", error)) << error;
        ASSERT_TRUE(content.LoadTemplates(world, error)) << error;
        content.InstallSceneBuilder(world);
        ASSERT_TRUE(world.LoadScene("Loading", error)) << error;
        for (int i = 0; i < 60 * 8 && world.sceneName() != "MainGame"; ++i) world.Frame(1.0f / 60);
        ASSERT_EQ(world.sceneName(), "MainGame") << world.lastSceneError();
        // The main page lays the track from the resume point when it starts; send it what it sends.
        Object* mainCamera = world.Find("containMainGame") ? world.Find("containMainGame")->FindChild("MainCamera")
                                                           : nullptr;
        ASSERT_NE(mainCamera, nullptr);
        mainCamera->SendMessage("ResetTerrain");
        for (int i = 0; i < 30; ++i) world.Frame(1.0f / 60);
        shot = CaptureScreen(*renderer);
    }
    renderer.reset();
    SettingsStore::Global().Close();

    ASSERT_EQ(shot.width, window->Width());
    ASSERT_EQ(shot.height, window->Height());
    const std::string file = (dir / "main_scene.png").string();
    WritePng(file, Picture{shot.width, shot.height, shot.rgba});
    const int w = shot.width, h = shot.height;
    auto scaled = [&](double x0, double y0, double x1, double y1) {
        return Region{static_cast<int>(x0 * w), static_cast<int>(y0 * h), static_cast<int>(x1 * w),
                      static_cast<int>(y1 * h)};
    };

    // Not blank: the picture holds sky, road and figure, never one flat colour.
    const uint8_t* first = shot.At(0, 0);
    EXPECT_GT(Share(shot, {0, 0, w, h},
                    [&](int r, int g, int b) {
                        return std::abs(r - first[0]) + std::abs(g - first[1]) + std::abs(b - first[2]) > 60;
                    }),
              0.3)
        << file;
    // Either side of the figures that stand on it.
    EXPECT_GT(Share(shot, scaled(0.12, 0.8, 0.32, 0.97), Grey), 0.6) << "the road in the lower middle, " << file;
    EXPECT_GT(Share(shot, scaled(0.68, 0.8, 0.88, 0.97), Grey), 0.6) << "the road in the lower middle, " << file;
    // The hero is a slim figure: its jacket fills a few percent of the box around it, the road none.
    EXPECT_GT(Share(shot, scaled(0.4, 0.45, 0.6, 0.7), HeroJacket), 0.04) << "the hero near the bottom centre, " << file;
    EXPECT_LT(Share(shot, scaled(0.12, 0.8, 0.32, 0.97), HeroJacket), 0.01) << "no jacket colour on the road, " << file;
    EXPECT_GT(Share(shot, scaled(0.3, 0.0, 0.7, 0.1), Sky), 0.9) << "sky at the top, " << file;
}

}  // namespace
}  // namespace engine
