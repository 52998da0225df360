#pragma once
// The look shared by the game's drawn sprites: colours from hex codes, the dark rim and soft drop
// shadow of the "sticker" icons, top-to-bottom gradients, glossy highlights, and the few stroke
// symbols (arrows, check marks, a question mark) that icons and buttons draw without any font.
#include <cstdint>

#include "game/assets/painter.h"
#include "game/assets/shape_2d.h"

namespace SpriteArt {

/// 0xRRGGBB as a colour, with the given alpha (0..1).
engine::Color Hex(uint32_t rgb, float alpha = 1.0f);
/// The colour with its red, green and blue scaled by `factor` (below 1 darkens, above 1 lightens
/// toward white) and its alpha kept.
engine::Color Shade(engine::Color c, float factor);

/// A gradient from `top` at the shape's top edge to `bottom` at its bottom edge.
Paint Vertical(const Shape2D& shape, engine::Color top, engine::Color bottom);

/// A soft shadow of the shape, moved down by `drop` pixels.
void Shadow(Painter& painter, const Shape2D& shape, float drop = 4.0f, float alpha = 0.35f);
/// The shape over a rim `rim` pixels wide of colour `rimColor`.
void Rimmed(Painter& painter, const Shape2D& shape, const Paint& fill, engine::Color rimColor, float rim = 4.0f);
/// Shadow, rim and fill in one: the standard icon part.
void Sticker(Painter& painter, const Shape2D& shape, const Paint& fill, engine::Color rimColor, float rim = 4.0f);
/// A white highlight over the upper part of the shape: the part of it inside the ellipse of centre
/// `centre` and half-axes `radii`.
void Gloss(Painter& painter, const Shape2D& shape, engine::Vec2 centre, engine::Vec2 radii, float alpha = 0.35f);

/// A solid triangle arrow head with its tip at `tip`, pointing along `direction` (any length).
Shape2D ArrowHead(engine::Vec2 tip, engine::Vec2 direction, float length, float halfWidth);
/// A thick arrow from `from` to `tip`: shaft of `width` and a head twice as wide.
Shape2D Arrow(engine::Vec2 from, engine::Vec2 tip, float width);
/// A check mark filling the box from `min` to `max`.
Shape2D CheckMark(engine::Vec2 min, engine::Vec2 max, float width);
/// A question mark whose curl has centre `centre` and radius `radius`.
Shape2D QuestionMark(engine::Vec2 centre, float radius, float width);
/// A person's bust: head and shoulders, the head of radius `head` centred at `centre`.
Shape2D Person(engine::Vec2 centre, float head);

}  // namespace SpriteArt
