// The GPU-free pieces under the renderers: UI clipping, read-back regions, the blob shadow texture
// and the camera's view matrix.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/blob_shadow.h"
#include "engine/render/ui_clip.h"
#include "engine/render/view_matrix.h"

namespace engine {
namespace {

// An empty clip, `{}`, means no clipping, and a false return means nothing of the quad is left. A
// quad of no width counts as invisible even without a clip.
TEST(UiClip, CutsTheRectAndMovesTheUvWithIt) {
    struct Case {
        std::string name;
        RenderRect rect, uv, clip;
        bool visible;
        RenderRect expectRect, expectUv;
    };
    // Cutting part of the rect cuts the same share of the uv. With the left half cut, 50 of 100
    // units remain, so the uv starts at 0.5 and is 0.5 wide. In the atlas case the same halving
    // applies to a uv width of 0.25 and gives 0.125, with the start unmoved because the cut is on
    // the right.
    const Case cases[] = {
        {"no clip", {10, 10, 100, 50}, {0, 0, 1, 1}, {}, true, {10, 10, 100, 50}, {0, 0, 1, 1}},
        {"clip around it", {10, 10, 100, 50}, {0, 0, 1, 1}, {0, 0, 480, 800}, true, {10, 10, 100, 50}, {0, 0, 1, 1}},
        {"left half cut", {0, 0, 100, 100}, {0, 0, 1, 1}, {50, 0, 100, 100}, true, {50, 0, 50, 100}, {0.5f, 0, 0.5f, 1}},
        {"top and bottom cut", {0, 0, 100, 100}, {0, 0, 1, 1}, {0, 25, 100, 50}, true, {0, 25, 100, 50},
         {0, 0.25f, 1, 0.5f}},
        {"sub-rect of an atlas", {0, 0, 100, 100}, {0.5f, 0.5f, 0.25f, 0.25f}, {0, 0, 50, 100}, true,
         {0, 0, 50, 100}, {0.5f, 0.5f, 0.125f, 0.25f}},
        {"clip beside it", {0, 0, 100, 100}, {0, 0, 1, 1}, {100, 0, 50, 50}, false, {}, {}},
        {"zero width", {0, 0, 0, 100}, {0, 0, 1, 1}, {}, false, {}, {}},
    };
    for (const Case& c : cases) {
        UiQuad in;
        in.rect = c.rect;
        in.uv = c.uv;
        in.clip = c.clip;
        UiQuad out;
        ASSERT_EQ(ClipUiQuad(in, out), c.visible) << c.name;
        if (!c.visible) continue;
        EXPECT_EQ(out.rect, c.expectRect) << c.name;
        EXPECT_FLOAT_EQ(out.uv.x, c.expectUv.x) << c.name;
        EXPECT_FLOAT_EQ(out.uv.y, c.expectUv.y) << c.name;
        EXPECT_FLOAT_EQ(out.uv.width, c.expectUv.width) << c.name;
        EXPECT_FLOAT_EQ(out.uv.height, c.expectUv.height) << c.name;
    }
}

TEST(PixelRegion, EmptyMeansWholeAndOutsideIsCut) {
    struct Case {
        PixelRect in, expected;
    };
    // A region is cut on both sides: one starting at -5 and 10 wide keeps only 0 to 5, and one
    // starting at (10, 20) is left with 60 - 10 = 50 by 80 - 20 = 60. Starting at x = 60 is
    // already outside, since the right edge is excluded, and gives the empty rect.
    const Case cases[] = {
        {{}, {0, 0, 60, 80}},
        {{0, 0, 60, 80}, {0, 0, 60, 80}},
        {{10, 20, 100, 100}, {10, 20, 50, 60}},
        {{-5, -5, 10, 10}, {0, 0, 5, 5}},
        {{60, 0, 10, 10}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ClampPixelRect(c.in, 60, 80), c.expected) << c.in.x << "," << c.in.y;
}

TEST(BlobShadow, DarkestInTheMiddleAndClearAtTheRim) {
    const int size = 32;
    const std::vector<uint8_t> rgba = BlobShadowRgba(size, {0.1f, 0.1f, 0.1f, 0.6f}, 0.5f);
    // This must stop the test on a mismatch, because `alpha` below indexes the buffer without a
    // bounds check.
    ASSERT_EQ(rgba.size(), static_cast<size_t>(size * size * 4));
    auto alpha = [&](int x, int y) { return rgba[(y * size + x) * 4 + 3]; };
    EXPECT_EQ(alpha(size / 2, size / 2), 153);  // 0.6 * 255, inside the solid core
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(alpha(0, size / 2), 0);
    for (int x = size / 2; x + 1 < size; ++x) EXPECT_GE(alpha(x, size / 2), alpha(x + 1, size / 2)) << x;
    // Red of the pixel at (7, 5): 0.1 * 255 = 25.5, rounded up to 26.
    EXPECT_EQ(rgba[(5 * size + 7) * 4], 26);  // the colour is everywhere, whatever the alpha
    // A size of 0 still yields one RGBA pixel, so four bytes.
    EXPECT_EQ(BlobShadowRgba(0).size(), 4u);
}

TEST(BlobShadow, ItemIsAnUnlitTransparentFlatPlane) {
    const DrawItem item = BlobShadowItem(MeshId{3}, TextureId{4}, {1, 0.1f, 5}, 2);
    EXPECT_TRUE(item.unlitTransparent);
    EXPECT_FALSE(item.lit);
    // The corner of a unit plane, scaled by the size 2, lies 1 from the centre on x and z: (1 + 1,
    // 0.1, 5 + 1).
    EXPECT_EQ(item.model.MultiplyPoint({0.5f, 0, 0.5f}), (Vec3{2, 0.1f, 6}));
}

TEST(CameraView, LooksAlongItsForwardAndSeesPlusXOnTheRight) {
    // A camera at the origin looking along +z (no rotation): a point ahead lands at negative view z,
    // a point to its right at positive view x.
    const Mat4 v = CameraViewMatrix({0, 1, -10}, Quat::Identity());
    EXPECT_NEAR(v.MultiplyPoint({0, 1, 0}).z, -10.0f, 1e-5f);
    EXPECT_GT(v.MultiplyPoint({1, 1, 0}).x, 0.0f);
    EXPECT_GT(v.MultiplyPoint({0, 2, 0}).y, 0.0f);
    // Turned 90 degrees about y it looks along +x.
    const Mat4 turned = CameraViewMatrix({}, Quat::Euler({0, 90, 0}));
    EXPECT_NEAR(turned.MultiplyPoint({5, 0, 0}).z, -5.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
