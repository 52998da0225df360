/*
 * Rasterises distance-field shapes into a buffer of float colours and converts it to bytes at the
 * end. A fill runs through FillSoft, which finds the pixels the placed shape can touch and samples
 * its distance and paint there, and then Blend, which composites one pixel. PushPlacement and
 * PopPlacement change the transform that later fills read; pixels already painted stay as they
 * are. ToPixels builds a separate image, so painting may go on after it.
 */
#include "game/assets/painter.h"

#include <algorithm>
#include <cassert>
#include <cmath>

using engine::Color;
using engine::Vec2;

Color Paint::At(Vec2 p) const {
    switch (kind) {
        case Kind::solid:
            return from;
        case Kind::linear: {
            const Vec2 ab = b - a, ap = p - a;
            const float len2 = ab.x * ab.x + ab.y * ab.y;
            // Projects p onto the line a-b: with a {0, 0}, b {0, 100} and p {30, 25}, t is 2500 /
            // 10000 = 0.25. When a and b coincide there is no direction, and the paint is plain
            // `from`.
            const float t = len2 > 0 ? (ap.x * ab.x + ap.y * ab.y) / len2 : 0.0f;
            return engine::Lerp(from, to, engine::Clamp01(t));
        }
        case Kind::radial: {
            const float t = radius > 0 ? (p - a).Length() / radius : 1.0f;
            return engine::Lerp(from, to, engine::Clamp01(t));
        }
    }
    return from;
}

// Negative sizes become 0 before the multiplication, since as size_t they would turn into a huge
// allocation. The image is then empty and the pixel loops do nothing.
Painter::Painter(int width, int height) : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    assert(width > 0 && height > 0 && "a painter needs a positive size");
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color{0, 0, 0, 0});
}

engine::Vec2 Painter::Placement::ToLocal(Vec2 p) const {
    // For a turn times a scale this is the scale squared, so it stays above zero as long as
    // PushPlacement admits only positive scales. At scale 0.5 it is 0.25, and an offset of 10
    // image pixels maps back to 0.5 * 10 / 0.25 = 20 local units.
    const float det = xx * yy - xy * yx;
    const Vec2 d = p - offset;
    return {(yy * d.x - xy * d.y) / det, (-yx * d.x + xx * d.y) / det};
}

void Painter::PushPlacement(Vec2 from, Vec2 to, float scale, float degrees) {
    assert(scale > 0 && "a painter's scale must be positive");
    if (scale <= 0) scale = 1;
    // Saved before anything changes: `outer` refers to this copy, because the old values are still
    // read while placement_ is being overwritten.
    saved_.push_back(placement_);
    const float c = std::cos(degrees * engine::kDegToRad) * scale;
    const float s = std::sin(degrees * engine::kDegToRad) * scale;
    // Local point q goes to `to` + R (q - from) in the current frame, then through the current placement.
    const Placement& outer = saved_.back();
    Placement inner;
    inner.xx = c;
    inner.xy = -s;
    inner.yx = s;
    inner.yy = c;
    // Chosen so that `from` lands on `to`. With from {64, 64}, to {42, 80}, scale 0.52 and no
    // turn, the offset is {8.72, 46.72}, and 8.72 + 0.52 * 64 gives 42 again.
    inner.offset = to - Vec2{c * from.x - s * from.y, s * from.x + c * from.y};
    placement_.offset = outer.ToImage(inner.offset);
    placement_.xx = outer.xx * inner.xx + outer.xy * inner.yx;
    placement_.xy = outer.xx * inner.xy + outer.xy * inner.yy;
    placement_.yx = outer.yx * inner.xx + outer.yy * inner.yx;
    placement_.yy = outer.yx * inner.xy + outer.yy * inner.yy;
    placement_.scale = outer.scale * scale;
}

void Painter::PopPlacement() {
    assert(!saved_.empty() && "PopPlacement without PushPlacement");
    if (saved_.empty()) return;
    placement_ = saved_.back();
    saved_.pop_back();
}

void Painter::FillSoft(const Shape2D& shape, const Paint& paint, float softness) {
    if (!shape.distance || shape.bounds.Empty()) return;
    const float soft = std::max(softness, 1.0f);
    // The shape's box in the image: the box of its four placed corners, widened by one soft edge.
    const Bounds2D& b = shape.bounds;
    float bx0 = 1e9f, by0 = 1e9f, bx1 = -1e9f, by1 = -1e9f;
    for (Vec2 corner : {Vec2{b.x0, b.y0}, Vec2{b.x1, b.y0}, Vec2{b.x0, b.y1}, Vec2{b.x1, b.y1}}) {
        const Vec2 p = placement_.ToImage(corner);
        bx0 = std::min(bx0, p.x);
        by0 = std::min(by0, p.y);
        bx1 = std::max(bx1, p.x);
        by1 = std::max(by1, p.y);
    }
    const float reach = soft + 1.0f;
    // Clamping to the image keeps Blend's unchecked index in range; a shape wholly outside leaves
    // an empty loop.
    const int x0 = std::max(0, static_cast<int>(std::floor(bx0 - reach)));
    const int y0 = std::max(0, static_cast<int>(std::floor(by0 - reach)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(bx1 + reach)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(by1 + reach)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Vec2 local = placement_.ToLocal({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            // The shape answers in local units, and the scale turns them into pixels: at 0.5, a
            // distance of 4 is 2 pixels. That keeps the edge equally sharp at every scale.
            const float d = shape.distance(local) * placement_.scale;
            // With soft 10, d = -2.5 gives 0.75, which the easing below raises to about 0.84; from
            // d = 5 outward it is 0.
            float coverage = engine::Clamp01(0.5f - d / soft);
            // A wide edge eases in and out; the one-pixel edge stays linear so that areas come out exact.
            if (soft > 1.0f) coverage = coverage * coverage * (3.0f - 2.0f * coverage);
            // The paint is sampled at the local point too, so a gradient moves, turns and shrinks
            // with its shape.
            if (coverage > 0) Blend(x, y, paint.At(local), coverage);
        }
    }
}

void Painter::Blend(int x, int y, Color c, float coverage) {
    Color& dst = pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
    const float sa = engine::Clamp01(c.a * coverage);
    // Also guards the divisions below: past this line outA is at least sa, so above zero.
    if (sa <= 0) return;
    const float da = dst.a * (1.0f - sa);
    const float outA = sa + da;
    // Weights are divided by the new alpha because colours are unpremultiplied. Half-covering
    // white over opaque black gives 0.5 at alpha 1; over a transparent pixel it stays full white
    // at alpha 0.5.
    dst.r = (c.r * sa + dst.r * da) / outA;
    dst.g = (c.g * sa + dst.g * da) / outA;
    dst.b = (c.b * sa + dst.b * da) / outA;
    dst.a = outA;
}

void Painter::Clear(Color color) { std::fill(pixels_.begin(), pixels_.end(), color); }

Color Painter::PixelAt(int x, int y) const {
    assert(x >= 0 && y >= 0 && x < width_ && y < height_);
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

double Painter::CoveredArea() const {
    double sum = 0;
    for (const Color& c : pixels_) sum += c.a;
    return sum;
}

namespace {
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(engine::Clamp01(v) * 255.0f)); }
}  // namespace

engine::Pixels Painter::ToPixels() const {
    engine::Pixels out;
    out.width = width_;
    out.height = height_;
    out.rgba.resize(pixels_.size() * 4);
    for (size_t i = 0; i < pixels_.size(); ++i) {
        out.rgba[i * 4 + 0] = ToByte(pixels_[i].r);
        out.rgba[i * 4 + 1] = ToByte(pixels_[i].g);
        out.rgba[i * 4 + 2] = ToByte(pixels_[i].b);
        out.rgba[i * 4 + 3] = ToByte(pixels_[i].a);
    }
    // Transparent pixels next to painted ones take their neighbours' average colour (alpha stays 0),
    // so a filtered edge blends toward the sprite's own colour rather than toward black.
    std::vector<uint8_t> source = out.rgba;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            uint8_t* p = out.rgba.data() + (static_cast<size_t>(y) * width_ + x) * 4;
            // Tests the rounded byte, so a pixel fainter than half a step of 255 counts as
            // transparent and may lose its own colour.
            if (p[3] != 0) continue;
            int sum[3] = {0, 0, 0}, count = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                    const uint8_t* n = source.data() + (static_cast<size_t>(ny) * width_ + nx) * 4;
                    if (n[3] == 0) continue;
                    for (int k = 0; k < 3; ++k) sum[k] += n[k];
                    ++count;
                }
            }
            // The bleed is one pixel deep: filled pixels keep alpha 0 and so never act as a
            // source. Those with no painted neighbour keep the colour they had.
            if (count == 0) continue;
            for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(sum[k] / count);
        }
    }
    return out;
}
