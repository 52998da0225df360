// A look at the renderer on its own: three lanes of barriers, coins and a runner on a curved,
// fogged track, with a small UI overlay. `--screenshot PATH` saves the last frame as PNG.
//
//   render_demo [--frames N] [--screenshot PATH] [--headless]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/image_codec.h"
#include "engine/platform/window/window.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/null/null_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/view_matrix.h"

namespace {

using namespace engine;

struct Options {
    int frames = -1;  // until the window closes
    std::string screenshot;
    bool headless = false;
};

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // A flag that needs a value but comes last fails the i + 1 test and ends at the usage
        // message.
        if (a == "--frames" && i + 1 < argc) {
            o.frames = std::atoi(argv[++i]);
        } else if (a == "--screenshot" && i + 1 < argc) {
            o.screenshot = argv[++i];
        } else if (a == "--headless") {
            o.headless = true;
        } else {
            std::fprintf(stderr, "usage: render_demo [--frames N] [--screenshot PATH] [--headless]\n");
            return false;
        }
    }
    // The screenshot default is set first and wins over the headless one: both flags without a
    // count give 30 frames. A negative count counts as not given.
    if (!o.screenshot.empty() && o.frames < 0) o.frames = 30;
    if (o.headless && o.frames < 0) o.frames = 60;
    return true;
}

constexpr float kLaneWidth = 2.0f;
constexpr float kTileLength = 4.0f;
constexpr int kTiles = 50;

struct Meshes {
    MeshId ground, tile, rail, barrier, ramp, coin, body, head, plane, building;
};

// Lane runs from 0 to 2 and becomes x by (lane - 1) * kLaneWidth, so -2, 0 or 2; z is the place
// before any scrolling.
struct Obstacle {
    int lane;
    float z;
    bool ramp;
};

// Meshes, texture and layout are made once in the constructor; Frame then works out everything
// from its arguments, so the same size and time give the same draw list.
class Demo {
public:
    explicit Demo(Renderer& r) : r_(r) {
        m_.ground = r.CreateMesh(PlaneMesh({30, kTileLength}, {0.4f, 0.42f, 0.38f, 1}));
        m_.tile = r.CreateMesh(PlaneMesh({kLaneWidth * 0.96f, kTileLength}, {0.55f, 0.5f, 0.45f, 1}));
        m_.rail = r.CreateMesh(BoxMesh({0.15f, 0.12f, kTileLength}, {0.35f, 0.3f, 0.3f, 1}));
        m_.barrier = r.CreateMesh(BoxMesh({1.6f, 1.2f, 0.4f}, {0.85f, 0.2f, 0.15f, 1}));
        m_.ramp = r.CreateMesh(WedgeMesh({1.6f, 1.0f, 3.0f}, {0.95f, 0.75f, 0.2f, 1}));
        m_.coin = r.CreateMesh(CoinMesh(0.35f, 0.08f, 20, {1, 0.85f, 0.2f, 1}, {0.8f, 0.6f, 0.1f, 1}));
        m_.body = r.CreateMesh(CapsuleMesh(0.3f, 1.2f, 16, 5, {0.2f, 0.5f, 0.9f, 1}));
        m_.head = r.CreateMesh(SphereMesh(0.25f, 10, 16, {0.95f, 0.8f, 0.65f, 1}));
        m_.plane = r.CreateMesh(PlaneMesh({1, 1}));
        m_.building = r.CreateMesh(BoxMesh({1, 1, 1}, {0.8f, 0.82f, 0.86f, 1}));
        // The size given here must match the width and height passed to CreateTexture.
        const std::vector<uint8_t> shadow = BlobShadowRgba(64);
        shadowTexture_ = r.CreateTexture(64, 64, shadow);
        Random random(7);
        // Fills obstacles_ and coinLane_ in step, as Frame reads both with one index. From 10 in
        // steps of 9 up to 199 this makes 22 entries. The seed is fixed, so one more or one fewer
        // draw changes the layout after it, building heights included.
        for (float z = 10; z < kTiles * kTileLength; z += 9) {
            obstacles_.push_back({random.Range(0, 3), z, random.Range(0, 4) == 0});
            coinLane_.push_back(random.Range(0, 3));
        }
        for (int i = 0; i < kTiles; ++i) buildingHeight_.push_back(random.Range(3.0f, 12.0f));
    }

    void Frame(int width, int height, float time) {
        // Wraps after 36 units, four whole gaps, which takes 3 seconds. The spacing therefore
        // carries over: just before the wrap the fifth obstacle (z 46) is near 10, where the first
        // one then returns.
        const float scroll = std::fmod(time * 12.0f, 9.0f * 4);  // the track moves, the runner stays
        items_.clear();
        for (int i = 0; i < kTiles; ++i) {
            // The rows slide back by less than one tile and then snap forward, which the identical
            // ground tiles hide. At 0.5 seconds the track has moved 6 units, the remainder is 2,
            // and row 3 lies at 10.
            const float z = i * kTileLength - std::fmod(time * 12.0f, kTileLength);
            // Slightly below the lane tiles at height 0, so that the two surfaces don't flicker
            // through each other.
            items_.push_back(Lit(m_.ground, {0, -0.02f, z}));
            for (int lane = 0; lane < 3; ++lane) {
                const float x = (lane - 1) * kLaneWidth;
                items_.push_back(Lit(m_.tile, {x, 0, z}));
                items_.push_back(Lit(m_.rail, {x - 0.5f, 0.06f, z}));
                items_.push_back(Lit(m_.rail, {x + 0.5f, 0.06f, z}));
            }
            for (int side : {-1, 1}) {
                // Since 7 and 50 share no factor, each side uses every height once before
                // repeating. Row 8 takes entry 6 on the left and entry 9 on the right.
                const float h = buildingHeight_[(i * 7 + (side > 0 ? 3 : 0)) % kTiles];
                DrawItem b = Lit(m_.building, {side * 7.0f, h * 0.5f, z});
                // Lit leaves the scale at one, so the model is replaced to stretch the unit box;
                // half the height as y keeps its base at 0.
                b.model = Mat4::TRS({side * 7.5f, h * 0.5f, z}, Quat::Identity(), {3.5f, h, kTileLength * 0.9f});
                items_.push_back(b);
            }
        }
        for (size_t k = 0; k < obstacles_.size(); ++k) {
            const Obstacle& o = obstacles_[k];
            const float z = o.z - scroll;
            // This drops the obstacle's coins too. The last one is 5.4 units further on, so at the
            // limit it is at -4.6, almost level with the camera at -5.5.
            if (z < -10) continue;
            const float x = (o.lane - 1) * kLaneWidth;
            items_.push_back(o.ramp ? Lit(m_.ramp, {x, 0.5f, z}) : Lit(m_.barrier, {x, 0.6f, z}));
            const float coinX = (coinLane_[k] - 1) * kLaneWidth;
            for (int c = 0; c < 3; ++c) {
                DrawItem coin = Lit(m_.coin, {coinX, 0.8f, z + 3 + c * 1.2f});
                // A full turn takes 2 seconds, and each coin is 30 degrees ahead of the one before
                // it.
                coin.model = Mat4::TRS({coinX, 0.8f, z + 3 + c * 1.2f}, Quat::Euler({0, time * 180 + c * 30, 0}),
                                       Vec3::One());
                items_.push_back(coin);
            }
        }
        // The absolute value turns the sine into hops that never go below 0. Body and head share
        // it, while the shadow stays on the ground.
        const float bob = std::fabs(std::sin(time * 8)) * 0.1f;
        items_.push_back(Lit(m_.body, {0, 0.75f + bob, 0}));
        items_.push_back(Lit(m_.head, {0, 1.6f + bob, 0}));
        items_.push_back(BlobShadowItem(m_.plane, shadowTexture_, {0, 0.02f, 0}, 1.2f));

        CameraView camera;
        camera.view = CameraViewMatrix({0, 3.2f, -5.5f}, Quat::Euler({14, 0, 0}));
        camera.proj = Mat4::Perspective(60, static_cast<float>(width) / static_cast<float>(height), 0.3f, 400);
        camera.clearColor = kSky;
        // Fog and background have the same colour, so the far end of the track fades out without
        // an edge.
        camera.fog = {true, kSky, 30, 140};
        camera.bend = {0.0025f, 0.0008f, 8};

        r_.BeginFrame(width, height, kSky);
        r_.DrawCamera(camera, items_);
        const UiQuad ui[] = {
            {{0, 0, 480, 56}, {0, 0, 1, 1}, {0, 0, 0, 0.35f}},
            {{12, 12, 32, 32}, {0, 0, 1, 1}, {1, 0.85f, 0.2f, 1}},
            {{52, 18, 100, 20}, {0, 0, 1, 1}, {1, 1, 1, 0.9f}},
            {{400, 10, 36, 36}, {0, 0, 1, 1}, {1, 1, 1, 0.9f}},
        };
        // The quads above are laid out for a 480 by 800 area, whatever the window's size; they are
        // drawn after the camera so that they lie over the scene.
        r_.DrawUi({480, 800}, ui);
        r_.EndFrame();
    }

private:
    static constexpr Color kSky{0.62f, 0.78f, 0.92f, 1};

    DrawItem Lit(MeshId mesh, Vec3 at) const { return {mesh, Mat4::TRS(at, Quat::Identity(), Vec3::One())}; }

    // Not owned: the renderer has to stay alive for as long as Frame is called.
    Renderer& r_;
    Meshes m_;
    TextureId shadowTexture_;
    std::vector<Obstacle> obstacles_;
    std::vector<int> coinLane_;
    std::vector<float> buildingHeight_;
    // Kept between frames so that its memory is reused. At time 0 it holds 50 rows of 12 items, 22
    // obstacles with 4 each and 3 for the runner, 691 in all.
    std::vector<DrawItem> items_;
};

int RunHeadless(const Options& o) {
    NullRenderer r;
    Demo demo(r);
    // Time comes from the frame number, not a clock, so the result doesn't depend on the machine's
    // speed.
    for (int f = 0; f < o.frames; ++f) demo.Frame(480, 800, f / 60.0f);
    std::printf("render_demo: %d frames headless, %d draw items in the last\n", r.FrameCount(), r.Stats().drawItems);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    // Exit code 2 means bad arguments; a failed window, renderer or PNG gives 1.
    if (!ParseOptions(argc, argv, o)) return 2;
    if (o.headless) return RunHeadless(o);

    std::string error;
    std::unique_ptr<Window> window = Window::Create({}, error);
    if (!window) {
        std::fprintf(stderr, "render_demo: %s\n", error.c_str());
        return 1;
    }
    // Created after the window, because OpenGL needs a context to draw into.
    std::unique_ptr<Renderer> renderer = CreateRenderer(RendererKind::gl, &error);
    if (!renderer) {
        std::fprintf(stderr, "render_demo: %s\n", error.c_str());
        return 1;
    }
    Demo demo(*renderer);
    InputState input;
    int frame = 0;
    for (; o.frames < 0 || frame < o.frames; ++frame) {
        window->PollEvents(input);
        // Leaving here skips the capture below, so quitting early writes no screenshot.
        if (input.quitRequested || input.backKey) break;
        // A fixed step when capturing, so that the same command gives the same picture.
        demo.Frame(window->Width(), window->Height(), frame / 60.0f);
        const bool last = o.frames >= 0 && frame + 1 == o.frames;
        if (last && !o.screenshot.empty()) {
            // Read before Swap, as the back buffer's contents are undefined afterwards.
            Pixels shot = CaptureScreen(*renderer);
            if (!WritePng(o.screenshot, Picture{shot.width, shot.height, std::move(shot.rgba)})) return 1;
            std::printf("render_demo: wrote %s\n", o.screenshot.c_str());
        }
        window->Swap();
    }
    std::printf("render_demo: %d frames, %d draw items in the last, %d draw calls\n", frame,
                renderer->Stats().drawItems, renderer->Stats().drawCalls);
    // The demo still refers to the renderer, so Frame must not be called from here on.
    renderer.reset();
    return 0;
}
