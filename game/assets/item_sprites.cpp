// The items' icons, the reward icons, the in-run buy buttons' icons and the empty avatar.
#include <cmath>

#include "engine/scene/component.h"  // fields.h (EnumNames in game_types.h) needs Component complete
#include "game/assets/asset_names.h"
#include "game/assets/item_art.h"
#include "game/assets/sprite_art.h"
#include "game/assets/sprite_recipes.h"
#include "game/state/game_types.h"

using engine::Vec2;
using namespace SpriteArt;

namespace {

// Must equal ItemArt::kFrame: the item icons run ItemArt::Draw with no placement, so another size
// would crop the picture or push it off centre.
constexpr int kSize = 128;
constexpr Vec2 kCentre{64, 64};

/// Draws an item's picture `scale` times its size with its centre at `at`, turned by `degrees`.
void Place(Painter& p, TypeItems item, Vec2 at, float scale, float degrees = 0) {
    // The middle of the item's frame lands on `at`. At scale 0.52 the 128 frame shrinks to about
    // 67 units, so `at` {42, 80} spans roughly 9 to 75 across and 47 to 113 down.
    p.PushPlacement(kCentre, at, scale, degrees);
    ItemArt::Draw(p, item);
    p.PopPlacement();
}

/// The golden burst behind a reward.
void DrawBurst(Painter& p) {
    // The soft edge of 10 fades out between radius 49 and 59, short of the image's border at 64,
    // so the glow is not cut off square.
    p.FillSoft(Shapes::Circle(kCentre, 54), Paint::Radial(kCentre, 62, Hex(0xfff6c0, 0.95f), Hex(0xffc93d, 0.0f)), 10);
    const Shape2D disc = Shapes::Circle(kCentre, 62);
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 30.0f * engine::kDegToRad;
        const float half = 7.0f * engine::kDegToRad;
        // Rays are 14 degrees wide on a 30 degree step, leaving gaps of 16. The outer corners sit
        // at 70 so that the straight side between them, about 69.5 from the centre at its nearest,
        // stays beyond the disc; the intersection then rounds the ray's end at 62.
        const Shape2D ray = Shapes::Polygon({kCentre, kCentre + Vec2{std::cos(a - half), std::sin(a - half)} * 70,
                                             kCentre + Vec2{std::cos(a + half), std::sin(a + half)} * 70});
        p.Fill(Shapes::Intersect(ray, disc), Paint::Radial(kCentre, 62, Hex(0xffe680, 0.7f), Hex(0xffe680, 0.0f)));
    }
}

/// A round blue button face holding an item picture (the in-run buy buttons).
void DrawItemButton(Painter& p, TypeItems item) {
    // Call order is stacking order: shadow, light rim, blue face, item, gloss. The rim is what the
    // face of radius 51 leaves visible of this disc, a band 7 wide.
    const Shape2D outer = Shapes::Circle(kCentre, 58);
    Shadow(p, outer, 3);
    p.Fill(outer, Vertical(outer, Hex(0xffffff), Hex(0xc9d6e6)));
    const Shape2D face = Shapes::Circle(kCentre, 51);
    p.Fill(face, Paint::Radial({56, 44}, 78, Hex(0x62b8ff), Hex(0x1c4fa8)));
    Place(p, item, {64, 66}, 0.7f);
    Gloss(p, face, {64, 30}, {40, 22}, 0.3f);
}

void DrawAvatarNull(Painter& p) {
    const Shape2D disc = Shapes::Circle(kCentre, 60);
    p.Fill(disc, Vertical(disc, Hex(0xc6d0de), Hex(0x6d7b91)));
    // Clipped at 59 so the figure cannot stick out of the disc; the ring drawn next covers 57.5 to
    // 60.5 and hides the cut.
    p.Fill(Shapes::Intersect(SpriteArt::Person({64, 46}, 20), Shapes::Circle(kCentre, 59)), Hex(0xf4f7fb, 0.92f));
    p.Fill(Shapes::Ring(kCentre, 59, 3), Hex(0x4a566a));
}

// The recipe keeps `draw` to be called later, so a lambda passed here must capture by value, as
// the item loop does, and not refer to locals.
SpriteRecipe Square(std::string name, std::function<void(Painter&)> draw) { return {std::move(name), kSize, kSize, std::move(draw)}; }

/// The three kinds of mission collectibles: a gem, a cup and an orb.
void DrawMissionGem(Painter& p) {
    const Shape2D gem = Shapes::Polygon({{30, 46}, {46, 24}, {82, 24}, {98, 46}, {64, 110}});
    Sticker(p, gem, Vertical(gem, Hex(0x7fe9ff), Hex(0x1d8fd6)), Hex(0x0b3d66), 4);
    p.Fill(Shapes::Polyline({{30, 46}, {98, 46}}, 3), Hex(0xe8fbff, 0.8f));
    p.Fill(Shapes::Polyline({{46, 24}, {56, 46}, {64, 110}, {72, 46}, {82, 24}}, 3), Hex(0xe8fbff, 0.6f));
}

void DrawMissionCup(Painter& p) {
    // The circle is exactly as wide as the rectangle, 34 to 94, so the sides run straight into the
    // round bottom at 90. The stem (84 to 100) overlaps both the bowl and the foot, which starts
    // at 98, so the union has no gaps.
    const Shape2D bowl = Shapes::Union(Shapes::RoundedRect({34, 20}, {94, 64}, 6), Shapes::Circle({64, 60}, 30));
    const Shape2D handles = Shapes::Union(Shapes::Ring({32, 46}, 14, 7), Shapes::Ring({96, 46}, 14, 7));
    const Shape2D cup = Shapes::Union({bowl, handles, Shapes::Rect({57, 84}, {71, 100}), Shapes::RoundedRect({40, 98}, {88, 112}, 4)});
    Sticker(p, cup, Vertical(cup, Hex(0xffe27a), Hex(0xd99200)), Hex(0x6b4500), 4);
    p.Fill(Shapes::Segment({46, 30}, {46, 58}, 5), Hex(0xfff6c8, 0.8f));
}

void DrawMissionOrb(Painter& p) {
    const Shape2D orb = Shapes::Circle(kCentre, 40);
    Sticker(p, orb, Paint::Radial({52, 50}, 56, Hex(0xe2b8ff), Hex(0x7a22cc)), Hex(0x3a0d66), 4);
    p.Fill(Shapes::Rotate(Shapes::Outline(Shapes::Ellipse(kCentre, {58, 16}), 5), kCentre, -20), Hex(0xff7ad9));
    p.Fill(Shapes::Circle({50, 48}, 8), Hex(0xf4e6ff, 0.9f));
}

}  // namespace

std::vector<SpriteRecipe> ItemSpriteRecipes() {
    std::vector<SpriteRecipe> out;
    // Takes the enum's values to be 0, 1, 2 and so on, in step with its name table: a kind missing
    // from the table gets no icon.
    for (int i = 0; i < static_cast<int>(std::size(engine::EnumNames<TypeItems>::names)); ++i) {
        const auto item = static_cast<TypeItems>(i);
        out.push_back(Square(AssetNames::ItemIcon(item), [item](Painter& p) { ItemArt::Draw(p, item); }));
    }

    // Names are matched to pictures by position alone and the index is unchecked: the list needs
    // at least five entries, in the order coins, keys, hoverboards, head start, score booster.
    const std::vector<std::string> bonus = AssetNames::BonusIcons();
    out.push_back(Square(bonus[0], [](Painter& p) {
        DrawBurst(p);
        Place(p, TypeItems::coin, {42, 80}, 0.52f);
        Place(p, TypeItems::coin, {86, 80}, 0.52f);
        Place(p, TypeItems::coin, {64, 50}, 0.58f);
    }));
    out.push_back(Square(bonus[1], [](Painter& p) {
        DrawBurst(p);
        Place(p, TypeItems::key, {52, 62}, 0.78f, -20);
        Place(p, TypeItems::key, {74, 68}, 0.78f, 22);
    }));
    out.push_back(Square(bonus[2], [](Painter& p) {
        DrawBurst(p);
        Place(p, TypeItems::hoverboard, {64, 48}, 0.82f);
        Place(p, TypeItems::hoverboard, {64, 80}, 0.82f);
    }));
    out.push_back(Square(bonus[3], [](Painter& p) {
        DrawBurst(p);
        Place(p, TypeItems::headStart, {64, 64}, 0.86f);
    }));
    out.push_back(Square(bonus[4], [](Painter& p) {
        DrawBurst(p);
        Place(p, TypeItems::scoreBooster, {64, 66}, 0.82f);
    }));

    out.push_back(Square("MissionGem", DrawMissionGem));
    out.push_back(Square("MissionCup", DrawMissionCup));
    out.push_back(Square("MissionOrb", DrawMissionOrb));

    out.push_back(Square(std::string(AssetNames::kIconHeadStart), [](Painter& p) { DrawItemButton(p, TypeItems::headStart); }));
    out.push_back(Square(std::string(AssetNames::kIconScoreBooster), [](Painter& p) { DrawItemButton(p, TypeItems::scoreBooster); }));
    out.push_back(Square(std::string(AssetNames::kAvatarNull), DrawAvatarNull));
    return out;
}
