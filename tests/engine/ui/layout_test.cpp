/*
 * Checks where widgets land on the canvas, which of them a point hits, and how panels with a
 * Body2D fall and stack. Each layout test builds a UiScene, changes it and runs LayoutUi for a
 * window size, which refreshes the canvas scale and the rectangles and returns the tree that
 * HitTest searches. Rectangles and anchors use canvas units with y going up, while hit points are
 * window pixels with y going down, so points pass through CanvasToScreen unless both agree. After
 * a change the layout has to run again before anything is read.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/body_2d.h"
#include "engine/ui/label.h"
#include "ui_test_support.h"

using namespace engine;
using namespace engine::test;

namespace {

// The rectangle is the one from the last LayoutUi, and the object must have a UiRect, as the
// component is used unchecked.
CanvasRect RectOf(Object* o) { return o->GetComponent<UiRect>()->canvasRect(); }

// Compares edge by edge, so a failure shows which side is off. The tolerance absorbs rounding from
// canvas sizes such as 1920 / 2.25.
void ExpectRect(const CanvasRect& actual, const CanvasRect& expected, const std::string& what) {
    EXPECT_NEAR(actual.xMin, expected.xMin, 1e-3f) << what;
    EXPECT_NEAR(actual.yMin, expected.yMin, 1e-3f) << what;
    EXPECT_NEAR(actual.xMax, expected.xMax, 1e-3f) << what;
    EXPECT_NEAR(actual.yMax, expected.yMax, 1e-3f) << what;
}

// One window and the canvas it should give; the expected size is the window size divided by the
// scale.
struct WindowCase {
    float width, height;
    CanvasScaleMode mode;
    float match;
    float scale;          // expected window pixels per canvas unit
    float canvasW, canvasH;  // expected canvas size in units
};

TEST(UiLayout, AnchorsAndPivotsFollowTheCanvasAtEveryWindowSize) {
    // Shrink takes the smaller of the two ratios to 480 x 800: for 1080 x 1920 these are 2.25 and
    // 2.4, so 2.25. Matching with 1 takes the height's 2.4 instead, which leaves a canvas 1080 /
    // 2.4 = 450 wide.
    const WindowCase cases[] = {
        {480, 800, CanvasScaleMode::shrink, 0, 1, 480, 800},
        {960, 1600, CanvasScaleMode::shrink, 0, 2, 480, 800},
        // Taller than the reference: shrink follows the width and the canvas grows taller.
        {1080, 1920, CanvasScaleMode::shrink, 0, 2.25f, 480, 1920 / 2.25f},
        // Wider: shrink follows the height.
        {1600, 800, CanvasScaleMode::shrink, 0, 1, 1600, 800},
        {1080, 1920, CanvasScaleMode::matchWidthOrHeight, 1, 2.4f, 450, 800},
        {960, 1600, CanvasScaleMode::constantPixelSize, 0, 1, 960, 1600},
    };
    for (const WindowCase& c : cases) {
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
        UiScene ui;
        ui.canvas->scaleMode = c.mode;
        ui.canvas->match = c.match;
        // With the anchors at opposite corners the size is a difference from the parent's: -20 and
        // -40 about a central pivot leave margins of 10 at the sides and 20 above and below.
        Object* stretch = ui.Widget("Stretch", nullptr, {0, 0}, {1, 1}, {0, 0}, {-20, -40});
        // The pivot is the top right corner, so that corner lies 5 units inside the canvas and the
        // size extends left and down from it.
        Object* corner = ui.Widget("Corner", nullptr, {1, 1}, {1, 1}, {-5, -5}, {100, 50}, {1, 1});
        Object* bar = ui.Widget("Bar", nullptr, {0, 0}, {1, 0}, {0, 0}, {0, 60}, {0.5f, 0});
        // Placed from the bottom left of its parent at (w - 105, h - 55), so adding 10 gives (w -
        // 95, h - 45).
        Object* inner = ui.Widget("Inner", corner, {0, 0}, {0, 0}, {10, 10}, {20, 20}, {0, 0});
        LayoutUi(ui.world, c.width, c.height);

        EXPECT_FLOAT_EQ(ui.canvas->scale(), c.scale) << what;
        const float w = c.canvasW, h = c.canvasH;
        EXPECT_NEAR(ui.canvas->size().x, w, 1e-3f) << what;
        EXPECT_NEAR(ui.canvas->size().y, h, 1e-3f) << what;
        ExpectRect(RectOf(stretch), {10, 20, w - 10, h - 20}, what + " stretch");
        ExpectRect(RectOf(corner), {w - 105, h - 55, w - 5, h - 5}, what + " corner");
        ExpectRect(RectOf(bar), {0, 0, w, 60}, what + " bar");
        ExpectRect(RectOf(inner), {w - 95, h - 45, w - 75, h - 25}, what + " inner");
        // On the window: scaled, y flipped.
        const RenderRect screen = ui.canvas->CanvasToScreen(RectOf(corner));
        // At scale 2.25 the left edge is (480 - 105) * 2.25 = 843.75. The window's y is measured
        // from the top, so the 5 units above the corner widget become 11.25 pixels.
        EXPECT_NEAR(screen.x, (w - 105) * c.scale, 1e-2f) << what;
        EXPECT_NEAR(screen.y, 5 * c.scale, 1e-2f) << what;
        EXPECT_NEAR(screen.width, 100 * c.scale, 1e-2f) << what;
    }
}

TEST(UiLayout, PivotLocalOffsetAndScalePlaceTheRectangle) {
    struct Case {
        const char* what;
        Vec2 pivot, anchored;
        Vec3 localPosition, localScale;
        CanvasRect expected;  // canvas units, canvas centre at (240, 400)
    };
    // The pivot lands at the anchor plus the anchored and the local position, and the scaled size
    // spreads around it. For "local position adds" that is (240 + 10, 400 + 20 + 120) = (250,
    // 540), so a 100 x 50 rectangle starts at (200, 515).
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0, 0}, {0, 0, 0}, {1, 1, 1}, {190, 375, 290, 425}},
        {"pivot bottom-left", {0, 0}, {0, 0}, {0, 0, 0}, {1, 1, 1}, {240, 400, 340, 450}},
        {"pivot top-right", {1, 1}, {10, 0}, {0, 0, 0}, {1, 1, 1}, {150, 350, 250, 400}},
        {"local position adds", {0.5f, 0.5f}, {10, 20}, {0, 120, 0}, {1, 1, 1}, {200, 515, 300, 565}},
        {"scale about the pivot", {0, 0}, {0, 0}, {0, 0, 0}, {2, 0.5f, 1}, {240, 400, 440, 425}},
    };
    for (const Case& c : cases) {
        UiScene ui;
        Object* o = ui.Widget("W", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, c.anchored, {100, 50}, c.pivot);
        o->transform().SetLocalPosition(c.localPosition);
        o->transform().SetLocalScale(c.localScale);
        LayoutUi(ui.world, 480, 800);
        ExpectRect(RectOf(o), c.expected, c.what);
    }
}

TEST(UiLayout, ObjectsWithoutRectFillTheirParentAndRotationTurnsTheBounds) {
    UiScene ui;
    Object* panel = ui.Widget("Panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    // The group has a transform but no UiRect, so the child's stretched anchors have to resolve
    // against the panel above it.
    Object* group = ui.world.CreateObject("Group", &panel->transform());
    Object* child = ui.Widget("Child", group, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Object* turned = ui.Widget("Turned", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    // canvasRect is the upright box around the turned widget, so 200 x 100 becomes 100 wide and
    // 200 high about the same centre.
    turned->transform().SetLocalEulerAngles({0, 0, 90});
    LayoutUi(ui.world, 480, 800);
    ExpectRect(RectOf(child), {140, 350, 340, 450}, "through a plain group");
    ExpectRect(RectOf(turned), {190, 300, 290, 500}, "quarter turn");
}

TEST(UiLayout, ScreenAndCanvasMappingsAreInverse) {
    UiScene ui;
    // This window gives a scale of 2, so the points below map without rounding and can be compared
    // exactly.
    LayoutUi(ui.world, 960, 1600);
    EXPECT_EQ(ui.canvas->CanvasToScreen(Vec2{0, 0}), (Vec2{0, 1600}));
    EXPECT_EQ(ui.canvas->CanvasToScreen(Vec2{240, 400}), (Vec2{480, 800}));
    EXPECT_EQ(ui.canvas->ScreenToCanvas(Vec2{960, 0}), (Vec2{480, 800}));
    // An uneven point, mapped to (247, 1445.5) and back, so that a mistake in scale or flip cannot
    // cancel out as it might at the centre.
    const Vec2 p{123.5f, 77.25f};
    const Vec2 back = ui.canvas->ScreenToCanvas(ui.canvas->CanvasToScreen(p));
    EXPECT_NEAR(back.x, p.x, 1e-4f);
    EXPECT_NEAR(back.y, p.y, 1e-4f);
}

// Back covers the canvas; A and B overlap in the middle (B later, so on top); Child sits in the
// part of A that B does not cover. Points are canvas offsets from the centre.
struct HitScene {
    UiScene ui;
    Object* back;
    Object* a;
    Object* b;
    Object* child;
    HitScene() {
        back = ui.Widget("Back", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        back->AddComponent<Image>();
        a = ui.Panel("A", nullptr, {-50, 0}, {200, 200});
        b = ui.Panel("B", nullptr, {50, 0}, {200, 200});
        // The position is relative to A, so Child's centre is at -50 - 40 = -90 and it covers -105
        // to -75, left of B's edge at -50.
        child = ui.Panel("Child", a, {-40, 0}, {30, 30});
    }
    // Lays out anew on each call, so changes made just before it count. The window is twice the
    // reference size, which keeps pixels and canvas units apart: offset (-90, 0) is canvas (150,
    // 400) and pixel (300, 800).
    std::string At(Vec2 offset) {
        UiTree tree = LayoutUi(ui.world, 960, 1600);
        Object* hit = HitTest(tree, ui.canvas->CanvasToScreen(Vec2{240 + offset.x, 400 + offset.y}));
        return hit ? hit->name() : "none";
    }
};

TEST(UiHitTest, TopmostWidgetTakesThePointer) {
    struct Case {
        const char* what;
        std::function<void(HitScene&)> change;
        Vec2 point;
        const char* expected;
    };
    // In the two clipping cases Child moves to offset -50 - 110 = -160 and covers -175 to -145,
    // across A's left edge at -150. The point at -160 is thus on Child but outside A, and only
    // clipping decides who takes it.
    const Case cases[] = {
        {"later sibling on top", {}, {0, 0}, "B"},
        {"earlier sibling where uncovered", {}, {-120, 60}, "A"},
        {"nested child over its parent", {}, {-90, 0}, "Child"},
        {"outside everything but the back", {}, {200, 300}, "Back"},
        {"inactive parent hides its children", [](HitScene& s) { s.a->SetActive(false); }, {-90, 0}, "Back"},
        {"raycastTarget off is looked through",
         [](HitScene& s) { s.child->GetComponent<Image>()->raycastTarget = false; }, {-90, 0}, "A"},
        {"disabled image is looked through", [](HitScene& s) { s.b->GetComponent<Image>()->SetEnabled(false); },
         {0, 0}, "A"},
        {"a label takes the pointer only when asked",
         [](HitScene& s) {
             s.b->GetComponent<Image>()->SetEnabled(false);
             s.b->AddComponent<Label>();
         },
         {0, 0}, "A"},
        {"a clipping parent cuts its child's area",
         [](HitScene& s) {
             s.a->GetComponent<UiRect>()->clipChildren = true;
             s.child->GetComponent<UiRect>()->anchoredPosition = {-110, 0};
         },
         {-160, 0}, "Back"},
        {"unclipped, the same child takes it",
         [](HitScene& s) { s.child->GetComponent<UiRect>()->anchoredPosition = {-110, 0}; }, {-160, 0}, "Child"},
    };
    for (const Case& c : cases) {
        HitScene scene;
        // Cases without a change hold an empty function, and calling one would throw.
        if (c.change) c.change(scene);
        EXPECT_EQ(scene.At(c.point), c.expected) << c.what;
    }
}

TEST(UiHitTest, CanvasesStackBySortOrderThenHierarchy) {
    UiScene ui;
    ui.Panel("OnFirst", nullptr, {0, 0}, {100, 100});
    Object* second = ui.world.CreateObject("Second");
    auto* canvas2 = second->AddComponent<Canvas>();
    ui.Panel("OnSecond", second, {0, 0}, {100, 100});
    // At scale 1 the centre is the same point in window pixels and canvas units, even with y
    // flipped, so it needs no conversion.
    const Vec2 centre{240, 400};
    EXPECT_EQ(HitTest(LayoutUi(ui.world, 480, 800), centre)->name(), "OnSecond");
    // Until here both canvases had the same order, so the later one won; a lower order now puts it
    // beneath the first.
    canvas2->sortOrder = -1;
    EXPECT_EQ(HitTest(LayoutUi(ui.world, 480, 800), centre)->name(), "OnFirst");
    second->SetActive(false);
    // Even the highest order must not bring an inactive canvas back.
    canvas2->sortOrder = 5;
    EXPECT_EQ(HitTest(LayoutUi(ui.world, 480, 800), centre)->name(), "OnFirst");
}

TEST(UiBody2D, PanelsFallStackAndDropIntoTheGap) {
    UiScene ui;
    // A strip 100 wide along the left edge, as high as the canvas, whose bottom is the floor for
    // the panels.
    Object* column = ui.Widget("Column", nullptr, {0, 0}, {0, 1}, {0, 0}, {100, 0}, {0, 0});
    auto panel = [&](const char* name, float y) {
        Object* o = ui.Widget(name, column, {0, 0}, {0, 0}, {0, y}, {100, 60}, {0, 0});
        // The force acts almost straight down, and only the heights are checked below.
        o->AddComponent<Body2D>()->AddForce({1, -7000});
        return o;
    };
    Object* lower = panel("Lower", 300);
    Object* upper = panel("Upper", 500);
    UiSystem system;
    // 120 frames of 1/60 second give the panels two seconds to land. The upper one stops at 60,
    // the height of the one beneath it.
    for (int i = 0; i < 120; ++i) ui.Frame(system, {}, 480, 800);
    EXPECT_NEAR(lower->GetComponent<UiRect>()->anchoredPosition.y, 0, 1e-3f);
    EXPECT_NEAR(upper->GetComponent<UiRect>()->anchoredPosition.y, 60, 1e-3f);
    EXPECT_TRUE(upper->GetComponent<Body2D>()->resting());

    // The upper panel was already resting, so this checks that losing its support sets it falling
    // again.
    ui.world.Destroy(lower);
    for (int i = 0; i < 120; ++i) ui.Frame(system, {}, 480, 800);
    EXPECT_NEAR(upper->GetComponent<UiRect>()->anchoredPosition.y, 0, 1e-3f);
}

}  // namespace
