/*
 * Builds the common look of the sprites from signed distance shapes and a painter. The colour
 * helpers and the vertical gradient supply paints, the layering helpers draw shadow, rim, fill and
 * highlight from back to front, and the symbol helpers return shapes without painting them. No
 * state is kept between calls, but the order of painting matters, since each layer covers the ones
 * before it.
 */
#include "game/assets/sprite_art.h"

#include <algorithm>
#include <cmath>

using engine::Color;
using engine::Vec2;

namespace SpriteArt {

// Each byte is divided by 255, so 0xffc35a gives red 1, green 195/255 = 0.765 and blue 90/255 =
// 0.353.
Color Hex(uint32_t rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

Color Shade(Color c, float factor) {
    if (factor <= 1.0f) return {c.r * factor, c.g * factor, c.b * factor, c.a};
    // The part above 1 is the share of the way to white: at factor 1.35 a channel of 0.4 becomes
    // 0.4 + 0.6 * 0.35 = 0.61. From 2 upward the result is white.
    const float t = std::min(factor - 1.0f, 1.0f);
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

Paint Vertical(const Shape2D& shape, Color top, Color bottom) {
    const float x = (shape.bounds.x0 + shape.bounds.x1) * 0.5f;
    return Paint::Linear({x, shape.bounds.y0}, top, {x, shape.bounds.y1}, bottom);
}

void Shadow(Painter& painter, const Shape2D& shape, float drop, float alpha) {
    painter.FillSoft(Shapes::Move(shape, {0, drop}), Paint::Solid({0, 0, 0, alpha}), 6.0f);
}

void Rimmed(Painter& painter, const Shape2D& shape, const Paint& fill, Color rimColor, float rim) {
    // The grown shape is painted whole and the fill then covers its middle, leaving just the outer
    // band visible. A rim of 0 or less is skipped.
    if (rim > 0) painter.Fill(Shapes::Grow(shape, rim), rimColor);
    painter.Fill(shape, fill);
}

void Sticker(Painter& painter, const Shape2D& shape, const Paint& fill, Color rimColor, float rim) {
    // The shadow is cast by the shape including its rim; otherwise the rim would hide part of it.
    Shadow(painter, Shapes::Grow(shape, rim));
    Rimmed(painter, shape, fill, rimColor, rim);
}

void Gloss(Painter& painter, const Shape2D& shape, Vec2 centre, Vec2 radii, float alpha) {
    // Shrinking by 2 pixels keeps the highlight off the shape's edge.
    const Shape2D part = Shapes::Intersect(Shapes::Grow(shape, -2.0f), Shapes::Ellipse(centre, radii));
    painter.Fill(part, Paint::Linear({centre.x, centre.y - radii.y}, {1, 1, 1, alpha}, {centre.x, centre.y + radii.y},
                                     {1, 1, 1, alpha * 0.15f}));
}

Shape2D ArrowHead(Vec2 tip, Vec2 direction, float length, float halfWidth) {
    const float len = direction.Length();
    // A zero direction cannot be normalised, so the head points straight up instead.
    const Vec2 d = len > 0 ? direction * (1.0f / len) : Vec2{0, -1};
    const Vec2 side{-d.y, d.x};
    const Vec2 base = tip - d * length;
    return Shapes::Polygon({tip, base + side * halfWidth, base - side * halfWidth});
}

Shape2D Arrow(Vec2 from, Vec2 tip, float width) {
    const Vec2 dir = tip - from;
    const float len = dir.Length();
    const Vec2 d = len > 0 ? dir * (1.0f / len) : Vec2{0, -1};
    const float headLength = width * 1.8f;
    // The shaft stops short of the tip so that its round cap stays hidden in the head. At width 10
    // the head is 18 long and the shaft's line ends 16.2 before the tip.
    const Vec2 shaftEnd = tip - d * (headLength * 0.9f);
    return Shapes::Union(Shapes::Segment(from, shaftEnd, width), ArrowHead(tip, d, headLength, width * 1.25f));
}

Shape2D CheckMark(Vec2 min, Vec2 max, float width) {
    const Vec2 size = max - min;
    // These points lie on the stroke's centre line, so the round caps reach up to half of `width`
    // past it.
    return Shapes::Polyline({min + Vec2{size.x * 0.0f, size.y * 0.55f}, min + Vec2{size.x * 0.38f, size.y * 0.95f},
                             min + Vec2{size.x * 1.0f, size.y * 0.05f}},
                            width);
}

Shape2D QuestionMark(Vec2 centre, float radius, float width) {
    // The curl runs from the left, over the top, round to the lower right; then the stem and the dot.
    const float endAngle = 40.0f * engine::kDegToRad;
    // The arc ends at 400 degrees, the same direction as 40, because its end must exceed its
    // start. Starting the stem at this point joins it to the curl without a gap.
    const Vec2 curlEnd = centre + Vec2{std::cos(endAngle), std::sin(endAngle)} * radius;
    const Vec2 stemTop = centre + Vec2{0, radius * 1.35f};
    const Vec2 stemBottom = centre + Vec2{0, radius * 1.7f};
    const Vec2 dot = centre + Vec2{0, radius * 2.55f};
    return Shapes::Union({Shapes::Arc(centre, radius, 170.0f, 400.0f, width), Shapes::Polyline({curlEnd, stemTop, stemBottom}, width),
                          Shapes::Circle(dot, width * 0.65f)});
}

Shape2D Person(Vec2 centre, float head) {
    const Vec2 chest = centre + Vec2{0, head * 2.9f};
    const Shape2D shoulders =
        Shapes::Intersect(Shapes::Ellipse(chest, {head * 2.1f, head * 1.9f}),
                          Shapes::Rect({chest.x - head * 3, chest.y - head * 2}, {chest.x + head * 3, chest.y + head * 0.6f}));
    // The shoulder ellipse tops out at 2.9 - 1.9 = 1 head radius below the centre, just touching
    // the head. Shrinking it by 0.05 opens a thin gap between the two.
    return Shapes::Union(Shapes::Circle(centre, head), Shapes::Grow(shoulders, -head * 0.05f));
}

}  // namespace SpriteArt
