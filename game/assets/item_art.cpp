/*
 * Paints the item icons from simple shapes, in a space about 128 units wide and high with y
 * growing downward. ItemArt::Draw picks one painter function per item, and each function builds
 * its shapes, then fills them from back to front, so later fills cover earlier ones. Several icons
 * fill an enlarged silhouette of all their parts in a dark colour first, which leaves one outline
 * around the whole, and then paint the parts over it. Parts that share a tilt repeat the same
 * pivot and angle, so these must change together.
 */
#include "game/assets/item_art.h"

#include <cmath>
#include <tuple>

#include "engine/scene/component.h"  // fields.h (EnumNames in game_types.h) needs Component complete
#include "game/assets/sprite_art.h"
#include "game/state/game_types.h"

using engine::Color;
using engine::Vec2;
using namespace SpriteArt;

namespace {

const Color kWhite{1, 1, 1, 1};

// The inner radius is 0.28 of the outer one, which makes the four points thin: size 8 gives an
// inner radius of 2.24.
void DrawSparkle(Painter& p, Vec2 centre, float size, Color color) {
    p.Fill(Shapes::Polygon(Shapes::StarPoints(centre, size, size * 0.28f, 4)), color);
}

// The radial gradient is centred at (50, 46), up and left of the coin's centre (64, 64), so the
// light seems to come from the upper left.
void DrawCoin(Painter& p) {
    const Vec2 c{64, 64};
    const Shape2D body = Shapes::Circle(c, 50);
    Sticker(p, body, Paint::Radial({50, 46}, 72, Hex(0xfff3a6), Hex(0xeea000)), Hex(0x8a5500), 5);
    p.Fill(Shapes::Ring(c, 39, 4), Hex(0xc98100, 0.85f));
    const Shape2D star = Shapes::Polygon(Shapes::StarPoints(c, 25, 10.5f, 5));
    // A darker copy moved by (2, 2.5) goes under the star and shows only along its lower right
    // edges, giving it thickness.
    p.Fill(Shapes::Move(star, {2, 2.5f}), Hex(0xb87400));
    p.Fill(star, Paint::Linear({64, 40}, Hex(0xfffbe0), {64, 88}, Hex(0xffd34a)));
    Gloss(p, body, {48, 38}, {30, 18}, 0.45f);
}

// Built lying flat, then turned by -38 about (64, 64). The shaft starts at x 54, inside the head's
// right edge at 60 but beyond the hole's at 46, so the parts join without filling the hole. The
// teeth start at y 68, above the shaft's lower edge at 71, for the same kind of join.
Shape2D KeyShape() {
    const Shape2D head = Shapes::Subtract(Shapes::Circle({36, 64}, 24), Shapes::Circle({36, 64}, 10));
    const Shape2D shaft = Shapes::RoundedRect({54, 57}, {114, 71}, 4);
    const Shape2D teeth = Shapes::Union(Shapes::RoundedRect({90, 68}, {99, 88}, 2), Shapes::RoundedRect({104, 68}, {114, 92}, 2));
    return Shapes::Rotate(Shapes::Union({head, shaft, teeth}), {64, 64}, -38);
}

void DrawKey(Painter& p) {
    const Shape2D key = KeyShape();
    Sticker(p, key, Vertical(key, Hex(0xfff0a0), Hex(0xe29200)), Hex(0x7a4800), 4.5f);
    // The highlights are laid out on the flat key and need the pivot and angle of KeyShape, or
    // they would slide off the metal. In flat coordinates this one, y 59 to 62, lies inside the
    // shaft's 57 to 71.
    p.Fill(Shapes::Rotate(Shapes::RoundedRect({58, 59}, {110, 62}, 1.5f), {64, 64}, -38), Hex(0xffffff, 0.55f));
    p.Fill(Shapes::Rotate(Shapes::Arc({36, 64}, 17, 200, 280, 4), {64, 64}, -38), Hex(0xffffff, 0.55f));
}

void DrawSneaker(Painter& p) {
    // Side view, toe to the right, a small wing at the heel.
    for (auto [centre, radii, angle] : {std::tuple{Vec2{18, 44}, Vec2{15, 5.5f}, -28.0f},
                                        std::tuple{Vec2{15, 55}, Vec2{14, 5.0f}, -12.0f},
                                        std::tuple{Vec2{16, 65}, Vec2{11, 4.5f}, 4.0f}}) {
        // Each feather turns about its right end, for example x 18 + 15 = 33 for the first, so the
        // three fan out from the heel. They are painted before the shoe, which covers their roots.
        const Shape2D feather = Shapes::Rotate(Shapes::Ellipse(centre, radii), {centre.x + radii.x, centre.y}, angle);
        Rimmed(p, feather, Paint::Linear({4, centre.y}, Hex(0xd8f1ff), {30, centre.y}, kWhite), Hex(0x2f6f9e), 3);
    }
    const Shape2D upper =
        Shapes::Grow(Shapes::Polygon({{26, 88}, {27, 46}, {34, 36}, {52, 38}, {60, 54}, {84, 61}, {106, 67}, {114, 79}, {112, 88}}), 2);
    const Shape2D sole = Shapes::RoundedRect({18, 84}, {120, 102}, 8);
    Shadow(p, Shapes::Grow(Shapes::Union(upper, sole), 4));
    // Upper and sole share one silhouette, so the outline runs around the whole shoe and not
    // between the two.
    p.Fill(Shapes::Grow(Shapes::Union(upper, sole), 4), Hex(0x5a0c0c));
    p.Fill(upper, Vertical(upper, Hex(0xff6b5b), Hex(0xc81e1e)));
    // The toe cap is a circle clipped to the upper, so it follows the shoe's edge; its left side
    // reaches x 118 - 26 = 92.
    p.Fill(Shapes::Intersect(upper, Shapes::Circle({118, 90}, 26)), Hex(0xf4f4f4));
    p.Fill(Shapes::Polyline({{40, 80}, {66, 72}, {96, 78}}, 6), Hex(0xffffff, 0.9f));
    // Each lace sits 0.3 lower per unit of x, close to the 7/24 slope of the upper between x 60
    // and 84. The first starts at y 52, the last at 52 + 16 * 0.3 = 56.8.
    for (float x : {50.0f, 58.0f, 66.0f}) p.Fill(Shapes::Segment({x, 52 + (x - 50) * 0.3f}, {x + 9, 44 + (x - 50) * 0.3f}, 3.5f), kWhite);
    // Painted after the upper because the two overlap from y 84 down; the sole has to be in front.
    p.Fill(sole, Vertical(sole, kWhite, Hex(0xb9c2cc)));
    p.Fill(Shapes::Segment({24, 96}, {114, 96}, 2.5f), Hex(0x8c96a0));
}

void DrawMagnet(Painter& p) {
    const Vec2 c{64, 66};
    // The ring is 26 wide around radius 30, so it spans radii 17 to 43. Left of the centre that is
    // x 21 to 47, exactly the left leg's edges, and the right side mirrors it. Changing the radius
    // or width means moving the legs and tips too.
    const Shape2D bend = Shapes::Intersect(Shapes::Ring(c, 30, 26), Shapes::Rect({0, 66}, {128, 128}));
    // The legs run to y 67 while the bend starts at 66; the overlap of 1 avoids a seam.
    const Shape2D legs = Shapes::Union(Shapes::Rect({21, 40}, {47, 67}), Shapes::Rect({81, 40}, {107, 67}));
    const Shape2D body = Shapes::Union(bend, legs);
    const Shape2D tips = Shapes::Union(Shapes::Rect({21, 20}, {47, 40}), Shapes::Rect({81, 20}, {107, 40}));
    Shadow(p, Shapes::Grow(Shapes::Union(body, tips), 4));
    p.Fill(Shapes::Grow(Shapes::Union(body, tips), 4), Hex(0x4a0a0a));
    p.Fill(body, Paint::Linear({20, 60}, Hex(0xff6a5a), {108, 100}, Hex(0xb3140f)));
    p.Fill(tips, Vertical(tips, Hex(0xffffff), Hex(0xa9b1ba)));
    // These two dark lines cover the joint at y 40, where the tips meet the legs.
    p.Fill(Shapes::Segment({21, 40}, {47, 40}, 2), Hex(0x4a0a0a));
    p.Fill(Shapes::Segment({81, 40}, {107, 40}, 2), Hex(0x4a0a0a));
    // Angles are in degrees from the right and, with y downward, turn clockwise on screen; 105 to
    // 165 is therefore the lower left of the bend.
    p.Fill(Shapes::Arc(c, 37, 105, 165, 5), Hex(0xffffff, 0.5f));
    p.Fill(Shapes::Segment({28, 46}, {28, 64}, 5), Hex(0xffffff, 0.45f));
    DrawSparkle(p, {34, 8}, 8, Hex(0xffe14d));
    DrawSparkle(p, {94, 9}, 7, Hex(0xffe14d));
}

void DrawJetpack(Painter& p) {
    // The x values are the middles of the two tanks: (26 + 60) / 2 = 43 and (68 + 102) / 2 = 85.
    // The flames come first so that the nozzles hide their tops.
    for (float x : {43.0f, 85.0f}) {
        const Shape2D flame = Shapes::Union(Shapes::Polygon({{x - 9, 104}, {x + 9, 104}, {x, 127}}), Shapes::Circle({x, 106}, 9));
        // A soft, slightly larger copy under the flame makes its glow.
        p.FillSoft(Shapes::Grow(flame, 3), Paint::Solid(Hex(0xff7a1a, 0.5f)), 6);
        p.Fill(flame, Paint::Linear({x, 100}, Hex(0xfff2a0), {x, 126}, Hex(0xff4a00, 0.7f)));
    }
    const Shape2D left = Shapes::RoundedRect({26, 28}, {60, 100}, 16);
    const Shape2D right = Shapes::RoundedRect({68, 28}, {102, 100}, 16);
    const Shape2D nozzles = Shapes::Union(Shapes::RoundedRect({34, 96}, {52, 106}, 2), Shapes::RoundedRect({76, 96}, {94, 106}, 2));
    const Shape2D strap = Shapes::RoundedRect({54, 46}, {74, 84}, 3);
    const Shape2D all = Shapes::Union({left, right, nozzles, strap});
    Shadow(p, Shapes::Grow(all, 4));
    p.Fill(Shapes::Grow(all, 4), Hex(0x10284a));
    // Nozzles and strap go under the tanks, which cover the overlaps: of the strap's x 54 to 74
    // only 60 to 68 stays visible between them.
    p.Fill(nozzles, Vertical(nozzles, Hex(0x8a939c), Hex(0x3c434a)));
    p.Fill(strap, Hex(0x2b2f36));
    for (const Shape2D& tank : {left, right}) {
        // Shading is placed from each tank's own bounds, so both get the same look; the highlight
        // at cx - 8 falls at x 35 on the left tank and 77 on the right.
        const float cx = (tank.bounds.x0 + tank.bounds.x1) * 0.5f;
        p.Fill(tank, Paint::Linear({tank.bounds.x0, 0}, Hex(0xbfe6ff), {tank.bounds.x1, 0}, Hex(0x2c6db5)));
        // The red cap is the tank itself cut off at y 46, which keeps its rounded top; the dark
        // line that follows covers the colour change.
        p.Fill(Shapes::Intersect(tank, Shapes::Rect({0, 0}, {128, 46})), Paint::Linear({tank.bounds.x0, 0}, Hex(0xff7a6a), {tank.bounds.x1, 0}, Hex(0xc4221a)));
        p.Fill(Shapes::Segment({tank.bounds.x0 + 2, 46}, {tank.bounds.x1 - 2, 46}, 2.5f), Hex(0x10284a));
        p.Fill(Shapes::Segment({cx - 8, 54}, {cx - 8, 90}, 4), Hex(0xffffff, 0.45f));
    }
}

void DrawTrampoline(Painter& p) {
    // Painted first, so the skirt and frame hide the upper ends of the legs.
    const Shape2D legs = Shapes::Union({Shapes::Segment({30, 86}, {20, 116}, 7), Shapes::Segment({98, 86}, {108, 116}, 7),
                                        Shapes::Segment({64, 92}, {64, 118}, 7)});
    Rimmed(p, legs, Paint::Solid(Hex(0x56606b)), Hex(0x1b1f24), 2.5f);
    // The skirt is the frame's ellipse moved down by 8; what shows below the frame reads as the
    // trampoline's thickness. Keep their radii equal.
    const Shape2D skirt = Shapes::Ellipse({64, 84}, {54, 19});
    const Shape2D frame = Shapes::Ellipse({64, 76}, {54, 19});
    Shadow(p, Shapes::Grow(Shapes::Union(skirt, frame), 3));
    p.Fill(Shapes::Grow(Shapes::Union(skirt, frame), 3), Hex(0x0d2557));
    p.Fill(skirt, Hex(0x1f4fb0));
    p.Fill(frame, Vertical(frame, Hex(0x6fb0ff), Hex(0x2e6fdc)));
    const Shape2D mat = Shapes::Ellipse({64, 75}, {43, 12.5f});
    p.Fill(mat, Paint::Radial({58, 72}, 46, Hex(0x4a4f58), Hex(0x15171b)));
    // The arrow runs from y 56 up to y 8 and is painted last, so it stands in front of the frame.
    const Shape2D arrow = Arrow({64, 56}, {64, 8}, 13);
    Rimmed(p, arrow, Vertical(arrow, Hex(0xfff38a), Hex(0xffa600)), Hex(0x7a4300), 3.5f);
}

void DrawXPoint(Painter& p) {
    const Shape2D badge = Shapes::Circle({64, 64}, 52);
    Sticker(p, badge, Paint::Radial({50, 44}, 80, Hex(0xd18bff), Hex(0x6a1fc9)), Hex(0x330866), 5);
    Gloss(p, badge, {52, 34}, {36, 20}, 0.35f);
    // "x2" made of strokes.
    const Shape2D cross = Shapes::Union(Shapes::Segment({27, 58}, {49, 84}, 10), Shapes::Segment({49, 58}, {27, 84}, 10));
    // The arc of the "2" ends at 385 degrees, which is 25 after a full turn. The end point is then
    // (80 + 15 cos 25, 49 + 15 sin 25), about (93.6, 55.3), and the polyline starts there so that
    // curl and diagonal meet. A change to the arc's centre, radius or end angle must be repeated
    // here.
    const float end = 25.0f * engine::kDegToRad;
    const Vec2 curlEnd = Vec2{80, 49} + Vec2{std::cos(end), std::sin(end)} * 15.0f;
    const Shape2D two = Shapes::Union(Shapes::Arc({80, 49}, 15, 165, 385, 10), Shapes::Polyline({curlEnd, {64, 86}, {99, 86}}, 10));
    const Shape2D text = Shapes::Union(cross, two);
    // The shadow is the text widened by 2 and lowered by 3, so it also shows as a thin dark edge
    // at the sides.
    p.Fill(Shapes::Move(Shapes::Grow(text, 2), {0, 3}), Hex(0x2a0655, 0.8f));
    p.Fill(text, kWhite);
}

Shape2D BoardShape() { return Shapes::Rotate(Shapes::RoundedRect({8, 52}, {120, 76}, 12), {64, 64}, -18); }

void DrawHoverboard(Painter& p) {
    // The pads start at y 74, 2 above the board's lower edge before the turn, so the board painted
    // later covers their tops.
    const Shape2D pads = Shapes::Rotate(Shapes::Union(Shapes::RoundedRect({22, 74}, {46, 84}, 4), Shapes::RoundedRect({82, 74}, {106, 84}, 4)),
                                        {64, 64}, -18);
    // The shift of 8 is applied after the turn, so the glow falls straight down on screen and not
    // along the board's tilt.
    p.FillSoft(Shapes::Grow(Shapes::Move(pads, {0, 8}), 5), Paint::Solid(Hex(0x40f0ff, 0.6f)), 12);
    Rimmed(p, pads, Paint::Solid(Hex(0x9ff7ff)), Hex(0x0b3a66), 3);
    const Shape2D board = BoardShape();
    Rimmed(p, board, Paint::Linear({30, 40}, Hex(0x5ef0ff), {100, 90}, Hex(0x1761c9)), Hex(0x0b2d5c), 4.5f);
    // The stripe uses BoardShape's pivot and angle to stay centred on the board: its y 61 to 67
    // and the board's 52 to 76 both have their middle at 64.
    p.Fill(Shapes::Rotate(Shapes::RoundedRect({20, 61}, {108, 67}, 3), {64, 64}, -18), Hex(0xffffff, 0.75f));
    // The star is centred on the pivot, so the turn tilts it without moving it.
    p.Fill(Shapes::Rotate(Shapes::Polygon(Shapes::StarPoints({64, 64}, 9, 3.6f, 5)), {64, 64}, -18), Hex(0xffe14d));
}

void DrawScoreBooster(Painter& p) {
    // The bars share the base y 112 and each top is 18 higher than the one before: 82, 64, 46.
    const Shape2D bars = Shapes::Union({Shapes::RoundedRect({16, 82}, {40, 112}, 4), Shapes::RoundedRect({52, 64}, {76, 112}, 4),
                                        Shapes::RoundedRect({88, 46}, {112, 112}, 4)});
    Sticker(p, bars, Vertical(bars, Hex(0x8dff6e), Hex(0x1c9a2c)), Hex(0x0b4a12), 4);
    // Each highlight keeps 6 units from its bar's left, top and bottom: the first bar starts at x
    // 16 and y 82, its highlight at x 22 and y 88, ending at 106.
    p.Fill(Shapes::Union({Shapes::Segment({22, 88}, {22, 106}, 3), Shapes::Segment({58, 70}, {58, 106}, 3), Shapes::Segment({94, 52}, {94, 106}, 3)}),
           Hex(0xffffff, 0.45f));
    const Shape2D line = Shapes::Polyline({{18, 66}, {46, 44}, {68, 54}, {98, 24}}, 9);
    // The direction (1, -0.95) nearly continues the line's last stretch, which goes from (68, 54)
    // to (98, 24). Line and head are joined before being rimmed, so no outline crosses the arrow
    // where they meet.
    const Shape2D head = ArrowHead({114, 10}, {1, -0.95f}, 26, 15);
    const Shape2D arrow = Shapes::Union(line, head);
    Rimmed(p, arrow, Paint::Linear({18, 66}, Hex(0xffe45c), {114, 10}, Hex(0xff8a00)), Hex(0x6b3200), 3.5f);
}

void DrawRocket(Painter& p) {
    // A rocket pointing up, turned toward the upper right.
    p.PushPlacement({64, 64}, {64, 64}, 1.0f, 40);
    const Shape2D flame = Shapes::Union(Shapes::Polygon({{53, 98}, {75, 98}, {64, 128}}), Shapes::Circle({64, 101}, 11));
    p.FillSoft(Shapes::Grow(flame, 3), Paint::Solid(Hex(0xff7a1a, 0.5f)), 6);
    p.Fill(flame, Paint::Linear({64, 96}, Hex(0xfff2a0), {64, 126}, Hex(0xff4a00, 0.6f)));
    const Shape2D body = Shapes::Ellipse({64, 58}, {19, 44});
    const Shape2D fins = Shapes::Union(Shapes::Polygon({{48, 70}, {30, 100}, {50, 96}}), Shapes::Polygon({{80, 70}, {98, 100}, {78, 96}}));
    const Shape2D all = Shapes::Union(body, fins);
    p.Fill(Shapes::Grow(all, 4), Hex(0x26263d));
    p.Fill(fins, Vertical(fins, Hex(0xff6b5b), Hex(0xb3140f)));
    p.Fill(body, Paint::Linear({45, 0}, kWhite, {83, 0}, Hex(0xb4bccb)));
    // Nose and tail are cut from the body, so they follow its curve. The ellipse runs from y 58 -
    // 44 = 14 to 102, which makes the nose 14 to 30 and the tail 90 to 102.
    p.Fill(Shapes::Intersect(body, Shapes::Rect({0, 0}, {128, 30})), Paint::Linear({45, 0}, Hex(0xff7a6a), {83, 0}, Hex(0xc4221a)));
    p.Fill(Shapes::Intersect(body, Shapes::Rect({0, 90}, {128, 128})), Hex(0x6a7383));
    // The window's frame is what remains visible of the radius 11 disc around the radius 8 glass:
    // a ring 3 wide.
    p.Fill(Shapes::Circle({64, 52}, 11), Hex(0x26263d));
    p.Fill(Shapes::Circle({64, 52}, 8), Paint::Radial({61, 49}, 10, Hex(0xc8f3ff), Hex(0x2a8fd9)));
    p.PopPlacement();
}

void DrawMysteryBox(Painter& p) {
    const Shape2D box = Shapes::RoundedRect({22, 52}, {106, 114}, 8);
    const Shape2D lid = Shapes::RoundedRect({16, 38}, {112, 58}, 6);
    const Shape2D all = Shapes::Union(box, lid);
    Shadow(p, Shapes::Grow(all, 4));
    p.Fill(Shapes::Grow(all, 4), Hex(0x24074d));
    p.Fill(box, Vertical(box, Hex(0x9b4dff), Hex(0x4f1496)));
    // The lid overlaps the box from y 52 to 58 and has to be painted after it to look closed on
    // top.
    p.Fill(lid, Vertical(lid, Hex(0xc28aff), Hex(0x7c34e0)));
    p.Fill(Shapes::Intersect(lid, Shapes::Rect({56, 0}, {72, 128})), Hex(0xffc93d));
    // One pass per bow loop. The sign mirrors both position and turn about x 64: centres at x 50
    // and 78, angles 20 and -20.
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 centre{64 + side * 14, 28};
        const Shape2D loop = Shapes::Rotate(Shapes::Ellipse(centre, {15, 9}), {64, 36}, side * -20);
        Rimmed(p, loop, Paint::Solid(Hex(0xffc93d)), Hex(0x7a4d00), 3);
        p.Fill(Shapes::Rotate(Shapes::Ellipse(centre, {7, 3}), {64, 36}, side * -20), Hex(0xb37a00));
    }
    // The knot comes after both loops to cover their inner ends.
    Rimmed(p, Shapes::Circle({64, 35}, 7), Paint::Solid(Hex(0xffd65c)), Hex(0x7a4d00), 3);
    const Shape2D mark = QuestionMark({64, 70}, 11, 8);
    p.Fill(Shapes::Move(Shapes::Grow(mark, 2), {0, 2}), Hex(0x24074d, 0.8f));
    p.Fill(mark, kWhite);
}

void DrawHoverbike(Painter& p) {
    // Each glow lies 10 below its pad, y 98 under 88 and 96 under 86, so it shows beneath the
    // bike.
    for (Vec2 c : {Vec2{38, 98}, Vec2{94, 96}}) p.FillSoft(Shapes::Ellipse(c, {22, 7}), Paint::Solid(Hex(0x40f0ff, 0.7f)), 10);
    const Shape2D pads = Shapes::Union(Shapes::Ellipse({38, 88}, {19, 7}), Shapes::Ellipse({94, 86}, {19, 7}));
    Rimmed(p, pads, Paint::Solid(Hex(0x4a525c)), Hex(0x15181c), 3);
    p.Fill(Shapes::Union(Shapes::Ellipse({38, 91}, {14, 3}), Shapes::Ellipse({94, 89}, {14, 3})), Hex(0x9ff7ff));
    // Handlebar and screen are painted before the body, which hides their lower ends; the seat
    // comes after the body because it rests on top.
    const Shape2D bars = Shapes::Union(Shapes::Segment({92, 46}, {100, 22}, 5), Shapes::Segment({94, 22}, {110, 20}, 5));
    Rimmed(p, bars, Paint::Solid(Hex(0x8a939c)), Hex(0x15181c), 2);
    const Shape2D screen = Shapes::Polygon({{96, 44}, {106, 26}, {114, 44}});
    p.Fill(screen, Hex(0xa8ecff, 0.75f));
    const Shape2D body =
        Shapes::Grow(Shapes::Polygon({{14, 72}, {26, 56}, {62, 52}, {86, 42}, {106, 46}, {116, 62}, {104, 76}, {30, 82}}), 2);
    Sticker(p, body, Vertical(body, Hex(0xff7a52), Hex(0xb01f06)), Hex(0x470b00), 4);
    const Shape2D seat = Shapes::RoundedRect({30, 44}, {64, 55}, 5);
    Rimmed(p, seat, Vertical(seat, Hex(0x4a4f58), Hex(0x1b1d21)), Hex(0x0c0d0f), 2.5f);
    p.Fill(Shapes::Polyline({{26, 66}, {60, 62}, {84, 54}, {104, 54}}, 4), Hex(0xffffff, 0.7f));
    Rimmed(p, Shapes::Circle({110, 60}, 5), Paint::Solid(Hex(0xfff38a)), Hex(0x470b00), 2);
}

void DrawBalloon(Painter& p) {
    const Shape2D envelope = Shapes::Union(Shapes::Ellipse({64, 48}, {42, 42}), Shapes::Grow(Shapes::Polygon({{30, 64}, {98, 64}, {76, 92}, {52, 92}}), 2));
    // The ropes go first: the envelope covers their upper ends, and the basket, starting at y 104,
    // covers the lower ends at 106.
    p.Fill(Shapes::Union({Shapes::Segment({55, 92}, {57, 106}, 2.5f), Shapes::Segment({73, 92}, {71, 106}, 2.5f)}), Hex(0x5a3a1c));
    Shadow(p, Shapes::Grow(envelope, 4));
    p.Fill(Shapes::Grow(envelope, 4), Hex(0x4d0f12));
    const Color stripes[] = {Hex(0xff4d4d), Hex(0xffd23d), Hex(0xff4d4d), Hex(0xffd23d), Hex(0xff4d4d)};
    for (int i = 0; i < 5; ++i) {
        // Bands narrower toward the sides give the envelope its roundness.
        const float edges[] = {20, 40, 56, 72, 88, 108};
        // Band i runs from edges[i] to edges[i + 1], so five colours need six edges. The
        // outermost, 20 and 108, lie beyond the envelope's x 22 to 106, so no strip at the sides
        // stays unpainted. Clipping to the envelope gives each band its curved ends.
        const Shape2D band = Shapes::Intersect(envelope, Shapes::Rect({edges[i], 0}, {edges[i + 1], 128}));
        p.Fill(band, Paint::Linear({64, 6}, Shade(stripes[i], 1.25f), {64, 92}, Shade(stripes[i], 0.75f)));
    }
    Gloss(p, envelope, {46, 26}, {22, 16}, 0.4f);
    const Shape2D basket = Shapes::RoundedRect({50, 104}, {78, 122}, 4);
    Rimmed(p, basket, Vertical(basket, Hex(0xd39a5b), Hex(0x7a4a1f)), Hex(0x3a2009), 3);
    p.Fill(Shapes::Segment({52, 113}, {76, 113}, 2), Hex(0xf2c48e, 0.8f));
}

void DrawMissions(Painter& p) {
    const Shape2D board = Shapes::RoundedRect({22, 18}, {106, 120}, 10);
    Sticker(p, board, Vertical(board, Hex(0xc98c4b), Hex(0x80501f)), Hex(0x3a2009), 4);
    const Shape2D paper = Shapes::RoundedRect({31, 30}, {97, 111}, 4);
    p.Fill(paper, Vertical(paper, kWhite, Hex(0xdde3ea)));
    const Shape2D clip = Shapes::RoundedRect({46, 10}, {82, 28}, 6);
    Rimmed(p, clip, Vertical(clip, Hex(0xf4f6f8), Hex(0x8d96a0)), Hex(0x2d3238), 3);
    p.Fill(Shapes::Circle({64, 14}, 3.5f), Hex(0x2d3238));
    for (int row = 0; row < 3; ++row) {
        // The rows are centred at y 50, 72 and 94. The first two get a check mark, the last an
        // empty box.
        const float y = 50 + 22.0f * static_cast<float>(row);
        if (row < 2) {
            p.Fill(CheckMark({38, y - 8}, {54, y + 6}, 5), Hex(0x1fa83a));
        } else {
            p.Fill(Shapes::Outline(Shapes::RoundedRect({39, y - 7}, {53, y + 7}, 3), 3), Hex(0x7a8591));
        }
        p.Fill(Shapes::Segment({62, y}, {88, y}, 5), Hex(0x9aa4af));
    }
}

void DrawChallenge(Painter& p) {
    const Shape2D tile = Shapes::RoundedRect({16, 16}, {112, 112}, 18);
    Sticker(p, tile, Vertical(tile, Hex(0xffc35a), Hex(0xf06c00)), Hex(0x6e2c00), 5);
    p.Fill(Shapes::Outline(Shapes::RoundedRect({25, 25}, {103, 103}, 12), 3), Hex(0xffffff, 0.45f));
    // The crossbar's ends at x 50 and 78 fall inside the 13 wide slanted strokes, whose middles
    // are near x 47 and 81 at y 76, so they do not stick out.
    const Shape2D letter = Shapes::Union(Shapes::Polyline({{40, 94}, {64, 32}, {88, 94}}, 13), Shapes::Segment({50, 76}, {78, 76}, 10));
    p.Fill(Shapes::Move(Shapes::Grow(letter, 2.5f), {0, 3}), Hex(0x6e2c00, 0.8f));
    p.Fill(letter, kWhite);
}

void DrawNextGate(Painter& p) {
    // Made slightly larger than the gap in the stone: it spans x 38 to 90, the pillars leave 40 to
    // 88, and the arch's inner radius is 36 - 11 = 25 against 26 here. The stone painted over it
    // hides the edge, so no gap shows.
    const Shape2D opening = Shapes::Union(Shapes::Circle({64, 54}, 26), Shapes::Rect({38, 54}, {90, 116}));
    p.Fill(opening, Paint::Radial({64, 70}, 60, Hex(0xeaffff, 0.95f), Hex(0x3fc6ff, 0.75f)));
    const Shape2D stone = Shapes::Union({Shapes::RoundedRect({16, 52}, {40, 118}, 4), Shapes::RoundedRect({88, 52}, {112, 118}, 4),
                                         Shapes::Arc({64, 54}, 36, 180, 360, 22)});
    Sticker(p, stone, Paint::Linear({16, 0}, Hex(0xc9ced6), {112, 0}, Hex(0x7a818c)), Hex(0x2b2f36), 4);
    for (float y : {72.0f, 94.0f}) {
        p.Fill(Shapes::Segment({18, y}, {38, y}, 2), Hex(0x5a606a));
        p.Fill(Shapes::Segment({90, y}, {110, y}, 2), Hex(0x5a606a));
    }
    const Shape2D arrow = Arrow({64, 108}, {64, 50}, 12);
    Rimmed(p, arrow, Vertical(arrow, Hex(0xffffff), Hex(0xbff0ff)), Hex(0x0d5c85), 3);
}

void DrawRoadBonus(Painter& p) {
    const Shape2D road = Shapes::Polygon({{50, 30}, {78, 30}, {118, 118}, {10, 118}});
    Sticker(p, road, Vertical(road, Hex(0x8a8f99), Hex(0x3a3d44)), Hex(0x6b4300), 5);
    p.Fill(Shapes::Segment({50, 30}, {12, 116}, 5), Hex(0xffc93d));
    p.Fill(Shapes::Segment({78, 30}, {116, 116}, 5), Hex(0xffc93d));
    // The dashes grow longer and wider toward the viewer, from 10 by 3 at the top to 24 by 6.5 at
    // the bottom, to match the widening road.
    for (auto [y0, y1, w] : {std::tuple{36.0f, 46.0f, 3.0f}, std::tuple{56.0f, 72.0f, 4.5f}, std::tuple{86.0f, 110.0f, 6.5f}})
        p.Fill(Shapes::Segment({64, y0}, {64, y1}, w), kWhite);
    const Shape2D star = Shapes::Polygon(Shapes::StarPoints({64, 20}, 18, 7.5f, 5));
    Rimmed(p, star, Vertical(star, Hex(0xfff6a0), Hex(0xffb400)), Hex(0x6b4300), 3);
    DrawSparkle(p, {20, 28}, 9, Hex(0xffe14d));
    DrawSparkle(p, {108, 38}, 7, Hex(0xffe14d));
}

void DrawBoxBonus(Painter& p) {
    const Shape2D body = Shapes::RoundedRect({14, 60}, {114, 116}, 8);
    // The lid is the part of an ellipse above y 62 joined to a straight strip, which takes it down
    // over the top of the body at y 60.
    const Shape2D lid = Shapes::Union(Shapes::Intersect(Shapes::Ellipse({64, 62}, {50, 34}), Shapes::Rect({0, 0}, {128, 62})),
                                      Shapes::Rect({14, 54}, {114, 62}));
    const Shape2D chest = Shapes::Union(body, lid);
    Shadow(p, Shapes::Grow(chest, 4));
    p.Fill(Shapes::Grow(chest, 4), Hex(0x2e1605));
    p.Fill(body, Vertical(body, Hex(0xb0672a), Hex(0x6b3a12)));
    p.Fill(lid, Vertical(lid, Hex(0xd38a45), Hex(0x8a4e1d)));
    // One gradient spans the chest from y 28 to 116 and serves bands and lock alike, so gold parts
    // at the same height match in colour.
    const Paint gold = Paint::Linear({0, 28}, Hex(0xfff0a0), {0, 116}, Hex(0xd48f00));
    for (float x : {28.0f, 92.0f}) p.Fill(Shapes::Intersect(chest, Shapes::Rect({x, 0}, {x + 9, 128})), gold);
    // This band covers the line where lid and body meet, so it follows both; the lock is painted
    // over it.
    p.Fill(Shapes::Intersect(chest, Shapes::Rect({0, 58}, {128, 66})), gold);
    const Shape2D lock = Shapes::RoundedRect({53, 56}, {75, 82}, 4);
    Rimmed(p, lock, gold, Hex(0x5a3500), 2.5f);
    p.Fill(Shapes::Union(Shapes::Circle({64, 66}, 3.5f), Shapes::Rect({62.5f, 66}, {65.5f, 75})), Hex(0x2e1605));
    DrawSparkle(p, {24, 30}, 9, Hex(0xffe14d));
    DrawSparkle(p, {106, 24}, 7, Hex(0xffe14d));
}

// `entering` changes only the opening's light and the sign: dark with a red barred ring when true,
// bright with a green check mark when false.
void DrawTunnel(Painter& p, bool entering) {
    const Shape2D opening = Shapes::Union(Shapes::Circle({64, 66}, 34), Shapes::Rect({30, 66}, {98, 118}));
    const Shape2D portal = Shapes::RoundedRect({8, 20}, {120, 118}, 22);
    // The opening is cut out of the frame and filled separately below, since its paint depends on
    // `entering`.
    Sticker(p, Shapes::Subtract(portal, opening), Paint::Linear({0, 20}, Hex(0xb9bfc8), {0, 118}, Hex(0x6b727d)), Hex(0x25292f), 4);
    if (entering) {
        p.Fill(opening, Paint::Radial({64, 80}, 50, Hex(0x3a3f4a), Hex(0x111318)));
    } else {
        p.Fill(opening, Paint::Radial({64, 84}, 48, Hex(0xfffbd6), Hex(0xffb52e)));
    }
    for (float a = 200; a < 340; a += 35) {
        const float r = a * engine::kDegToRad;
        // The joints between the stones run from radius 35 to 48 about the arch's centre, starting
        // just outside the opening's radius of 34.
        p.Fill(Shapes::Segment(Vec2{64, 66} + Vec2{std::cos(r), std::sin(r)} * 35, Vec2{64, 66} + Vec2{std::cos(r), std::sin(r)} * 48, 2.5f),
               Hex(0x4a505a));
    }
    const Vec2 sign{64, 88};
    if (entering) {
        const Shape2D ring = Shapes::Union(Shapes::Ring(sign, 19, 8), Shapes::Segment(sign + Vec2{-13, -13}, sign + Vec2{13, 13}, 8));
        // The white disc's radius 16 reaches just under the ring, which spans 15 to 23, so no
        // background shows between them. It must come before the ring to leave the bar visible.
        p.Fill(Shapes::Circle(sign, 16), Hex(0xffffff, 0.9f));
        Rimmed(p, ring, Paint::Solid(Hex(0xe8231b)), Hex(0x5a0805), 2);
    } else {
        const Shape2D disc = Shapes::Circle(sign, 20);
        Rimmed(p, disc, Vertical(disc, Hex(0x6fe36a), Hex(0x1b9a2c)), Hex(0x0b4a12), 3);
        p.Fill(CheckMark(sign + Vec2{-11, -9}, sign + Vec2{11, 10}, 6), kWhite);
    }
}

}  // namespace

namespace ItemArt {

// There is no default case: a value not listed paints nothing, so a new item needs its own case
// here.
void Draw(Painter& painter, TypeItems item) {
    switch (item) {
        case TypeItems::coin: return DrawCoin(painter);
        case TypeItems::key: return DrawKey(painter);
        case TypeItems::sneaker: return DrawSneaker(painter);
        case TypeItems::magnet: return DrawMagnet(painter);
        case TypeItems::jetpack: return DrawJetpack(painter);
        case TypeItems::trampoline: return DrawTrampoline(painter);
        case TypeItems::xpoint: return DrawXPoint(painter);
        case TypeItems::hoverboard: return DrawHoverboard(painter);
        case TypeItems::scoreBooster: return DrawScoreBooster(painter);
        case TypeItems::headStart: return DrawRocket(painter);
        case TypeItems::mysteryBox: return DrawMysteryBox(painter);
        case TypeItems::hoverbike: return DrawHoverbike(painter);
        case TypeItems::balloon: return DrawBalloon(painter);
        case TypeItems::missions: return DrawMissions(painter);
        case TypeItems::challenge: return DrawChallenge(painter);
        case TypeItems::nextGate: return DrawNextGate(painter);
        case TypeItems::roadBonus: return DrawRoadBonus(painter);
        case TypeItems::boxBonus: return DrawBoxBonus(painter);
        case TypeItems::startTunner: return DrawTunnel(painter, true);
        case TypeItems::endTunner: return DrawTunnel(painter, false);
    }
}

}  // namespace ItemArt
