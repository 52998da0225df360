// Flag-like icons for the language list: each language's familiar colours in simple stripes,
// discs and stars on a rounded card.
#include <functional>

#include "game/assets/asset_names.h"
#include "game/assets/sprite_art.h"
#include "game/assets/sprite_recipes.h"

using engine::Color;
using engine::Vec2;
using namespace SpriteArt;

namespace {

// The drawing code below repeats 96 and 64 as literals, so a change here needs the same change
// there.
constexpr int kWidth = 96, kHeight = 64;

/// The card every flag is painted on.
Shape2D Card() { return Shapes::RoundedRect({2, 2}, {94, 62}, 8); }

/// Paints `shape`, cut to the card.
void Part(Painter& p, const Shape2D& shape, Color color) { p.Fill(Shapes::Intersect(shape, Card()), color); }

// Stacks full-width bands from y 0, each share a fraction of the height. Shares need to add up to
// 1 to fill the card: 0.25, 0.5 and 0.25 give 0 to 16, 16 to 48 and 48 to 64.
void Horizontal(Painter& p, std::initializer_list<std::pair<float, Color>> bands) {
    float y = 0;
    for (auto [share, color] : bands) {
        Part(p, Shapes::Rect({0, y}, {96, y + share * 64}), color);
        y += share * 64;
    }
}

// The same walk along x, with shares of the width.
void VerticalBands(Painter& p, std::initializer_list<std::pair<float, Color>> bands) {
    float x = 0;
    for (auto [share, color] : bands) {
        Part(p, Shapes::Rect({x, 0}, {x + share * 96, 64}), color);
        x += share * 96;
    }
}

// The second radius is tied to the first, so stars of any size keep their proportions: 11 goes
// with 4.4.
Shape2D Star(Vec2 centre, float radius, float rotation = -90) {
    return Shapes::Polygon(Shapes::StarPoints(centre, radius, radius * 0.4f, 5, rotation));
}

void DrawEN(Painter& p) {
    Part(p, Shapes::Rect({0, 0}, {96, 64}), Hex(0x1f3f99));
    Part(p, Shapes::Union(Shapes::Segment({0, 0}, {96, 64}, 13), Shapes::Segment({96, 0}, {0, 64}, 13)), Hex(0xffffff));
    Part(p, Shapes::Union(Shapes::Segment({0, 0}, {96, 64}, 4.5f), Shapes::Segment({96, 0}, {0, 64}, 4.5f)), Hex(0xd0202e));
    Part(p, Shapes::Union(Shapes::Rect({39, 0}, {57, 64}), Shapes::Rect({0, 23}, {96, 41})), Hex(0xffffff));
    // Later fills cover earlier ones, so the white must come first. Red 43 to 53 over white 39 to
    // 57 leaves a white edge of 4 on each side.
    Part(p, Shapes::Union(Shapes::Rect({43, 0}, {53, 64}), Shapes::Rect({0, 27}, {96, 37})), Hex(0xd0202e));
}

void DrawSA(Painter& p) {
    Part(p, Shapes::Rect({0, 0}, {96, 64}), Hex(0x006c35));
    std::vector<Vec2> wave;
    // Eleven points from x 20 to 76, alternating between y 30 and 20; even indexes take 30, so
    // both ends do.
    for (int i = 0; i <= 10; ++i) wave.push_back({20.0f + 5.6f * static_cast<float>(i), i % 2 == 0 ? 30.0f : 20.0f});
    p.Fill(Shapes::Polyline(wave, 3.5f), Hex(0xffffff));
    p.Fill(Shapes::Union(Shapes::Segment({22, 44}, {72, 44}, 4), Shapes::Segment({68, 39}, {68, 49}, 3.5f)), Hex(0xffffff));
}

void DrawKR(Painter& p) {
    Part(p, Shapes::Rect({0, 0}, {96, 64}), Hex(0xffffff));
    const Vec2 c{48, 32};
    const Shape2D disc = Shapes::Circle(c, 15);
    p.Fill(Shapes::Intersect(disc, Shapes::Rect({0, 0}, {96, 32})), Hex(0xcd2e3a));
    p.Fill(Shapes::Intersect(disc, Shapes::Rect({0, 32}, {96, 64})), Hex(0x0047a0));
    // Each small circle has half the disc's radius and is centred 7.5 from the middle, so the two
    // span 33 to 48 and 48 to 63 and touch at the centre. Painted after the halves, they bend the
    // straight border into an S.
    p.Fill(Shapes::Circle({40.5f, 32}, 7.5f), Hex(0xcd2e3a));
    p.Fill(Shapes::Circle({55.5f, 32}, 7.5f), Hex(0x0047a0));
    // Three short bars in each corner, turned toward the disc.
    for (auto [centre, angle] : {std::pair{Vec2{18, 14}, 34.0f}, std::pair{Vec2{78, 14}, -34.0f}, std::pair{Vec2{18, 50}, -34.0f},
                                 std::pair{Vec2{78, 50}, 34.0f}}) {
        // Bars 2.4 thick at steps of 4 leave gaps of 1.6.
        for (int i = -1; i <= 1; ++i) {
            const Shape2D bar = Shapes::Rect({centre.x - 8, centre.y + 4.0f * static_cast<float>(i) - 1.2f},
                                             {centre.x + 8, centre.y + 4.0f * static_cast<float>(i) + 1.2f});
            // All three turn about the corner's shared centre, not their own, so they stay a
            // parallel stack.
            p.Fill(Shapes::Rotate(bar, centre, angle + 90), Hex(0x111111));
        }
    }
}

void DrawCN(Painter& p) {
    Part(p, Shapes::Rect({0, 0}, {96, 64}), Hex(0xde2910));
    const Color gold = Hex(0xffde00);
    p.Fill(Star({20, 20}, 11), gold);
    for (Vec2 c : {Vec2{36, 9}, Vec2{42, 16}, Vec2{42, 26}, Vec2{36, 33}}) p.Fill(Star(c, 3.6f, -60), gold);
}

/// The gloss and the rim that finish every card.
void Finish(Painter& p) {
    const Shape2D card = Card();
    p.Fill(Shapes::Intersect(card, Shapes::Rect({0, 0}, {96, 30})),
           Paint::Linear({0, 2}, Hex(0xffffff, 0.28f), {0, 30}, Hex(0xffffff, 0.04f)));
    // The rim comes last so that neither the artwork nor the gloss covers it.
    p.Fill(Shapes::Outline(card, 2.5f), Hex(0x1a1a1a, 0.55f));
}

// The recipe owns draw, which is moved in because painting happens after this function returns.
// The order matters: shadow below, artwork on the card, gloss and rim on top.
SpriteRecipe Flag(int language, std::function<void(Painter&)> draw) {
    return {AssetNames::Flag(language), kWidth, kHeight, [draw = std::move(draw)](Painter& p) {
                Shadow(p, Card(), 2, 0.3f);
                draw(p);
                Finish(p);
            }};
}

}  // namespace

std::vector<SpriteRecipe> FlagSpriteRecipes() {
    // The lambdas that use these colours copy them with [=], as they run after these locals are
    // gone.
    const Color white = Hex(0xffffff), red = Hex(0xd52b1e), blue = Hex(0x0039a6);
    return {
        Flag(0, DrawEN),
        Flag(1, [=](Painter& p) { Horizontal(p, {{1 / 3.0f, white}, {1 / 3.0f, blue}, {1 / 3.0f, red}}); }),
        Flag(2, [=](Painter& p) { VerticalBands(p, {{1 / 3.0f, Hex(0x0055a4)}, {1 / 3.0f, white}, {1 / 3.0f, Hex(0xef4135)}}); }),
        Flag(3, [](Painter& p) { Horizontal(p, {{1 / 3.0f, Hex(0x1a1a1a)}, {1 / 3.0f, Hex(0xdd0000)}, {1 / 3.0f, Hex(0xffce00)}}); }),
        Flag(4, [](Painter& p) { Horizontal(p, {{0.25f, Hex(0xc60b1e)}, {0.5f, Hex(0xffc400)}, {0.25f, Hex(0xc60b1e)}}); }),
        Flag(5,
             [](Painter& p) {
                 VerticalBands(p, {{0.4f, Hex(0x006600)}, {0.6f, Hex(0xff0000)}});
                 // Centred at x 38.4, the border of the two bands (0.4 of 96).
                 Rimmed(p, Shapes::Circle({38.4f, 32}, 11), Paint::Solid(Hex(0xffcc00)), Hex(0x7a5c00), 1.5f);
                 p.Fill(Shapes::RoundedRect({33.4f, 26}, {43.4f, 38}, 3), Hex(0xffffff));
                 p.Fill(Shapes::RoundedRect({35.4f, 28}, {41.4f, 36}, 2), Hex(0xd52b1e));
             }),
        Flag(6, DrawSA),
        Flag(7,
             [](Painter& p) {
                 Part(p, Shapes::Rect({0, 0}, {96, 64}), Hex(0xffffff));
                 p.Fill(Shapes::Circle({48, 32}, 17), Hex(0xbc002d));
             }),
        Flag(8, DrawKR),
        Flag(9, DrawCN),
        Flag(10,
             [](Painter& p) {
                 Part(p, Shapes::Rect({0, 0}, {96, 64}), Hex(0xda251d));
                 p.Fill(Star({48, 33}, 19), Hex(0xffff00));
             }),
    };
}
