// The scene's render components through the render system, with a renderer that records what it
// is asked to draw. The scenes are written as content, so the fields' names are checked too.
#include "engine/render/scene/render_system.h"

#include <gtest/gtest.h>

#include "engine/content/content_library.h"
#include "engine/content/engine_components.h"
#include "engine/render/scene/camera.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/render/scene/world_bend.h"
#include "engine/scene/layers.h"
#include "engine/scene/registry.h"
#include "tests/engine/render/scene/recording_renderer.h"

namespace engine {
namespace {

// Each test gets a fresh world and renderer, builds its scene from JSON text, runs a frame and
// looks at the recorded passes.
class RenderSystemTest : public ::testing::Test {
protected:
    // Component types and layer names are registered globally, so once for the suite is enough. It
    // must come before any `Build`, whose scenes refer to both by name.
    static void SetUpTestSuite() {
        RegisterEngineComponents(ComponentRegistry::Global());
        Layers::Define(10, "KTZ-Hero");
    }
    void SetUp() override {
        auto system = std::make_unique<RenderSystem>(renderer);
        // The raw pointer is taken before the move, since the world owns the system afterwards.
        render = system.get();
        world.AddSystem(std::move(system));
    }
    // Adds the objects to the world without clearing it, so a test can call this again to extend
    // its scene. A failed ASSERT in here leaves only this helper, not the calling test.
    void Build(const std::string& objects) {
        ContentLibrary content("");
        std::string error;
        ASSERT_TRUE(content.BuildSceneText(world, "{\"objects\": [" + objects + "]}", "test.json", error)) << error;
    }
    // One frame; the passes it drew.
    const std::vector<RecordingRenderer::Pass>& Frame() {
        world.Frame(1.0f / 60);
        return renderer.passes;
    }
    static std::vector<Color> Tints(const RecordingRenderer::Pass& pass) {
        std::vector<Color> tints;
        for (const DrawItem& item : pass.items) tints.push_back(item.tint);
        return tints;
    }

    // Members are destroyed in reverse order, so this one has to stay declared before `world`,
    // whose render system holds a reference to it.
    RecordingRenderer renderer;  // outlives the world and its render system
    World world;
    RenderSystem* render = nullptr;
};

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

// Covers which cameras and renderers take part in a frame, first as the content sets them and then
// after changes at run time.
TEST_F(RenderSystemTest, CamerasDrawInDepthOrderWhatTheirMasksAndTheShownRenderersAllow) {
    Build(R"(
      {"name": "Overlay", "components": [{"type": "Camera", "depth": 5, "cullingMask": ["KTZ-Hero"],
                                          "clearFlags": "depthOnly"}]},
      {"name": "Main", "position": [0, 3, -6], "components": [{"type": "Camera", "depth": -1}]},
      {"name": "Off", "components": [{"type": "Camera", "enabled": false}]},
      {"name": "Ground", "components": [{"type": "MeshRenderer", "color": "#FF0000"}]},
      {"name": "Hero", "layer": "KTZ-Hero", "components": [{"type": "MeshRenderer", "shape": "capsule", "color": [0, 1, 0]}]},
      {"name": "Hidden", "active": false, "components": [{"type": "MeshRenderer", "color": "#0000FF"}]},
      {"name": "Disabled", "components": [{"type": "MeshRenderer", "enabled": false, "color": "#0000FF"}]}
    )");
    auto passes = Frame();
    // The overlay comes first in the content but draws second, because its depth of 5 is above the
    // main camera's -1. The disabled camera draws no pass at all.
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(Tints(passes[0]), (std::vector<Color>{kRed, kGreen})) << "the main camera, every layer";
    EXPECT_EQ(passes[0].view.clear, ClearFlags::colorAndDepth);
    EXPECT_EQ(Tints(passes[1]), (std::vector<Color>{kGreen})) << "the overlay, the hero's layer only";
    EXPECT_EQ(passes[1].view.clear, ClearFlags::depthOnly);
    EXPECT_EQ(render->lastFrame().cameras, 2);
    // Items are counted per pass, so the hero counts twice: two in the main pass and one in the
    // overlay.
    EXPECT_EQ(render->lastFrame().drawItems, 3);

    // Game code shows and hides renderers and cameras while the scene runs.
    world.Find("Hero")->GetComponent<MeshRenderer>()->SetEnabled(false);
    world.Find("Disabled")->GetComponent<MeshRenderer>()->SetEnabled(true);
    world.Find("Overlay")->SetActive(false);
    passes = Frame();
    ASSERT_EQ(passes.size(), 1u);
    // The hero is now off and the formerly disabled blue one is on. "Hidden" is blue too, but its
    // object is still inactive, so there is just one blue item.
    EXPECT_EQ(Tints(passes[0]), (std::vector<Color>{kRed, kBlue}));

    // The object is destroyed between two frames, and the very next frame must no longer draw it.
    world.Destroy(world.Find("Ground"));
    passes = Frame();
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(Tints(passes[0]), (std::vector<Color>{kBlue})) << "a destroyed renderer is gone at once";
}

TEST_F(RenderSystemTest, ItemsArePlacedByTheirObjectsAndShareMeshesByShape) {
    Build(R"(
      {"name": "Camera", "components": [{"type": "Camera"}]},
      {"name": "Track", "position": [0, 0, 10], "children": [
        {"name": "A", "position": [2, 0, 0], "scale": [1, 1, 3], "components": [{"type": "MeshRenderer", "color": "#FF0000"}]},
        {"name": "B", "components": [{"type": "MeshRenderer", "color": "#00FF00", "lit": false}]},
        {"name": "C", "components": [{"type": "MeshRenderer", "shape": "coin", "size": [0.8, 0.8, 0.1],
                                      "transparent": true}]}]}
    )");
    auto passes = Frame();
    ASSERT_EQ(passes.size(), 1u);
    ASSERT_EQ(passes[0].items.size(), 3u);
    const DrawItem& a = passes[0].items[0];
    const DrawItem& b = passes[0].items[1];
    const DrawItem& c = passes[0].items[2];
    EXPECT_EQ(a.mesh, b.mesh) << "same shape fields, one mesh, whatever the colours";
    EXPECT_NE(a.mesh, c.mesh);
    // A and B share the box and C has the coin: three items, two meshes.
    EXPECT_EQ(renderer.LiveMeshes(), 2);
    // The middle of the unit box's far face: 0.5 * 3 from the scale plus the parent's 10 gives z =
    // 11.5, and A's own offset gives x = 2.
    const Vec3 farEnd = a.model.MultiplyPoint({0, 0, 0.5f});
    EXPECT_NEAR(farEnd.x, 2, 1e-5f);
    EXPECT_NEAR(farEnd.z, 11.5f, 1e-5f) << "the object's world matrix, scale included";
    EXPECT_TRUE(a.lit);
    EXPECT_FALSE(b.lit);
    EXPECT_TRUE(c.unlitTransparent);

    // A changed shape field gives another mesh; changing it back finds the first one again.
    auto* rb = world.Find("B")->GetComponent<MeshRenderer>();
    rb->size = {1, 2, 1};
    passes = Frame();
    EXPECT_NE(passes[0].items[1].mesh, a.mesh);
    // The new size adds a third mesh. The old box must survive B's change, as A still draws with
    // it.
    EXPECT_EQ(renderer.LiveMeshes(), 3);
    // A sets no size, so getting its mesh back here also shows that the default size is 1 on each
    // axis.
    rb->size = {1, 1, 1};
    passes = Frame();
    EXPECT_EQ(passes[0].items[1].mesh, a.mesh);
    // Still three: the 1 x 2 x 1 mesh is kept although no renderer uses it any more.
    EXPECT_EQ(renderer.LiveMeshes(), 3);
}

// The camera sits at the origin and looks along +z, so an object's z is its distance ahead.
// "UnderTheCamera" is centred at -5 but 30 long, so it spans -20 to 10 and is partly in front.
TEST_F(RenderSystemTest, OpaqueItemsComeNearestFirstAndThoseOutOfDepthRangeAreLeftOut) {
    const Color kFar{1, 1, 0, 1}, kLong{0, 1, 1, 1};
    Build(R"(
      {"name": "Camera", "components": [{"type": "Camera", "farClip": 100}]},
      {"name": "Far", "position": [0, 0, 60], "components": [{"type": "MeshRenderer", "color": [1, 1, 0]}]},
      {"name": "Near", "position": [1, 0, 5], "components": [{"type": "MeshRenderer", "color": "#FF0000"}]},
      {"name": "Behind", "position": [0, 0, -5], "components": [{"type": "MeshRenderer", "color": "#0000FF"}]},
      {"name": "UnderTheCamera", "position": [0, -1, -5], "scale": [4, 1, 30],
       "components": [{"type": "MeshRenderer", "color": [0, 1, 1]}]},
      {"name": "BeyondFar", "position": [0, 0, 150], "components": [{"type": "MeshRenderer", "color": "#0000FF"}]},
      {"name": "Side", "position": [40, 0, 20], "components": [{"type": "MeshRenderer", "color": "#00FF00"}]}
    )");
    auto passes = Frame();
    ASSERT_EQ(passes.size(), 1u);
    // A long piece reaching past the camera stays, whatever its centre; only what lies wholly behind
    // or beyond, or off to the side, goes.
    EXPECT_EQ(Tints(passes[0]), (std::vector<Color>{kLong, kRed, kFar}));

    // Bent to the left, the world brings the side piece into the picture and the far one out of it.
    Build(R"({"name": "Curve", "components": [{"type": "WorldBend", "horizontalBend": -0.1}]})");
    passes = Frame();
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(Tints(passes[0]), (std::vector<Color>{kLong, kRed, kGreen}));
}

// The first half checks the camera's own fields and the defaults used when the scene has no light
// or bend. The second `Build` adds both to the same scene.
TEST_F(RenderSystemTest, LightFogBendAndTargetComeFromTheScene) {
    Build(R"(
      {"name": "Camera", "components": [{"type": "Camera", "fog": true, "fogColor": "#808080",
                                         "fogStart": 20, "fogEnd": 90, "bendStart": 5, "bendStrength": 2}]},
      {"name": "Live", "components": [{"type": "Camera", "depth": 1, "targetTexture": "LiveView",
                                       "targetSize": [60, 80], "bendStrength": 0,
                                       "viewport": {"x": 0.5, "width": 0.5}}]}
    )");
    auto passes = Frame();
    ASSERT_EQ(passes.size(), 2u);
    const CameraView& main = passes[0].view;
    EXPECT_TRUE(main.fog.enabled);
    EXPECT_EQ(main.fog.color, Color::FromBytes(128, 128, 128));
    EXPECT_EQ(main.fog.start, 20);
    EXPECT_EQ(main.fog.end, 90);
    EXPECT_EQ(main.bend.vertical, 0) << "flat without a WorldBend";
    EXPECT_EQ(main.light.direction, DirectionalLight{}.direction) << "the default light without a SceneLight";
    EXPECT_FALSE(main.target);

    const CameraView& live = passes[1].view;
    ASSERT_TRUE(live.target);
    EXPECT_EQ(live.target, render->FindTarget("LiveView"));
    // The target keeps its full 60 x 80 size; the viewport only restricts the part of it that is
    // drawn to.
    EXPECT_EQ(renderer.TextureSize(renderer.RenderTargetTexture(live.target)), (PixelRect{0, 0, 60, 80}));
    EXPECT_EQ(live.viewport, (RenderRect{0.5f, 0, 0.5f, 1}));
    // The projection's aspect is the viewport's: half of 60 across, 80 down.
    EXPECT_NEAR(live.proj.m[1][1] / live.proj.m[0][0], 30.0f / 80.0f, 1e-5f);

    Build(R"(
      {"name": "Sun", "rotation": [90, 0, 0], "components": [{"type": "SceneLight", "color": [1, 0.5, 0.5],
                                                              "intensity": 0.5, "ambient": [0.1, 0.2, 0.3]}]},
      {"name": "Curve", "components": [{"type": "WorldBend", "verticalBend": 0.002, "horizontalBend": -0.001,
                                        "verticalBias": 3, "horizontalBias": 1}]}
    )");
    passes = Frame();
    ASSERT_EQ(passes.size(), 2u);
    const CameraView& lit = passes[0].view;
    EXPECT_NEAR(lit.light.direction.y, -1, 1e-5f) << "the sun's +z turned to point down";
    // The colour is multiplied by the intensity, 1 * 0.5 and 0.5 * 0.5, while alpha stays 1. The
    // ambient colour below is not scaled by it.
    EXPECT_EQ(lit.light.color, (Color{0.5f, 0.25f, 0.25f, 1}));
    EXPECT_EQ(lit.light.ambient, (Color{0.1f, 0.2f, 0.3f, 1}));
    // The scene's bend times the camera's strength: 0.002 * 2, and -0.001 * 2 for the horizontal
    // one.
    EXPECT_FLOAT_EQ(lit.bend.vertical, 0.004f);
    EXPECT_FLOAT_EQ(lit.bend.horizontal, -0.002f);
    // 5 from the camera plus biases of 3 and 1 makes 9; the strength does not scale the start.
    EXPECT_FLOAT_EQ(lit.bend.start, 9) << "the camera's start pushed by both biases";
    EXPECT_EQ(passes[1].view.bend.vertical, 0) << "a camera with no bend strength stays flat";

    world.Find("Curve")->SetActive(false);
    passes = Frame();
    EXPECT_EQ(passes[0].view.bend.vertical, 0) << "switching the bend's object off flattens the world";
}

TEST(CameraProjection, WorldPointsLandWhereTheCameraSeesThem) {
    World world;
    Object* o = world.CreateObject("Camera");
    o->transform().SetLocalPosition({0, 2, -10});
    auto* camera = o->AddComponent<Camera>();
    camera->fieldOfView = 90;
    const Vec3 ahead = camera->WorldToScreenPoint({0, 2, 0}, 400, 800);
    // A point straight ahead lands in the middle of the 400 x 800 screen. The z returned is the
    // distance ahead, from -10 to 0, not a depth-buffer value.
    EXPECT_NEAR(ahead.x, 200, 1e-3f);
    EXPECT_NEAR(ahead.y, 400, 1e-3f);
    EXPECT_NEAR(ahead.z, 10, 1e-4f);
    // 90 degrees down the height: a point as far up as it is ahead is at the top edge.
    const Vec3 top = camera->WorldToScreenPoint({0, 12, 0}, 400, 800);
    // The point is 10 up and 10 ahead, which is 45 degrees, half of the field of view. Screen y
    // counts down from the top, so the top edge is 0.
    EXPECT_NEAR(top.y, 0, 1e-3f);
    const Vec3 right = camera->WorldToScreenPoint({5, 2, 0}, 400, 800);
    EXPECT_GT(right.x, 200) << "+x is to the camera's right";
    // Callers can tell a point behind the camera only by its negative z, so that sign must be
    // kept.
    EXPECT_LT(camera->WorldToScreenPoint({0, 2, -20}, 400, 800).z, 0) << "behind the camera";
}

TEST(ShapeMeshes, EveryShapeIsWellFormedAndTilesCutAlongZ) {
    // The bound is a plain number, so a shape whose enum value is 8 or more is not covered until
    // it is raised.
    for (int s = 0; s < 8; ++s) {
        MeshShapeKey key;
        key.shape = static_cast<MeshShape>(s);
        key.size = {1, 2, 3};
        EXPECT_EQ(ValidateMeshData(BuildShapeMesh(key)), "") << EnumNames<MeshShape>::names[s];
    }
    struct Case {
        const char* what;
        MeshShape shape;
        int tiles;
        float gap;
        size_t vertices;
        float maxZ;
    };
    // The z size of 30 is centred on 0, so a full strip ends at 15. Ten tiles are 3 long each; a
    // gap of 0.5 leaves the second half of each empty, so the last dash ends at 15 - 1.5 = 13.5.
    // In the last case -3 tiles become 1 and the gap 2 becomes 0.95, leaving 30 * 0.05 = 1.5 of
    // box, from -15 to -13.5.
    const Case cases[] = {
        {"one box", MeshShape::box, 1, 0, 24, 15},
        {"ten boxes end to end", MeshShape::box, 10, 0, 240, 15},
        {"ten dashes", MeshShape::box, 10, 0.5f, 240, 13.5f},
        {"plane tiles", MeshShape::plane, 30, 0, 120, 15},
        {"tiles ignored by round shapes", MeshShape::sphere, 4, 0, 25 * 13, 1},
        {"tiles at least one, the gap at most 0.95", MeshShape::box, -3, 2, 24, -13.5f},
    };
    for (const Case& c : cases) {
        MeshShapeKey key;
        key.shape = c.shape;
        key.size = {2, 1, 30};
        key.tilesZ = c.tiles;
        key.tileGap = c.gap;
        key.center = {0, 1, 0};
        const MeshData mesh = BuildShapeMesh(key);
        const MeshBounds b = ComputeBounds(mesh);
        EXPECT_EQ(mesh.VertexCount(), c.vertices) << c.what;
        EXPECT_NEAR(b.max.z, c.maxZ, 1e-4f) << c.what;
        // The lowest and highest y must add up to twice the centre's y of 1, whatever the shape's
        // height.
        EXPECT_NEAR(b.min.y + b.max.y, 2, 1e-4f) << c.what << ": centred on `center`";
    }
}

}  // namespace
}  // namespace engine
