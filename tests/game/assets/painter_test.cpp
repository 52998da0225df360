/*
 * Checks the software painter and its shapes by measuring what they leave on a canvas. Most shape
 * checks compare the covered area with a value from geometry, while single pixels serve to check
 * position, blending, gradients and soft edges. A Painter is filled with shapes, optionally under
 * a stack of placements, then read through CoveredArea or PixelAt, or exported by ToPixels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/assets/painter.h"
#include "game/assets/shape_2d.h"

using engine::Color;
using engine::Vec2;

namespace {

constexpr float kPi = engine::kPi;

// Fills the shape once in opaque white on an empty square canvas, so the covered area is the
// shape's own, in pixels. The shape must fit within the canvas, as parts outside it are not
// counted.
double AreaOf(const Shape2D& shape, int size = 128) {
    Painter painter(size, size);
    painter.Fill(shape, Color{1, 1, 1, 1});
    return painter.CoveredArea();
}

TEST(Painter, CircleCoversItsAreaAtAnySizeAndPosition) {
    for (float radius : {2.5f, 7.3f, 20.0f, 50.8f}) {
        for (Vec2 centre : {Vec2{64, 64}, Vec2{60.37f, 63.81f}}) {
            const double expected = kPi * radius * radius;
            // The tolerance is 1% plus half a pixel. The fixed part matters for small circles:
            // radius 2.5 has an area of 19.6, where 1% alone would allow just 0.2.
            EXPECT_NEAR(AreaOf(Shapes::Circle(centre, radius)), expected, 0.01 * expected + 0.5)
                << "radius " << radius << " at " << centre.x << ", " << centre.y;
        }
    }
    Painter painter(64, 64);
    painter.Fill(Shapes::Circle({32, 32}, 10.3f), Color{1, 0, 0, 1});
    EXPECT_FLOAT_EQ(painter.PixelAt(32, 32).a, 1.0f);
    EXPECT_FLOAT_EQ(painter.PixelAt(32, 32).r, 1.0f);
    EXPECT_FLOAT_EQ(painter.PixelAt(32, 43).a, 0.0f);
    // The edge is anti-aliased: some pixel on it is partly covered.
    bool partial = false;
    // The circle crosses this row near x = 21.7 and x = 42.3, so pixels 21 and 42 should each be
    // about a third covered.
    for (int x = 0; x < 64; ++x) {
        const float a = painter.PixelAt(x, 32).a;
        partial = partial || (a > 0.05f && a < 0.95f);
    }
    EXPECT_TRUE(partial);
}

TEST(Painter, ShapesCoverTheirAreas) {
    struct Case {
        const char* name;
        Shape2D shape;
        double area;
    };
    // Areas are worked out by hand. Rounding a corner pair by pair costs (4 - pi) r² in all, 144
    // times that factor for radius 12. A ring of radius 30 and width 10 lies between 25 and 35.
    // Round caps add one full circle of half the width, 25 pi for width 10. Two 50 by 50 squares
    // sharing 20 by 20 make 2500 + 2500 - 400 = 4600.
    const Case cases[] = {
        {"rectangle", Shapes::Rect({10.5f, 10.5f}, {40.5f, 30.5f}), 600},
        {"rounded rectangle", Shapes::RoundedRect({10, 10}, {90, 60}, 12), 80 * 50 - (4 - kPi) * 144},
        {"triangle", Shapes::Polygon({{10, 100}, {110, 100}, {60, 20}}), 0.5 * 100 * 80},
        {"concave polygon", Shapes::Polygon({{10, 10}, {60, 10}, {60, 30}, {30, 30}, {30, 60}, {10, 60}}), 1600},
        {"ring", Shapes::Ring({64, 64}, 30, 10), kPi * (35.0 * 35 - 25.0 * 25)},
        {"segment with round caps", Shapes::Segment({20, 64}, {100, 64}, 10), 80 * 10 + kPi * 25},
        {"half-ring arc", Shapes::Arc({64, 64}, 30, 180, 360, 8), kPi * 30 * 8 + kPi * 16},
        {"circle minus circle", Shapes::Subtract(Shapes::Circle({64, 64}, 40), Shapes::Circle({64, 64}, 20)), kPi * 1200},
        {"overlap of two squares", Shapes::Intersect(Shapes::Rect({10, 10}, {60, 60}), Shapes::Rect({40, 40}, {90, 90})), 400},
        {"union of two squares", Shapes::Union(Shapes::Rect({10, 10}, {60, 60}), Shapes::Rect({40, 40}, {90, 90})), 4600},
        {"turned square", Shapes::Rotate(Shapes::Rect({44, 44}, {84, 84}), {64, 64}, 30), 1600},
        {"scaled circle", Shapes::Scale(Shapes::Circle({40, 40}, 10), {40, 40}, 3), kPi * 900},
        {"grown rectangle", Shapes::Grow(Shapes::Rect({30, 30}, {70, 70}), 5), 50 * 50 - (4 - kPi) * 25},
    };
    for (const Case& c : cases) EXPECT_NEAR(AreaOf(c.shape), c.area, 0.012 * c.area + 1.0) << c.name;
}

TEST(Painter, PolygonOfAnyWindingFillsTheSame) {
    const std::vector<Vec2> clockwise{{20, 20}, {100, 30}, {80, 100}, {30, 90}};
    const std::vector<Vec2> counter(clockwise.rbegin(), clockwise.rend());
    EXPECT_NEAR(AreaOf(Shapes::Polygon(clockwise)), AreaOf(Shapes::Polygon(counter)), 1e-3);
    // Two points enclose nothing, so the polygon must paint no pixel at all, not even a thin line.
    EXPECT_EQ(AreaOf(Shapes::Polygon({{1, 1}, {5, 5}})), 0.0);
}

TEST(Painter, CompositesOverAndPaintsGradients) {
    Painter painter(32, 8);
    painter.Fill(Shapes::Rect({0, 0}, {32, 8}), Paint::Linear({0, 4}, Color{1, 0, 0, 1}, {32, 4}, Color{0, 0, 1, 1}));
    const Color left = painter.PixelAt(0, 4), right = painter.PixelAt(31, 4), middle = painter.PixelAt(16, 4);
    EXPECT_GT(left.r, 0.95f);
    EXPECT_GT(right.b, 0.95f);
    // Pixels are sampled at their centres: x = 16 lies at 16.5 of 32, or 0.516 along, which gives
    // red 0.484 and blue 0.516.
    EXPECT_NEAR(middle.r, 0.5f, 0.03f);
    EXPECT_NEAR(middle.b, 0.5f, 0.03f);

    // Half-transparent green over the gradient's red end; over nothing it keeps its own colour.
    painter.Fill(Shapes::Rect({0, 0}, {4, 4}), Color{0, 1, 0, 0.5f});
    const Color mixed = painter.PixelAt(1, 1);
    // Pixel 1 has a gradient red of about 0.953, and half of it shows through the green: 0.477.
    // Alpha stays 1 because the layer beneath is opaque.
    EXPECT_NEAR(mixed.r, 0.5f, 0.03f);
    EXPECT_NEAR(mixed.g, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(mixed.a, 1.0f);
    Painter empty(4, 4);
    empty.Fill(Shapes::Rect({0, 0}, {4, 4}), Color{0, 1, 0, 0.5f});
    // Colour is read back without alpha multiplied in: green stays 1 and the transparency shows in
    // alpha alone.
    EXPECT_FLOAT_EQ(empty.PixelAt(2, 2).g, 1.0f);
    EXPECT_FLOAT_EQ(empty.PixelAt(2, 2).a, 0.5f);

    Painter radial(41, 41);
    radial.Fill(Shapes::Rect({0, 0}, {41, 41}), Paint::Radial({20.5f, 20.5f}, 20, Color{1, 1, 1, 1}, Color{0, 0, 0, 1}));
    EXPECT_GT(radial.PixelAt(20, 20).r, 0.95f);
    // The centre of this pixel is (0.5, 20.5), exactly 20 from the middle, where the gradient
    // reaches its outer colour.
    EXPECT_LT(radial.PixelAt(0, 20).r, 0.05f);
}

TEST(Painter, PlacementsScaleTurnAndNest) {
    Painter painter(128, 128);
    // The first point is in the shape's coordinates and the second is where it lands: (0, 0) goes
    // to (64, 64) at double size, so radius 10 becomes 20. Pixel 82 is 18.5 from the centre and
    // inside, pixel 86 is 22.5 away and outside.
    painter.PushPlacement({0, 0}, {64, 64}, 2.0f);
    painter.Fill(Shapes::Circle({0, 0}, 10), Color{1, 1, 1, 1});
    painter.PopPlacement();
    EXPECT_NEAR(painter.CoveredArea(), kPi * 400, 0.01 * kPi * 400);
    EXPECT_FLOAT_EQ(painter.PixelAt(64, 82).a, 1.0f);
    EXPECT_FLOAT_EQ(painter.PixelAt(64, 86).a, 0.0f);

    // A tall bar turned a quarter turn lies flat; a nested half-size placement halves it again.
    Painter turned(128, 128);
    turned.PushPlacement({64, 64}, {64, 64}, 1.0f, 90);
    turned.PushPlacement({64, 64}, {64, 64}, 0.5f);
    turned.Fill(Shapes::Rect({60, 24}, {68, 104}), Color{1, 1, 1, 1});
    turned.PopPlacement();
    turned.PopPlacement();
    // The 8 by 80 bar ends up 40 wide and 4 high, an area of 160, reaching from x = 44 to x = 84.
    EXPECT_NEAR(turned.CoveredArea(), 8 * 80 / 4.0, 2.0);
    EXPECT_FLOAT_EQ(turned.PixelAt(44, 64).a, 1.0f);
    EXPECT_FLOAT_EQ(turned.PixelAt(64, 44).a, 0.0f);
}

TEST(Painter, PixelsKeepAlphaAndCarryEdgeColourIntoTransparentNeighbours) {
    Painter painter(16, 16);
    painter.Fill(Shapes::Rect({4, 4}, {12, 12}), Color{0.2f, 0.6f, 1.0f, 1.0f});
    const engine::Pixels pixels = painter.ToPixels();
    ASSERT_EQ(pixels.width, 16);
    ASSERT_EQ(pixels.rgba.size(), 16u * 16u * 4u);
    // The square covers pixels 4 to 11 in both directions. Pixel 3 is transparent but takes its
    // neighbour's colour, green being 0.6 * 255 = 153; otherwise smooth scaling would mix black
    // into the sprite's edge. Pixel (0, 0) is too far off and stays zero.
    const uint8_t* inside = pixels.At(8, 8);
    EXPECT_EQ(inside[3], 255);
    EXPECT_EQ(inside[2], 255);
    const uint8_t* beside = pixels.At(3, 8);
    EXPECT_EQ(beside[3], 0);
    EXPECT_EQ(beside[2], 255);
    EXPECT_EQ(beside[1], 153);
    const uint8_t* far = pixels.At(0, 0);
    EXPECT_EQ(far[3], 0);
    EXPECT_EQ(far[2], 0);
}

}  // namespace
