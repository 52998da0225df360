/*
 * Builds small UI scenes and checks the quads produced from them: position, texture part, colour,
 * turn, clip and order. Each test sets up a UiScene, passes its world through Draw, and compares
 * the result with rectangles worked out by hand in window pixels. Widget positions count y upwards
 * from the anchor while window pixels count it downwards, so with the default 480 x 800 window a
 * centred widget sits at (240, 400) and a positive y shift lowers the window y. The label tests
 * also hand in a glyph atlas and the font set their fixture loads.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/text/font_set.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/system_fonts.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "ui_test_support.h"

using namespace engine;
using namespace engine::test;

namespace {

// The atlas and font may stay null for scenes without labels; the label tests pass both. The
// default window gives scale 1, and doubling both sides gives scale 2.
std::vector<UiQuad> Draw(World& world, float w = 480, float h = 800, GlyphAtlas* atlas = nullptr,
                         const FontSet* font = nullptr) {
    static FakeTextures textures;
    std::vector<UiQuad> quads;
    BuildUiQuads(world, {w, h, atlas, &textures, font}, quads);
    return quads;
}

// Sums the quads one by one, so overlapping quads count twice and gaps count as missing area.
float Area(const std::vector<UiQuad>& quads) {
    float a = 0;
    for (const UiQuad& q : quads) a += q.rect.width * q.rect.height;
    return a;
}

TEST(UiDraw, LinearFillCutsTheRectangleAndItsTexture) {
    struct Case {
        const char* what;
        FillMethod method;
        // For a horizontal fill 0 keeps the left side and 1 the right; for a vertical fill 0 keeps
        // the bottom and 1 the top.
        int origin;
        float amount, windowScale;
        std::vector<UiQuad> expected;  // rect and uv only
    };
    // A 200 x 100 image at the centre: window pixels x 140..340, y 350..450 at scale 1.
    const Case cases[] = {
        {"whole", FillMethod::horizontal, 0, 1, 1, {{{140, 350, 200, 100}, {0, 0, 1, 1}}}},
        {"left half", FillMethod::horizontal, 0, 0.5f, 1, {{{140, 350, 100, 100}, {0, 0, 0.5f, 1}}}},
        {"right half", FillMethod::horizontal, 1, 0.5f, 1, {{{240, 350, 100, 100}, {0.5f, 0, 0.5f, 1}}}},
        {"left half, doubled window", FillMethod::horizontal, 0, 0.5f, 2, {{{280, 700, 200, 200}, {0, 0, 0.5f, 1}}}},
        {"bottom half", FillMethod::vertical, 0, 0.5f, 1, {{{140, 400, 200, 50}, {0, 0.5f, 1, 0.5f}}}},
        {"top quarter", FillMethod::vertical, 1, 0.25f, 1, {{{140, 350, 200, 25}, {0, 0, 1, 0.25f}}}},
        {"empty", FillMethod::horizontal, 0, 0, 1, {}},
    };
    // Declared outside the loop because the images are given its address, so it has to outlive
    // every scene built below.
    Sprite sprite;
    sprite.name = "bar";
    for (const Case& c : cases) {
        UiScene ui;
        auto* image = ui.Panel("Bar", nullptr, {0, 0}, {200, 100})->GetComponent<Image>();
        image->SetSprite(&sprite);
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.amount;
        image->color = {0.5f, 1, 1, 1};
        const std::vector<UiQuad> quads = Draw(ui.world, 480 * c.windowScale, 800 * c.windowScale);
        // Stops the test on a wrong count, since the loop below indexes both lists. The "empty"
        // case expects no quad at all, not one of zero width.
        ASSERT_EQ(quads.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < quads.size(); ++i) {
            EXPECT_EQ(Rounded(quads[i].rect), c.expected[i].rect) << c.what;
            EXPECT_EQ(Rounded(quads[i].uv), c.expected[i].uv) << c.what;
            EXPECT_EQ(quads[i].texture, TextureId{7}) << c.what;
            EXPECT_EQ(quads[i].color, image->color) << c.what;
        }
    }
}

// Two checks work together here. The total area must match the fill amount, and every quad must
// lie inside a box of just that area: half of 200 x 200 is 20000, the same as 100 x 200. Passing
// both means the right part of the square is covered.
TEST(UiDraw, RadialFillCoversTheSweptSector) {
    struct Case {
        int origin;
        bool clockwise;
        float amount;
        RenderRect within;  // every quad lies inside this part of the 200 x 200 square
    };
    // The square spans window pixels 140..340 x 300..500, centre (240, 400).
    const Case cases[] = {
        {0, true, 0.5f, {140, 300, 100, 200}},   // from the bottom, clockwise: the left half
        {0, false, 0.5f, {240, 300, 100, 200}},  // counter-clockwise: the right half
        {2, true, 0.25f, {240, 300, 100, 100}},  // from the top, clockwise: the top-right quarter
        {3, true, 0.25f, {140, 300, 100, 100}},  // from the left, clockwise: the top-left quarter
    };
    for (const Case& c : cases) {
        UiScene ui;
        auto* image = ui.Panel("Timer", nullptr, {0, 0}, {200, 200})->GetComponent<Image>();
        image->fillMethod = FillMethod::radial360;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->fillAmount = c.amount;
        const std::vector<UiQuad> quads = Draw(ui.world);
        ASSERT_FALSE(quads.empty());
        // The tolerance is 3% of the full square, or 1200 square pixels, leaving room for a sector
        // that is approximated by rectangles.
        EXPECT_NEAR(Area(quads), 200 * 200 * c.amount, 200 * 200 * 0.03f) << c.origin;
        for (const UiQuad& q : quads) {
            EXPECT_GE(q.rect.x, c.within.x - 1e-3f) << c.origin;
            EXPECT_LE(q.rect.Right(), c.within.Right() + 1e-3f) << c.origin;
            EXPECT_GE(q.rect.y, c.within.y - 1e-3f) << c.origin;
            EXPECT_LE(q.rect.Bottom(), c.within.Bottom() + 1e-3f) << c.origin;
        }
    }
}

// Every panel has its own width, so the list of widths shows both which widgets were drawn and in
// what order. A parent comes before its child, and the child before the parent's next sibling. An
// inactive object and a disabled image are both left out.
TEST(UiDraw, QuadsFollowHierarchyOrderAndSkipHiddenWidgets) {
    UiScene ui;
    Object* a = ui.Panel("A", nullptr, {0, 0}, {10, 10});
    ui.Panel("AChild", a, {0, 0}, {20, 20});
    ui.Panel("B", nullptr, {0, 0}, {30, 30});
    ui.Panel("Hidden", nullptr, {0, 0}, {40, 40})->SetActive(false);
    ui.Panel("Off", nullptr, {0, 0}, {50, 50})->GetComponent<Image>()->SetEnabled(false);
    std::vector<float> widths;
    for (const UiQuad& q : Draw(ui.world)) widths.push_back(q.rect.width);
    EXPECT_EQ(widths, (std::vector<float>{10, 20, 30}));
}

TEST(UiDraw, ATurnedWidgetDrawsItsRectangleTurnedAboutItsCentre) {
    struct Case {
        float degrees;
        Vec2 parentShift;  // the parent's own place: the child turns with it, about its own centre
    };
    // A 100 x 40 image, its centre at window pixel (240 + shift.x, 400 - shift.y).
    const Case cases[] = {{30, {0, 0}}, {90, {0, 0}}, {-135, {0, 0}}, {45, {60, -80}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        UiScene ui;
        Object* parent = ui.Panel("Parent", nullptr, c.parentShift, {0, 0});
        Object* bar = ui.Panel("Bar", parent, {0, 0}, {100, 40});
        bar->transform().SetLocalEulerAngles({0, 0, c.degrees});
        std::vector<UiQuad> quads;
        // The parent has zero size, so this keeps only the bar's quad whether or not the parent
        // yields one.
        for (const UiQuad& q : Draw(ui.world))
            if (q.rect.width > 0) quads.push_back(q);
        ASSERT_EQ(quads.size(), 1u);
        const UiQuad& q = quads[0];
        // Drawn at its own size, turned (not stretched over its bounds with the texture upright).
        EXPECT_NEAR(q.rect.width, 100, 0.01f);
        EXPECT_NEAR(q.rect.height, 40, 0.01f);
        EXPECT_NEAR(q.rotation, c.degrees, 0.01f);
        // The shift's y is subtracted because the UI counts upwards. The shift {60, -80} puts the
        // centre at (300, 480).
        const Vec2 centre{240 + c.parentShift.x, 400 - c.parentShift.y};
        // The unturned rectangle's right edge midpoint goes where the turn takes it (y down the screen).
        const std::array<Vec2, 4> corners = UiQuadCorners(q);
        // Corners 1 and 2 are the two ends of the rectangle's right edge, so their average is its
        // midpoint.
        const Vec2 rightMid{(corners[1].x + corners[2].x) / 2, (corners[1].y + corners[2].y) / 2};
        const float a = c.degrees * kDegToRad;
        // The midpoint lies half the width, 50 pixels, from the centre. At 90 degrees it lands at
        // (240, 350), straight above the centre, so positive angles turn counter-clockwise on
        // screen.
        EXPECT_NEAR(rightMid.x, centre.x + 50 * std::cos(a), 0.05f);
        EXPECT_NEAR(rightMid.y, centre.y - 50 * std::sin(a), 0.05f);
    }
    // Without a turn the quad is the plain rectangle.
    UiScene ui;
    ui.Panel("Still", nullptr, {0, 0}, {100, 40});
    const std::vector<UiQuad> still = Draw(ui.world);
    ASSERT_EQ(still.size(), 1u);
    EXPECT_EQ(still[0].rotation, 0);
    EXPECT_EQ(Rounded(still[0].rect), (RenderRect{190, 380, 100, 40}));
}

TEST(UiDraw, ScrollViewportClipsItsContent) {
    UiScene ui;
    Object* view = ui.Panel("View", nullptr, {0, 0}, {200, 200});  // window 140..340 x 300..500
    // Anchored and pivoted at the top centre of the view, so the content spans window y 300 to 900
    // and its middle is at 600. The children's offsets count from that middle: "Inside" covers y
    // 325 to 375, "Across" 475 to 525 over the viewport's lower edge at 500, and "Below" 825 to
    // 875, wholly outside, so it gets no quad.
    Object* content = ui.Widget("Content", view, {0.5f, 1}, {0.5f, 1}, {0, 0}, {200, 600}, {0.5f, 1});
    ui.Panel("Inside", content, {0, 250}, {100, 50});
    ui.Panel("Across", content, {0, 100}, {100, 50});
    ui.Panel("Below", content, {0, -250}, {100, 50});
    auto* scroll = view->AddComponent<ScrollView>();
    scroll->content = content->GetComponent<UiRect>();
    const std::vector<UiQuad> quads = Draw(ui.world);
    ASSERT_EQ(quads.size(), 3u);  // the viewport's own image, "Inside" and "Across"
    // The view's own image is not clipped by its viewport; an empty clip rectangle stands for no
    // clipping.
    EXPECT_TRUE(quads[0].clip.Empty());
    const RenderRect viewport{140, 300, 200, 200};
    EXPECT_EQ(Rounded(quads[1].clip), viewport);
    EXPECT_EQ(Rounded(quads[2].clip), viewport);
    // The quad keeps its full rectangle, reaching down to 525, and carries the viewport as its
    // clip instead of being shortened here.
    EXPECT_EQ(Rounded(quads[2].rect), (RenderRect{190, 475, 100, 50}));  // cut by the renderer
}

// Loads the font face once for the whole suite, since the tests only read it. The set is held by a
// raw static pointer, created before the first test and deleted after the last.
class UiLabelDraw : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        FontLoadResult face = FontFace::Load(SystemFonts::kDejaVuSans);
        ASSERT_TRUE(face) << face.error;
        fonts_ = new FontSet({face.face});
    }
    static void TearDownTestSuite() {
        delete fonts_;
        fonts_ = nullptr;
    }
    static FontSet* fonts_;
};
FontSet* UiLabelDraw::fonts_ = nullptr;

// A tag replaces the label's colour but is still multiplied by the tint. The label is red, yet "b"
// comes out pure lime, where multiplying the two would give black. The tint's alpha of 0.5 reaches
// all four letters, and "d" returns to red once the tags are closed.
TEST_F(UiLabelDraw, ColourTagsReachTheGlyphQuads) {
    UiScene ui;
    auto* label = ui.Widget("Text", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 60})->AddComponent<Label>();
    label->SetText("a<color=lime>b</color><color=orange>c</color>d");
    label->color = {1, 0, 0, 1};
    label->tint = {1, 1, 1, 0.5f};
    GlyphAtlas atlas(256);
    const std::vector<UiQuad> quads = Draw(ui.world, 480, 800, &atlas, fonts_);
    ASSERT_EQ(quads.size(), 4u);
    const Color expected[] = {{1, 0, 0, 0.5f}, {0, 1, 0, 0.5f}, {1, 165 / 255.0f, 0, 0.5f}, {1, 0, 0, 0.5f}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(quads[i].color.r, expected[i].r, 1e-3f) << i;
        EXPECT_NEAR(quads[i].color.g, expected[i].g, 1e-3f) << i;
        EXPECT_NEAR(quads[i].color.b, expected[i].b, 1e-3f) << i;
        EXPECT_NEAR(quads[i].color.a, expected[i].a, 1e-3f) << i;
        EXPECT_EQ(quads[i].texture, TextureId{100}) << i;
        // Centred in the rectangle (window 90..390 x 370..430).
        EXPECT_GT(quads[i].rect.x, 90);
        EXPECT_LT(quads[i].rect.Right(), 390);
        EXPECT_GT(quads[i].rect.y, 370);
        EXPECT_LT(quads[i].rect.Bottom(), 430);
    }
    label->richText = false;
    // Drawn literally, the string has 46 characters and no spaces, while parsed tags would leave
    // just 4 quads.
    EXPECT_GT(Draw(ui.world, 480, 800, &atlas, fonts_).size(), 10u);  // the tags are drawn as text
}

TEST_F(UiLabelDraw, LinesBreakAtNewlinesAndAtTheRectangleWidth) {
    struct Case {
        const char* text;
        float width;
        bool wrap;
        size_t lines;
    };
    const Case cases[] = {
        {"one two", 400, true, 1},
        {"one\ntwo", 400, true, 2},
        {"one two three", 80, true, 3},
        {"one two three", 80, false, 1},
    };
    for (const Case& c : cases) {
        UiScene ui;
        auto* label =
            ui.Widget("Text", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {c.width, 200})->AddComponent<Label>();
        label->SetText(c.text);
        label->wordWrap = c.wrap;
        label->alignment = TextAnchor::upperLeft;
        GlyphAtlas atlas(256);
        // Holds one entry per line found. A quad opens a new line only when its top is more than
        // 20 pixels below the last entry, so the differing heights of letters within a line do not
        // count. This relies on the quads arriving line by line from the top.
        std::vector<float> tops;
        for (const UiQuad& q : Draw(ui.world, 960, 1600, &atlas, fonts_))
            if (tops.empty() || q.rect.y > tops.back() + 20) tops.push_back(q.rect.y);
        EXPECT_EQ(tops.size(), c.lines) << c.text << " at " << c.width;
        // Upper-left: the first line starts at the rectangle's top-left corner (scale 2; the first
        // letter's top sits below the line's ascent by less than half the 48-pixel size).
        const float left = (240 - c.width / 2) * 2, top = (400 - 100) * 2;
        const std::vector<UiQuad> quads = Draw(ui.world, 960, 1600, &atlas, fonts_);
        ASSERT_FALSE(quads.empty());
        // At width 400 the left edge is (240 - 200) * 2 = 80, and at width 80 it is 400. The
        // tolerance allows for the small gap between the pen position and the letter's ink.
        EXPECT_NEAR(quads[0].rect.x, left, 8) << c.text;
        EXPECT_GE(quads[0].rect.y, top) << c.text;
        EXPECT_LE(quads[0].rect.y, top + 24) << c.text;
    }
}

}  // namespace
