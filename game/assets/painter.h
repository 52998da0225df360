#pragma once
// A small 2D painter for the game's sprites: fills shapes (shape_2d.h) with flat colours or gradients
// into an RGBA image, anti-aliased, composited "over" what is already there.
//
// A pixel's coverage is taken from the shape's signed distance at the pixel's centre: fully covered
// half a pixel inside the edge, empty half a pixel outside, linear between. That is exact for
// straight edges and close for curves, and makes a filled circle of radius r cover pi r^2 pixels.
//
// The painter keeps colours unpremultiplied, as the UI renderer blends them, and ToPixels bleeds
// the colour of painted pixels into the fully transparent ones around them, so that filtering at a
// sprite's edge does not darken it.
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_types.h"
#include "game/assets/shape_2d.h"

/// What a fill paints with: one colour or a gradient, in the painter's (transformed) coordinates.
struct Paint {
    enum class Kind { solid, linear, radial };
    Kind kind = Kind::solid;
    engine::Color from{1, 1, 1, 1};
    engine::Color to{1, 1, 1, 1};
    /// Linear: from `a` (colour `from`) to `b` (colour `to`), constant across; clamped beyond.
    /// Radial: centre `a` (colour `from`) to the circle of `radius` (colour `to`).
    engine::Vec2 a, b;
    float radius = 1;

    static Paint Solid(engine::Color c) { return {Kind::solid, c, c, {}, {}, 1}; }
    static Paint Linear(engine::Vec2 a, engine::Color from, engine::Vec2 b, engine::Color to) {
        return {Kind::linear, from, to, a, b, 1};
    }
    static Paint Radial(engine::Vec2 centre, float radius, engine::Color inner, engine::Color outer) {
        return {Kind::radial, inner, outer, centre, {}, radius};
    }
    engine::Color At(engine::Vec2 p) const;
};

class Painter {
public:
    /// A transparent image; sizes below 1 are a caller's mistake (asserts, and paints nothing).
    Painter(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    /// Shapes and paints given after this are placed so that their point `from` lands on the point
    /// `to` of the current placement, scaled by `scale` (> 0) and turned by `degrees` (clockwise on
    /// screen) about it: a drawing made for one frame can be drawn smaller, turned, or several times
    /// into another. Placements nest; each Push needs its Pop.
    void PushPlacement(engine::Vec2 from, engine::Vec2 to, float scale, float degrees = 0);
    void PopPlacement();

    void Fill(const Shape2D& shape, const Paint& paint) { FillSoft(shape, paint, 1.0f); }
    void Fill(const Shape2D& shape, engine::Color color) { Fill(shape, Paint::Solid(color)); }
    /// Like Fill with the edge spread over `softness` pixels (>= 1): soft shadows and glows.
    void FillSoft(const Shape2D& shape, const Paint& paint, float softness);
    /// Paints a band `width` wide (in the placed units, like the shape) centred on the shape's edge.
    void Stroke(const Shape2D& shape, float width, const Paint& paint) { Fill(Shapes::Outline(shape, width), paint); }
    /// Every pixel becomes `color` (no compositing).
    void Clear(engine::Color color);

    /// The pixel at (x, y), unpremultiplied; precondition: inside the image.
    engine::Color PixelAt(int x, int y) const;
    /// Sum of the alpha of every pixel: the painted area in pixels.
    double CoveredArea() const;

    /// The image as 8-bit RGBA, rows from the top.
    engine::Pixels ToPixels() const;

private:
    void Blend(int x, int y, engine::Color c, float coverage);

    int width_, height_;
    std::vector<engine::Color> pixels_;
    /// Image point = offset + (xx xy; yx yy) * local point; the matrix is a turn times `scale`.
    struct Placement {
        engine::Vec2 offset{0, 0};
        float xx = 1, xy = 0, yx = 0, yy = 1;
        float scale = 1;
        engine::Vec2 ToImage(engine::Vec2 q) const { return {offset.x + xx * q.x + xy * q.y, offset.y + yx * q.x + yy * q.y}; }
        engine::Vec2 ToLocal(engine::Vec2 p) const;
    };
    Placement placement_;
    std::vector<Placement> saved_;
};
