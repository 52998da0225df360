// The OpenGL renderer drawing for real (Mesa's software rasteriser under SDL's offscreen driver
// when no other is set). Checks are by colour and position, never against stored pictures.
#include "engine/render/gl/gl_renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/window/window.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer_warm_up.h"
#include "engine/render/view_matrix.h"

namespace engine {
namespace {

// The helpers below clear both the frame and the camera to blue, so a blue pixel in these tests
// means that nothing was drawn there.
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};

// Channels are held as int so that the failure message in Near prints them as numbers; a uint8_t
// would be streamed as a character.
struct Rgb {
    int r, g, b;
};

// Does no range check of its own, so the point must already be known to lie inside the picture.
// Near checks before it calls this.
Rgb At(const Pixels& p, int x, int y) {
    const uint8_t* px = p.At(x, y);
    return {px[0], px[1], px[2]};
}

::testing::AssertionResult Near(const Pixels& p, int x, int y, Color expected, int tolerance = 10) {
    // Must come before the pixel is read: callers pass projected positions, and those can land
    // outside the picture.
    if (x < 0 || y < 0 || x >= p.width || y >= p.height)
        return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is off the picture";
    const Rgb got = At(p, x, y);
    // Adding 0.5 before the cast rounds to nearest instead of cutting down: 0.5 * 255 = 127.5
    // becomes 128, and 0.2 * 255 = 51 stays 51.
    const int want[3] = {static_cast<int>(expected.r * 255 + 0.5f), static_cast<int>(expected.g * 255 + 0.5f),
                         static_cast<int>(expected.b * 255 + 0.5f)};
    // Each channel is compared on its own and alpha is left out, so a tolerance of 10 allows every
    // channel to be off by 10 at once.
    if (std::abs(got.r - want[0]) <= tolerance && std::abs(got.g - want[1]) <= tolerance &&
        std::abs(got.b - want[2]) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << got.r << "," << got.g << ","
                                         << got.b << ", expected about " << want[0] << "," << want[1] << ","
                                         << want[2];
}

// Turns lighting off so that the tint reaches the screen unchanged, which lets a test compare a
// pixel with the tint itself. Tests about light build the item directly or set `lit` again.
DrawItem Item(MeshId mesh, Vec3 position, Color tint, Quat rotation = Quat::Identity(), Vec3 scale = Vec3::One()) {
    DrawItem item{mesh, Mat4::TRS(position, rotation, scale), tint};
    item.lit = false;
    return item;
}

// Gives each test its own window, renderer and two unit meshes, so textures, targets and counts
// never carry over from one test to the next. Tests set up a camera with Camera, draw, and use
// Project to find which pixel to look at.
class GlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No display is needed: SDL's offscreen driver renders through EGL. A driver set by the
        // caller (x11 under xvfb-run) wins.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        window_ = Window::Create({480, 800, "render test", false, false}, error);
        // Skipping here leaves SetUp and the test body is not run, but TearDown still is. It then
        // only resets pointers that are already null.
        if (!window_) GTEST_SKIP() << "no window here: " << error;
        renderer_ = CreateRenderer(RendererKind::gl, &error);
        ASSERT_TRUE(renderer_) << error;
        // The size is read back from the window instead of assuming the 480 x 800 asked for, and
        // the tests derive their positions from it.
        width_ = window_->Width();
        height_ = window_->Height();
        plane_ = renderer_->CreateMesh(QuadMesh({1, 1}));
        box_ = renderer_->CreateMesh(BoxMesh({1, 1, 1}));
    }
    void TearDown() override {
        renderer_.reset();  // before its context goes
        window_.reset();
    }

    // A camera at `eye` looking along +z over the whole of `target`.
    CameraView Camera(Vec3 eye = {}, RenderTargetId target = {}, float aspect = 0) const {
        // An aspect of 0 stands for the window's own shape, for example 480 / 800 = 0.6. A camera
        // drawing into a target of another shape has to pass that target's aspect, or its picture
        // comes out stretched.
        CameraView c;
        c.view = CameraViewMatrix(eye, Quat::Identity());
        // The cast keeps the division in floating point; as integers 480 / 800 would give 0.
        c.proj = Mat4::Perspective(60, aspect > 0 ? aspect : static_cast<float>(width_) / height_, 0.3f, 500);
        c.clearColor = kBlue;
        c.target = target;
        return c;
    }

    // Where `world` lands on a `w` x `h` picture through `c`, in pixels from the top-left.
    static Vec2 Project(const CameraView& c, Vec3 world, int w, int h) {
        // Repeats on the CPU the view, projection and divide by w, so tests can ask where a point
        // should be without hard-coded pixels. It knows nothing of bend or of a partial viewport,
        // and the point must lie in front of the camera, since cw is the divisor.
        const Vec3 v = c.view.MultiplyPoint(world);
        const Mat4& p = c.proj;
        // The matrix is indexed column first, then row, so m[3][0] is the x translation. The z row
        // is not needed for a screen position.
        const float cx = p.m[0][0] * v.x + p.m[1][0] * v.y + p.m[2][0] * v.z + p.m[3][0];
        const float cy = p.m[0][1] * v.x + p.m[1][1] * v.y + p.m[2][1] * v.z + p.m[3][1];
        const float cw = p.m[0][3] * v.x + p.m[1][3] * v.y + p.m[2][3] * v.z + p.m[3][3];
        // Maps -1..1 to pixels. The y axis is turned over because it grows upwards after
        // projection but downwards in the picture: with h = 800, a y of 0.5 gives (1 - 0.5) * 0.5
        // * 800 = 200.
        return {(cx / cw + 1) * 0.5f * w, (1 - cy / cw) * 0.5f * h};
    }

    // Draws one complete frame with one camera and reads the screen once the frame has ended.
    // Stats read afterwards still describe this frame.
    Pixels DrawScreen(const CameraView& camera, std::span<const DrawItem> items) {
        renderer_->BeginFrame(width_, height_, kBlue);
        renderer_->DrawCamera(camera, items);
        renderer_->EndFrame();
        return CaptureScreen(*renderer_);
    }

    // Members are destroyed in reverse order, so the renderer would go before the window here even
    // without TearDown. Keep the window declared first.
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    int width_ = 0, height_ = 0;
    MeshId plane_, box_;
};

TEST_F(GlRendererTest, RedBoxInFrontOfTheCameraOnBlue) {
    // Built without Item, so the box keeps the default lighting. Its exact shade depends on the
    // light and the turned faces, which is why the centre is checked with loose bounds instead of
    // Near.
    DrawItem box{box_, Mat4::TRS({0, 0, 4}, Quat::Euler({20, 30, 0}), Vec3::One()), kRed};
    const Pixels p = DrawScreen(Camera(), std::span(&box, 1));
    ASSERT_EQ(p.width, width_);
    ASSERT_EQ(p.height, height_);
    const Rgb centre = At(p, width_ / 2, height_ / 2);
    EXPECT_GT(centre.r, 120) << "lit red";
    EXPECT_LT(centre.g, 40);
    EXPECT_LT(centre.b, 40);
    EXPECT_TRUE(Near(p, 2, 2, kBlue, 2));
    EXPECT_TRUE(Near(p, width_ - 3, height_ - 3, kBlue, 2));
    EXPECT_EQ(renderer_->Stats().drawItems, 1);
}

// A negative scale on one axis and a half turn both change which way the triangles wind on the
// screen, but only the half turn shows the back of the quad. The cases check that culling follows
// the side being shown, both on the screen and in a render target.
TEST_F(GlRendererTest, BackFacesAreCulledWhateverMirrorsThePicture) {
    const RenderTargetId target = renderer_->CreateRenderTarget(64, 64);
    struct Case {
        const char* name;
        Quat rotation;
        Vec3 scale;
        bool intoTarget;
        // When false, the quad should be culled and the blue clear colour should show in the
        // middle of the picture.
        bool visible;
    };
    const Case cases[] = {
        {"facing the camera", Quat::Identity(), Vec3::One(), false, true},
        {"turned away", Quat::Euler({0, 180, 0}), Vec3::One(), false, false},
        {"mirrored by a negative scale", Quat::Identity(), {-1, 1, 1}, false, true},
        {"turned away and mirrored", Quat::Euler({0, 180, 0}), {-1, 1, 1}, false, false},
        {"facing the camera, in a target", Quat::Identity(), Vec3::One(), true, true},
        {"turned away, in a target", Quat::Euler({0, 180, 0}), Vec3::One(), true, false},
    };
    for (const Case& c : cases) {
        const DrawItem quad = Item(plane_, {0, 0, 3}, kRed, c.rotation, c.scale);
        Pixels p;
        if (c.intoTarget) {
            renderer_->BeginFrame(width_, height_, kBlue);
            // The target is square, so the aspect passed is 1. The target is read only after
            // EndFrame, in the same order DrawScreen uses.
            renderer_->DrawCamera(Camera({}, target, 1), std::span(&quad, 1));
            renderer_->EndFrame();
            p = renderer_->ReadPixels(target);
        } else {
            p = DrawScreen(Camera(), std::span(&quad, 1));
        }
        // The middle is taken from the picture's own size, so one check serves both the 64 x 64
        // target, at (32, 32), and the window.
        EXPECT_TRUE(Near(p, p.width / 2, p.height / 2, c.visible ? kRed : kBlue)) << c.name;
    }
}

// The expected grey is ambient + light * cosine, with the cosine held at 0 for a light behind the
// face. The quad faces -z, so light travelling along +z strikes it head on: 0.2 + 0.5 * 1 = 0.7.
// At 60 degrees the cosine is 0.5, giving 0.2 + 0.25 = 0.45.
TEST_F(GlRendererTest, DirectionalLightAndAmbient) {
    CameraView camera = Camera();
    camera.light.ambient = {0.2f, 0.2f, 0.2f, 1};
    camera.light.color = {0.5f, 0.5f, 0.5f, 1};
    struct Case {
        const char* name;
        bool lit;
        // The way the light moves, not the way towards it; reversing the sign would swap the
        // second and third cases.
        Vec3 lightTravels;
        float expected;
    };
    const Case cases[] = {
        {"unlit keeps its colour", false, {0, 0, 1}, 1.0f},
        {"light on its face", true, {0, 0, 1}, 0.7f},
        {"light from behind: ambient only", true, {0, 0, -1}, 0.2f},
        {"light at 60 degrees", true, Quat::Euler({0, 60, 0}) * Vec3{0, 0, 1}, 0.45f},
    };
    for (const Case& c : cases) {
        camera.light.direction = c.lightTravels;
        // White, so that the pixel shows the light level itself in all three channels.
        DrawItem quad = Item(plane_, {0, 0, 3}, {1, 1, 1, 1});
        quad.lit = c.lit;
        const Pixels p = DrawScreen(camera, std::span(&quad, 1));
        EXPECT_TRUE(Near(p, width_ / 2, height_ / 2, {c.expected, c.expected, c.expected, 1}, 4)) << c.name;
    }
}

TEST_F(GlRendererTest, LinearFogByDepth) {
    CameraView camera = Camera();
    // Fog runs from depth 10 to 80, so the quad at 45 is (45 - 10) / 70 = 0.5 of the way in. Half
    // red and half 0.8 grey is (0.9, 0.4, 0.4), the colour expected below.
    camera.fog = {true, {0.8f, 0.8f, 0.8f, 1}, 10, 80};
    // The positions are spread out so that no quad covers the centre of another, and the more
    // distant ones are scaled up to stay large enough to sample.
    const DrawItem items[] = {
        Item(plane_, {-0.6f, -0.4f, 3}, kRed),                                   // before the fog
        Item(plane_, {0, 6, 45}, kRed, Quat::Identity(), {8, 8, 1}),             // half way
        Item(plane_, {0, -12, 120}, kRed, Quat::Identity(), {30, 30, 1}),         // past the end
    };
    const Pixels p = DrawScreen(camera, items);
    const Vec2 near = Project(camera, {-0.6f, -0.4f, 3}, width_, height_);
    const Vec2 middle = Project(camera, {0, 6, 45}, width_, height_);
    const Vec2 far = Project(camera, {0, -12, 120}, width_, height_);
    EXPECT_TRUE(Near(p, static_cast<int>(near.x), static_cast<int>(near.y), kRed));
    EXPECT_TRUE(Near(p, static_cast<int>(middle.x), static_cast<int>(middle.y), {0.9f, 0.4f, 0.4f, 1}, 6));
    EXPECT_TRUE(Near(p, static_cast<int>(far.x), static_cast<int>(far.y), camera.fog.color, 3));
}

// The plane has only four vertices, at depths 0 and 400. A fog weight worked out there and
// interpolated would be about 100 / 400 = 0.25 at 100 m, where the fog that ends at 60 must
// already be complete.
TEST_F(GlRendererTest, FogIsWorkedOutPerPixelAlongALongFloor) {
    // One floor quad from the camera to 400 m: its far vertex alone must not average the fog away.
    CameraView camera = Camera({0, 1, 0});
    camera.fog = {true, {0.8f, 0.8f, 0.8f, 1}, 20, 60};
    const MeshId floor = renderer_->CreateMesh(PlaneMesh({20, 400}));
    // The plane mesh is centred on its origin, so moving it by 200 makes its 400 m length run from
    // 0 to 400. The camera stands 1 above it, as from height 0 the floor would be seen edge-on.
    const DrawItem item = Item(floor, {0, 0, 200}, kRed);
    const Pixels p = DrawScreen(camera, std::span(&item, 1));
    const Vec2 at100 = Project(camera, {0, 0, 100}, width_, height_);
    const Vec2 at5 = Project(camera, {0, 0, 5}, width_, height_);
    EXPECT_TRUE(Near(p, static_cast<int>(at100.x), static_cast<int>(at100.y), camera.fog.color, 3));
    EXPECT_TRUE(Near(p, static_cast<int>(at5.x), static_cast<int>(at5.y), kRed, 3));
}

// The shift grows with the square of the depth beyond the start: positive vertical moves things
// down, positive horizontal moves them right. Each case must show the quad at the shifted place
// and nothing at the straight one.
TEST_F(GlRendererTest, BendMovesFarThingsDownAndSideways) {
    struct Case {
        const char* name;
        float vertical, horizontal;
    };
    const Case cases[] = {{"down", 0.002f, 0}, {"right", 0, 0.002f}, {"both", 0.0015f, -0.001f}};
    for (const Case& c : cases) {
        CameraView camera = Camera();
        camera.bend = {c.vertical, c.horizontal, 5};
        const Vec3 at{0, 0, 40};
        // The quad reaches 1 unit either side of its centre. The smallest shift used is 0.001 *
        // 1225 = 1.225, so it always clears the unbent position; weaker bends or a larger quad
        // would break the blue check.
        const DrawItem quad = Item(plane_, at, kRed, Quat::Identity(), {2, 2, 1});
        const Pixels p = DrawScreen(camera, std::span(&quad, 1));
        // The bend starts at depth 5 and the quad is at 40, so this is 35 * 35 = 1225. A factor of
        // 0.002 then moves the quad by 2.45 units.
        const float drop = 35.0f * 35.0f;  // (depth - start)^2
        const Vec2 flat = Project(camera, at, width_, height_);
        // The shifted point goes through the ordinary projection with its depth still 40, because
        // the bend changes x and y only.
        const Vec2 bent = Project(camera, {c.horizontal * drop, -c.vertical * drop, 40}, width_, height_);
        EXPECT_TRUE(Near(p, static_cast<int>(bent.x), static_cast<int>(bent.y), kRed)) << c.name;
        EXPECT_TRUE(Near(p, static_cast<int>(flat.x), static_cast<int>(flat.y), kBlue)) << c.name;
    }
}

// No items are drawn at all: the clear colours alone show which area each camera covers. This also
// requires a camera's clear to stay inside its viewport.
TEST_F(GlRendererTest, ViewportsCountFromTheTopOnScreenAndInTargets) {
    const RenderTargetId target = renderer_->CreateRenderTarget(40, 60);
    CameraView top = Camera();
    // The viewport is given as fractions of the picture: x, y, width and height, here the upper
    // half.
    top.viewport = {0, 0, 1, 0.5f};
    top.clearColor = kRed;
    CameraView topInTarget = top;
    topInTarget.target = target;
    CameraView wholeTarget = Camera({}, target);
    wholeTarget.clearColor = kGreen;

    renderer_->BeginFrame(width_, height_, kBlue);
    renderer_->DrawCamera(top, {});
    // The whole target has to be cleared before its top half is drawn; the other way round green
    // would wipe out the red. The lower half staying green shows that the second clear was
    // limited.
    renderer_->DrawCamera(wholeTarget, {});
    renderer_->DrawCamera(topInTarget, {});
    renderer_->EndFrame();
    const Pixels screen = CaptureScreen(*renderer_);
    EXPECT_TRUE(Near(screen, width_ / 2, height_ / 4, kRed));
    EXPECT_TRUE(Near(screen, width_ / 2, height_ * 3 / 4, kBlue));
    const Pixels t = renderer_->ReadPixels(target);
    // Rows 0 and 59 are the two outer rows of the 60-high target, so a picture returned upside
    // down fails both checks.
    EXPECT_TRUE(Near(t, 20, 0, kRed)) << "first row is the top";
    EXPECT_TRUE(Near(t, 20, 59, kGreen));
}

TEST_F(GlRendererTest, RenderToTextureThenReadBackAndShowIt) {
    const RenderTargetId target = renderer_->CreateRenderTarget(64, 96);
    ASSERT_TRUE(target);
    // The aspect is that of the target, not the window, and Project is given the same camera with
    // 64 x 96 so that its result is a pixel of the target.
    CameraView camera = Camera({}, target, 64.0f / 96.0f);
    camera.clearColor = kGreen;
    // A red box in the upper part of the picture, so that any upside-down step shows.
    const DrawItem box = Item(box_, {0, 0.7f, 4}, kRed);
    renderer_->BeginFrame(width_, height_, kBlue);
    renderer_->DrawCamera(camera, std::span(&box, 1));
    // The canvas has the window's size, so one canvas pixel is one screen pixel and target pixel
    // (x, y) appears at (100 + x, 100 + y). The target must be drawn earlier in the frame than the
    // quad that shows it.
    const UiQuad shown{{100, 100, 64, 96}, {0, 0, 1, 1}, {}, renderer_->RenderTargetTexture(target)};
    renderer_->DrawUi({static_cast<float>(width_), static_cast<float>(height_)}, std::span(&shown, 1));
    renderer_->EndFrame();

    const Pixels p = renderer_->ReadPixels(target);
    ASSERT_EQ(p.width, 64);
    ASSERT_EQ(p.height, 96);
    const Vec2 boxAt = Project(camera, {0, 0.7f, 4}, 64, 96);
    // The middle row is 48. A box position close to it would look the same either way up, and the
    // checks below would prove nothing.
    ASSERT_LT(boxAt.y, 40) << "the box sits in the upper part";
    EXPECT_TRUE(Near(p, static_cast<int>(boxAt.x), static_cast<int>(boxAt.y), kRed));
    EXPECT_TRUE(Near(p, 32, 90, kGreen));
    EXPECT_TRUE(Near(p, 1, 1, kGreen));

    // Reads only a region of the target. The result has the region's size and counts from its
    // corner, so (15, 19) is its last pixel.
    const Pixels corner = renderer_->ReadPixels(target, {0, 0, 16, 20});
    ASSERT_EQ(corner.width, 16);
    ASSERT_EQ(corner.height, 20);
    EXPECT_TRUE(Near(corner, 15, 19, kGreen));

    const Pixels screen = CaptureScreen(*renderer_);
    EXPECT_TRUE(Near(screen, 100 + static_cast<int>(boxAt.x), 100 + static_cast<int>(boxAt.y), kRed))
        << "the target's texture shows the same way up";
    // Target pixel (32, 90) moved by 100 each way, so it must be green like the one read back. The
    // next check is 10 pixels left of the quad, where the frame's blue must remain.
    EXPECT_TRUE(Near(screen, 132, 190, kGreen));
    EXPECT_TRUE(Near(screen, 90, 150, kBlue));
}

TEST_F(GlRendererTest, UiQuadsLandAtTheirCanvasPlaceClippedAndBlended) {
    // A half-size canvas: every canvas pixel covers 2 x 2 screen pixels.
    const UiPass pass{width_ / 2.0f, height_ / 2.0f};
    // Four bytes per pixel, with the top row first. The four colours differ, so a flip in either
    // direction is noticed.
    const std::vector<uint8_t> quadrants = {255, 0, 0, 255,   0, 255, 0, 255,       // top: red, green
                                            0, 0, 0, 255,     255, 255, 255, 255};  // bottom: black, white
    const TextureId tex = renderer_->CreateTexture(2, 2, quadrants, {false, false});
    // The clip rectangle of the second quad covers canvas x 10 to 30 of a block running from 10 to
    // 50, so x = 20 stays white and x = 40 shows the blue behind.
    const UiQuad quads[] = {
        {{10, 20, 40, 20}, {0, 0, 1, 1}, {1, 1, 1, 1}},                                // white block
        {{10, 60, 40, 20}, {0, 0, 1, 1}, {1, 1, 1, 1}, {}, {10, 60, 20, 20}},          // right half clipped off
        {{10, 100, 40, 20}, {0, 0, 1, 1}, {1, 1, 1, 0.5f}},                            // half transparent
        {{100, 20, 40, 40}, {0, 0, 1, 1}, {1, 1, 1, 1}, tex},                          // textured
    };
    renderer_->BeginFrame(width_, height_, kBlue);
    renderer_->DrawUi(pass, quads);
    renderer_->EndFrame();
    const Pixels p = CaptureScreen(*renderer_);
    // Positions are written as canvas coordinates times 2. The first block covers canvas (10, 20)
    // to (50, 40), so its middle (30, 30) is screen pixel (60, 60).
    EXPECT_TRUE(Near(p, 2 * 30, 2 * 30, {1, 1, 1, 1}));
    EXPECT_TRUE(Near(p, 2 * 8, 2 * 30, kBlue)) << "left of the block";
    EXPECT_TRUE(Near(p, 2 * 52, 2 * 30, kBlue)) << "right of the block";
    EXPECT_TRUE(Near(p, 2 * 20, 2 * 70, {1, 1, 1, 1}));
    EXPECT_TRUE(Near(p, 2 * 40, 2 * 70, kBlue)) << "clipped away";
    // White at alpha 0.5 over blue: red and green become 0.5, while blue stays at 0.5 + 0.5 = 1.
    EXPECT_TRUE(Near(p, 2 * 30, 2 * 110, {0.5f, 0.5f, 1, 1}, 3));
    EXPECT_TRUE(Near(p, 2 * 110, 2 * 30, kRed)) << "texture's top-left";
    EXPECT_TRUE(Near(p, 2 * 130, 2 * 30, kGreen));
    EXPECT_TRUE(Near(p, 2 * 110, 2 * 50, {0, 0, 0, 1}));
    EXPECT_TRUE(Near(p, 2 * 130, 2 * 50, {1, 1, 1, 1}));
    EXPECT_EQ(renderer_->Stats().uiQuads, 4);
    // The three untextured quads come one after another in the list. Putting the textured one
    // between them could change this count.
    EXPECT_EQ(renderer_->Stats().drawCalls, 2) << "batched by texture: the untextured three, the textured one";
}

TEST_F(GlRendererTest, TransparentItemsBlendOverOpaqueOnesAndHideBehindThem) {
    CameraView camera = Camera();
    // Placed 5 above the ground, the camera sees the shadow, the glass and the buried plane at
    // separate spots, each against the white ground.
    camera.view = CameraViewMatrix({0, 5, 0}, Quat::Euler({90, 0, 0}));  // looking straight down
    const MeshId ground = renderer_->CreateMesh(PlaneMesh({20, 20}));
    const MeshId unitPlane = renderer_->CreateMesh(PlaneMesh({1, 1}));
    const std::vector<uint8_t> blob = BlobShadowRgba(64, {0, 0, 0, 0.8f}, 0.7f);
    const TextureId shadowTexture = renderer_->CreateTexture(64, 64, blob);
    DrawItem glass = Item(unitPlane, {0, 2.5f, 1}, {1, 0, 0, 0.5f}, Quat::Identity(), {0.6f, 1, 0.6f});
    glass.unlitTransparent = true;
    // Half a unit below the ground, which lies at height 0. It must fail the depth test against
    // the ground even though it is transparent and listed earlier.
    DrawItem buried = Item(unitPlane, {1, -0.5f, 0}, {1, 0, 0, 1});
    buried.unlitTransparent = true;
    // Transparent ones listed first are still drawn over the opaque ground; a buried one stays hidden.
    const DrawItem items[] = {
        BlobShadowItem(unitPlane, shadowTexture, {0, 0.01f, -1.5f}, 1), glass, buried,
        Item(ground, {}, {1, 1, 1, 1}),
    };
    const Pixels p = DrawScreen(camera, items);
    const Vec2 shadowAt = Project(camera, {0, 0.01f, -1.5f}, width_, height_);
    const Vec2 glassAt = Project(camera, {0, 2.5f, 1}, width_, height_);
    const Vec2 buriedAt = Project(camera, {1, -0.5f, 0}, width_, height_);
    // Black at alpha 0.8 over white leaves 0.2 grey, and red at 0.5 over white gives (1, 0.5, 0.5)
    // for the glass.
    EXPECT_TRUE(Near(p, static_cast<int>(shadowAt.x), static_cast<int>(shadowAt.y), {0.2f, 0.2f, 0.2f, 1}, 6));
    EXPECT_TRUE(Near(p, static_cast<int>(glassAt.x), static_cast<int>(glassAt.y), {1, 0.5f, 0.5f, 1}, 4));
    EXPECT_TRUE(Near(p, static_cast<int>(buriedAt.x), static_cast<int>(buriedAt.y), {1, 1, 1, 1}, 2));
    EXPECT_TRUE(Near(p, static_cast<int>(shadowAt.x), static_cast<int>(shadowAt.y) - 90, {1, 1, 1, 1}, 2))
        << "the shadow fades out";
    EXPECT_EQ(renderer_->Stats().transparentItems, 3);
}

TEST_F(GlRendererTest, TexturesUpdateInPlaceAndChangeSize) {
    const std::vector<uint8_t> red = {255, 0, 0, 255};
    const TextureId tex = renderer_->CreateTexture(1, 1, red);
    const std::vector<uint8_t> greenRow(3 * 4 * 1, 0);
    std::vector<uint8_t> green = greenRow;
    // Sets the second and fourth byte of each four, which makes every pixel opaque green: bytes 1
    // and 3, then 5 and 7, then 9 and 11.
    for (size_t i = 0; i < green.size(); i += 4) green[i + 1] = green[i + 3] = 255;
    // The id stays the same while the size grows from 1 x 1 to 3 x 1. Red in the final check would
    // mean that the old contents were still in use.
    renderer_->UpdateTexture(tex, 3, 1, green);
    EXPECT_EQ(renderer_->TextureSize(tex), (PixelRect{0, 0, 3, 1}));
    const UiQuad quad{{0, 0, 100, 100}, {0, 0, 1, 1}, {}, tex};
    renderer_->BeginFrame(width_, height_, kBlue);
    renderer_->DrawUi({static_cast<float>(width_), static_cast<float>(height_)}, std::span(&quad, 1));
    renderer_->EndFrame();
    EXPECT_TRUE(Near(CaptureScreen(*renderer_), 50, 50, kGreen));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The warm-up draws inside the frame the caller's picture is in: it must leave every pixel of it,
// and the renderer's state for the next frame, as they were, and take its resources with it.
TEST_F(GlRendererTest, AWarmUpLeavesThePictureAndTheRendererAsTheyWere) {
    const DrawItem box{box_, Mat4::TRS({0, 0, 4}, Quat::Euler({20, 30, 0}), Vec3::One()), kRed};
    // Half transparent, so blending left in the wrong state by the warm-up would change the pixels
    // under it.
    const UiQuad quad{{40, 60, 100, 50}, {0, 0, 1, 1}, {0, 1, 0, 0.5f}};
    // Draws the same picture each time, with the warm-up steps, if given, after the last drawing
    // and before EndFrame. Any difference between two results therefore comes from the warm-up.
    auto frame = [&](RendererWarmUp* warmUp) {
        renderer_->BeginFrame(width_, height_, kBlue);
        renderer_->DrawCamera(Camera(), std::span(&box, 1));
        renderer_->DrawUi({static_cast<float>(width_), static_cast<float>(height_)}, std::span(&quad, 1));
        if (warmUp) {
            int steps = 0;
            while (warmUp->Step()) ++steps;
            // The call that returns false ends the loop without being counted, so the total may be
            // below StepCount.
            EXPECT_LE(steps, warmUp->StepCount());
        }
        renderer_->EndFrame();
        return CaptureScreen(*renderer_);
    };
    // Taken before the warm-up object exists, as are the counts on the next line; both are the
    // baseline for the comparisons at the end.
    const Pixels reference = frame(nullptr);
    const RenderStats before = renderer_->Stats();
    Pixels warmed, after;
    {
        // The inner scope matters: the warm-up is destroyed at its end, and only then are the live
        // resource counts compared.
        RendererWarmUp warmUp(*renderer_);
        EXPECT_FALSE(warmUp.done());
        warmed = frame(&warmUp);
        EXPECT_TRUE(warmUp.done());
        EXPECT_FALSE(warmUp.Step());
        // The warm-up is finished, so its first Step returns false and this frame adds no work. It
        // shows only what state the earlier frame left behind.
        after = frame(&warmUp);
    }
    EXPECT_EQ(warmed.rgba, reference.rgba) << "the warm-up drew something";
    EXPECT_EQ(after.rgba, reference.rgba) << "the warm-up changed how the next frame draws";
    const RenderStats now = renderer_->Stats();
    EXPECT_EQ(now.liveMeshes, before.liveMeshes);
    EXPECT_EQ(now.liveTextures, before.liveTextures);
    EXPECT_EQ(now.liveRenderTargets, before.liveRenderTargets);
}

}  // namespace
}  // namespace engine
