// The round menu buttons with their symbols, the plain white sprite and the dialog panel.
#include <cmath>

#include "game/assets/asset_names.h"
#include "game/assets/sprite_art.h"
#include "game/assets/sprite_recipes.h"

using engine::Color;
using engine::Vec2;
using namespace SpriteArt;

namespace {

// The middle of a 128 x 128 sprite; the button symbols are laid out around it in the same pixel
// coordinates.
constexpr Vec2 kCentre{64, 64};

// One tooth above the centre is turned in steps of 45 degrees to make eight. It spans y 24 to 42
// while the disc's top is at 37, so each tooth is rooted in the disc. The hole is cut last, from
// the finished union.
Shape2D Gear() {
    std::vector<Shape2D> parts{Shapes::Circle(kCentre, 27)};
    for (int i = 0; i < 8; ++i)
        parts.push_back(Shapes::Rotate(Shapes::RoundedRect({57, 24}, {71, 42}, 3), kCentre, 45.0f * static_cast<float>(i)));
    return Shapes::Subtract(Shapes::Union(parts), Shapes::Circle(kCentre, 11));
}

Shape2D Bag() {
    const Shape2D body = Shapes::Polygon({{38, 52}, {90, 52}, {96, 98}, {32, 98}});
    // Growing by 3 rounds the corners of the polygon. With y pointing down, 180 to 360 degrees
    // runs over the top, which makes the handle's arch.
    return Shapes::Union({Shapes::Grow(body, 3), Shapes::Arc({64, 52}, 15, 180, 360, 7)});
}

Shape2D Trophy() {
    // The lower half of the ellipse, from y 44 to 72, continues the rectangle above it; the stem
    // starts at 68 so that the two overlap.
    const Shape2D bowl = Shapes::Union(Shapes::Rect({38, 30}, {90, 44}), Shapes::Intersect(Shapes::Ellipse({64, 44}, {26, 28}), Shapes::Rect({0, 44}, {128, 128})));
    // The left arc passes through 180 degrees and the right one through 0, so they bulge outward
    // on either side.
    const Shape2D handles = Shapes::Union(Shapes::Arc({40, 50}, 11, 90, 270, 6), Shapes::Arc({88, 50}, 11, -90, 90, 6));
    return Shapes::Union({bowl, handles, Shapes::Rect({58, 68}, {70, 84}), Shapes::RoundedRect({44, 84}, {84, 96}, 3)});
}

Shape2D TwoPlayers() {
    return Shapes::Union(Person({48, 42}, 12), Person({82, 46}, 12));
}

// The symbol is held as a function, so its shape is built when the button is drawn and not when
// the list is made.
struct ButtonLook {
    std::string name;
    uint32_t top, bottom;
    std::function<Shape2D()> symbol;
    uint32_t symbolColor = 0xffffff;
};

// Paints from back to front: shadow, dark rim, disc, light ring, symbol, highlight. The rim
// reaches radius 60, and with the 4 pixel drop the shadow shape ends at y 128, the sprite's bottom
// edge, so a larger disc would be cut off.
void DrawButton(Painter& p, const ButtonLook& look) {
    const Shape2D disc = Shapes::Circle(kCentre, 56);
    const Color top = Hex(look.top), bottom = Hex(look.bottom);
    Shadow(p, Shapes::Grow(disc, 4), 4, 0.4f);
    p.Fill(Shapes::Grow(disc, 4), Shade(bottom, 0.55f));
    p.Fill(disc, Vertical(disc, top, bottom));
    p.Fill(Shapes::Ring(kCentre, 52, 3), Shade(top, 1.35f));
    const Shape2D symbol = look.symbol();
    // A dark copy, 1 pixel larger and 3 lower, goes under the symbol and shows mostly along its
    // lower edge, giving it a raised look.
    p.Fill(Shapes::Move(Shapes::Grow(symbol, 1), {0, 3}), Shade(bottom, 0.5f));
    p.Fill(symbol, Vertical(symbol, Hex(look.symbolColor), Shade(Hex(look.symbolColor), 0.86f)));
    // Comes last, so the highlight lies over the symbol as well as the disc.
    Gloss(p, disc, {64, 30}, {44, 24}, 0.3f);
}

}  // namespace

std::vector<SpriteRecipe> UiSpriteRecipes() {
    const std::vector<ButtonLook> buttons = {
        {"ButtonPlay", 0x7ee05a, 0x1f9a2c, [] { return Shapes::Grow(Shapes::Polygon({{50, 38}, {50, 90}, {92, 64}}), 4); }},
        {"ButtonPause", 0x62b8ff, 0x1c4fa8,
         [] { return Shapes::Union(Shapes::RoundedRect({42, 36}, {58, 92}, 4), Shapes::RoundedRect({70, 36}, {86, 92}, 4)); }},
        {"ButtonSettings", 0x9fb2c8, 0x46566b, Gear},
        {"ButtonClose", 0xff7a6a, 0xc4221a,
         [] { return Shapes::Union(Shapes::Segment({44, 44}, {84, 84}, 15), Shapes::Segment({84, 44}, {44, 84}, 15)); }},
        {"ButtonBack", 0x62b8ff, 0x1c4fa8,
         [] { return Shapes::Union(Shapes::Polyline({{68, 38}, {42, 64}, {68, 90}}, 14), Shapes::Segment({46, 64}, {88, 64}, 14)); }},
        {"ButtonShop", 0xffc35a, 0xe06a00, Bag},
        {"ButtonHero", 0xc28aff, 0x6a1fc9, [] { return Person({64, 44}, 15); }},
        {"ButtonTrophy", 0x5a8cff, 0x2440a8, Trophy, 0xffd84a},
        {"ButtonOnline", 0x4fe0d0, 0x0f8a86, TwoPlayers},
    };
    std::vector<SpriteRecipe> out;
    // `look` is captured by copy because the list is local and the recipes are drawn after this
    // function has returned; a reference would dangle.
    for (const ButtonLook& look : buttons) out.push_back({look.name, 128, 128, [look](Painter& p) { DrawButton(p, look); }});

    out.push_back({std::string(AssetNames::kWhite), 4, 4, [](Painter& p) { p.Clear({1, 1, 1, 1}); }});
    out.push_back({std::string(AssetNames::kPanel), 128, 128, [](Painter& p) {
                       const Shape2D panel = Shapes::RoundedRect({1, 1}, {127, 127}, 22);
                       p.Fill(panel, Vertical(panel, Hex(0xffffff), Hex(0xe6ebf2)));
                       // The band is centred 2.5 pixels inside the edge and is 3 wide, so it
                       // covers 1 to 4 pixels in and leaves a thin light line outside it.
                       p.Fill(Shapes::Outline(Shapes::Grow(panel, -2.5f), 3), Hex(0xc3cddb));
                   }});
    // The lock over an in-run button that cannot be used now: a shackle over a body with a keyhole.
    out.push_back({"IconPadlock", 64, 64, [](Painter& p) {
                       const Shape2D body = Shapes::RoundedRect({14, 28}, {50, 58}, 5);
                       const Shape2D keyhole = Shapes::Union(Shapes::Circle({32, 40}, 4), Shapes::Rect({30, 40}, {34, 50}));
                       // The keyhole is cut from the body alone, before the shackle is added, and
                       // stays unpainted so that whatever lies behind shows through. The shackle's
                       // arc is centred on the body's top edge, y 28, so its ends sink into the
                       // body.
                       const Shape2D lock = Shapes::Union(Shapes::Subtract(body, keyhole), Shapes::Arc({32, 28}, 12, 180, 360, 5));
                       Shadow(p, lock, 2, 0.35f);
                       p.Fill(lock, Vertical(lock, Hex(0xffe27a), Hex(0xe0a21a)));
                   }});
    return out;
}
