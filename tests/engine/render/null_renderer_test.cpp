/*
 * Checks the renderer that draws nothing but still keeps account of what it is given. Frames go
 * through the usual BeginFrame, draw calls and EndFrame, after which the counts are read.
 * Resources keep their sizes and live counts until destroyed, and pixels read back are blank but
 * of the right size, so code that depends on a renderer's answers can run without a graphics
 * context.
 */
#include "engine/render/null/null_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/mesh_builder.h"

namespace engine {
namespace {

TEST(NullRenderer, CountsWhatEachFrameIsGiven) {
    std::unique_ptr<Renderer> r = CreateRenderer(RendererKind::null);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Kind(), RendererKind::null);
    const MeshId box = r->CreateMesh(BoxMesh({1, 1, 1}));
    const std::vector<uint8_t> white(4 * 4 * 4, 255);
    const TextureId tex = r->CreateTexture(4, 4, white);
    ASSERT_TRUE(box);
    ASSERT_TRUE(tex);

    DrawItem opaque{box, Mat4::Identity()};
    DrawItem glass = opaque;
    glass.unlitTransparent = true;
    glass.texture = tex;
    const DrawItem items[] = {opaque, glass, opaque};
    const UiQuad quads[] = {{{0, 0, 10, 10}}, {{0, 0, 10, 10}, {0, 0, 1, 1}, {}, tex}};

    r->BeginFrame(480, 800, {});
    r->DrawCamera(CameraView{}, items);
    // The span passes only the first item, which is opaque. The frame total is therefore 3 + 1 = 4
    // items, of which 1 is transparent.
    r->DrawCamera(CameraView{}, std::span(items, 1));
    r->DrawUi(UiPass{}, quads);
    r->EndFrame();
    EXPECT_EQ(r->Stats().cameras, 2);
    EXPECT_EQ(r->Stats().drawItems, 4);
    EXPECT_EQ(r->Stats().transparentItems, 1);
    EXPECT_EQ(r->Stats().uiQuads, 2);

    r->BeginFrame(480, 800, {});
    EXPECT_EQ(r->Stats().drawItems, 0) << "a new frame starts its counts again";
    r->EndFrame();
    // FrameCount belongs to the concrete class, hence the cast, which relies on the kind checked
    // above. Unlike the counts per frame, it is not reset by BeginFrame.
    EXPECT_EQ(static_cast<NullRenderer&>(*r).FrameCount(), 2);
}

TEST(NullRenderer, KeepsResourceSizesAndLiveCounts) {
    NullRenderer r;
    const TextureId tex = r.CreateTexture(2, 3, std::vector<uint8_t>(2 * 3 * 4));
    EXPECT_EQ(r.TextureSize(tex), (PixelRect{0, 0, 2, 3}));
    r.UpdateTexture(tex, 5, 1, std::vector<uint8_t>(5 * 4));
    EXPECT_EQ(r.TextureSize(tex), (PixelRect{0, 0, 5, 1})) << "a texture takes the size of the new data";

    const RenderTargetId target = r.CreateRenderTarget(60, 80);
    const TextureId targetTexture = r.RenderTargetTexture(target);
    EXPECT_TRUE(targetTexture);
    EXPECT_EQ(r.TextureSize(targetTexture), (PixelRect{0, 0, 60, 80}));
    // One texture made directly and one that came with the render target. Destroying the target
    // later leaves just the first.
    EXPECT_EQ(r.Stats().liveTextures, 2);
    EXPECT_EQ(r.Stats().liveRenderTargets, 1);

    const MeshId mesh = r.CreateMesh(QuadMesh({1, 1}));
    EXPECT_EQ(r.Stats().liveMeshes, 1);
    r.DestroyMesh(mesh);
    r.DestroyRenderTarget(target);
    EXPECT_EQ(r.Stats().liveMeshes, 0);
    EXPECT_EQ(r.Stats().liveRenderTargets, 0);
    EXPECT_EQ(r.Stats().liveTextures, 1) << "a target's texture goes with it";
    // Ids that outlive their resource give an empty answer: no texture for the target and a zero
    // size for its texture.
    EXPECT_FALSE(r.RenderTargetTexture(target));
    EXPECT_EQ(r.TextureSize(targetTexture), PixelRect{});
}

TEST(NullRenderer, ReadsBackBlankPixelsOfTheRightSize) {
    NullRenderer r;
    const RenderTargetId target = r.CreateRenderTarget(128, 128);
    r.BeginFrame(480, 800, {1, 0, 0, 1});
    r.EndFrame();
    struct Case {
        RenderTargetId target;
        PixelRect region;
        int width, height;
    };
    // An empty target id means the screen, whose size comes from BeginFrame, and an empty region
    // means the whole picture. A region that sticks out is cut at the edge: 128 - 100 leaves 28
    // each way.
    const Case cases[] = {
        {{}, {}, 480, 800},
        {target, {}, 128, 128},
        {target, {0, 0, 60, 80}, 60, 80},
        {target, {100, 100, 60, 80}, 28, 28},
    };
    for (const Case& c : cases) {
        const Pixels p = r.ReadPixels(c.target, c.region);
        EXPECT_EQ(p.width, c.width);
        EXPECT_EQ(p.height, c.height);
        ASSERT_EQ(p.rgba.size(), static_cast<size_t>(c.width * c.height * 4));
        // Every byte is zero, alpha included, although the frame was begun with opaque red: the
        // clear colour does not reach the pixels.
        EXPECT_EQ(std::count(p.rgba.begin(), p.rgba.end(), 0), static_cast<long>(p.rgba.size()));
    }
    EXPECT_EQ(CaptureScreen(r).width, 480);
}

}  // namespace
}  // namespace engine
