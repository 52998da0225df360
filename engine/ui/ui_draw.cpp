/*
 * Turns laid-out UI nodes into quads in window pixels, appended in node order so that later nodes
 * land on top. For each node BuildUiQuads makes a NodePainter, lets DrawImage and DrawLabel work
 * out rectangles in the node's local space, and hands the new quads to the node's effects. All
 * quads are made in NodePainter::Rect, which maps, mirrors, turns and clips them. A label keeps
 * its text layout in a cache between builds.
 */
#include "engine/ui/ui_draw.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/object.h"
#include "engine/text/text_layout.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/label_layout_cache.h"
#include "engine/ui/ui_quad_effect.h"

namespace engine {

namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

bool Overlaps(const RenderRect& a, const RenderRect& b) {
    return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
}

// Emits the quads of one node: local rectangles mapped through the node's matrix onto the window.
class NodePainter {
public:
    // Converts the clip to window pixels once per node; without a clip, `clip_` keeps its default
    // and is not consulted.
    NodePainter(const UiNode& node, std::vector<UiQuad>& out) : node_(node), canvas_(*node.canvas), out_(out) {
        if (node.clipped) clip_ = canvas_.CanvasToScreen(node.clip);
    }

    /// `uv` is top-left first (v down) for the local rectangle's top-left corner (y up).
    void Rect(const CanvasRect& local, RenderRect uv, Color color, TextureId texture, Vec2 snap = {}) {
        if (local.Empty()) return;
        UiQuad q;
        const UiMatrix& m = node_.toCanvas;
        if (m.AxisAligned()) {
            q.rect = canvas_.CanvasToScreen(m.MapBounds(local));
            q.rect.x += snap.x;
            q.rect.y += snap.y;
            if (q.rect.Empty()) return;
            // A mirrored widget shows its texture mirrored: a negative uv extent reads it backwards.
            if (m.a < 0) uv = {uv.x + uv.width, uv.y, -uv.width, uv.height};
            if (m.d < 0) uv = {uv.x, uv.y + uv.height, uv.width, -uv.height};
        } else {
            // Turned: the rectangle at its scaled size around its mapped centre, turned by the
            // angle local x makes on the canvas (counter-clockwise, as the quad's rotation is). A
            // mirror comes out as a half turn of a rectangle read upside down.
            const Vec2 centre = m.Apply(local.Center());
            // The quad is an unturned rectangle plus an angle, so its size comes from the axis
            // scales. A 100 x 20 rectangle turned by 45 degrees must stay 100 x 20 here; MapBounds
            // would make it about 85 x 85.
            const float w = local.Width() * m.ScaleX(), h = local.Height() * m.ScaleY();
            q.rect = canvas_.CanvasToScreen({centre.x - w / 2, centre.y - h / 2, centre.x + w / 2, centre.y + h / 2});
            if (q.rect.Empty()) return;
            q.rotation = std::atan2(m.b, m.a) * kRadToDeg;
            // A negative determinant means one axis is mirrored. With scale (-1, 1) and a turn of
            // 30 degrees, atan2 gives -150; that half turn reverses both axes, and flipping v puts
            // the vertical one right again.
            if (m.a * m.d - m.b * m.c < 0) uv = {uv.x, uv.y + uv.height, uv.width, -uv.height};
        }
        q.uv = uv;
        q.color = color;
        q.texture = texture;
        if (node_.clipped) {
            // A quad wholly outside the clip is dropped; one partly inside keeps its full
            // rectangle and carries the clip with it.
            if (!Overlaps(UiQuadBounds(q), clip_)) return;
            q.clip = clip_;
        }
        out_.push_back(q);
    }

    const Canvas& canvas() const { return canvas_; }
    const UiNode& node() const { return node_; }
    // Lets the caller skip a node whose clip has no area before any image or text work is done.
    bool ClippedAway() const { return node_.clipped && clip_.Empty(); }

private:
    const UiNode& node_;
    const Canvas& canvas_;
    std::vector<UiQuad>& out_;
    RenderRect clip_;
};

// The part of `uv` that matches the part `sub` of the local rectangle `whole`.
RenderRect SubUv(const CanvasRect& whole, const CanvasRect& sub, const RenderRect& uv) {
    // Divides by the size of `whole`, which therefore must not be empty. With `whole` spanning y
    // 0..100 and `sub` 0..25, fy0 is 0.75 and fy1 is 1: the bottom quarter of the picture.
    const float w = whole.Width(), h = whole.Height();
    const float fx0 = (sub.xMin - whole.xMin) / w, fx1 = (sub.xMax - whole.xMin) / w;
    const float fy0 = (whole.yMax - sub.yMax) / h, fy1 = (whole.yMax - sub.yMin) / h;  // from the top
    return {uv.x + uv.width * fx0, uv.y + uv.height * fy0, uv.width * (fx1 - fx0), uv.height * (fy1 - fy0)};
}

// A sector fill drawn as thin rectangles: the rectangle is cut into a grid of about two window pixels
// per cell, and each row's runs of cells whose centres lie inside the sector become one quad.
void RadialFill(NodePainter& paint, const CanvasRect& r, const RenderRect& uv, const Image& image, Color color,
                TextureId texture) {
    const float amount = Clamp01(image.fillAmount);
    const float sweep = amount * 360.0f;
    static constexpr float kStart[] = {-90, 0, 90, 180};  // bottom, right, top, left
    // An origin outside 0..3 is clamped, which keeps the index inside the table.
    const float start = kStart[std::clamp(image.fillOrigin, 0, 3)];
    const Vec2 c = r.Center();
    const CanvasRect screen = paint.node().toCanvas.MapBounds(r);
    const float pixels = paint.canvas().scale();
    // The limits bound the work to 64 x 64 cells. At canvas scale 2, a width of 30 units gives 30
    // columns; 200 units would give 200, so it is held to 64 and each cell is about 6 pixels wide.
    const int cols = std::clamp(static_cast<int>(screen.Width() * pixels / 2), 4, 64);
    const int rows = std::clamp(static_cast<int>(screen.Height() * pixels / 2), 4, 64);
    const float cw = r.Width() / static_cast<float>(cols), ch = r.Height() / static_cast<float>(rows);
    // atan2 gives -180..180, so the distance from the start angle is wrapped into 0..360 before it
    // is compared. From the bottom (-90) to a point on the left (180) it is 270 counter-clockwise,
    // and -270, wrapped to 90, clockwise.
    auto inside = [&](float x, float y) {
        const float angle = std::atan2(y - c.y, x - c.x) * kRadToDeg;
        float delta = image.fillClockwise ? start - angle : angle - start;
        delta = std::fmod(delta, 360.0f);
        if (delta < 0) delta += 360.0f;
        return delta <= sweep;
    };
    // A row can hold more than one run: counter-clockwise from the top with a sweep of 300, rows
    // above the centre have a gap where the angle lies between 30 and 90.
    for (int row = 0; row < rows; ++row) {
        const float y0 = r.yMin + ch * static_cast<float>(row), y1 = y0 + ch;
        int col = 0;
        while (col < cols) {
            while (col < cols && !inside(r.xMin + cw * (static_cast<float>(col) + 0.5f), (y0 + y1) * 0.5f)) ++col;
            const int first = col;
            while (col < cols && inside(r.xMin + cw * (static_cast<float>(col) + 0.5f), (y0 + y1) * 0.5f)) ++col;
            if (col > first) {
                const CanvasRect cell{r.xMin + cw * static_cast<float>(first), y0, r.xMin + cw * static_cast<float>(col), y1};
                paint.Rect(cell, SubUv(r, cell, uv), color, texture);
            }
        }
    }
}

// Fits the rectangle to the sprite's shape first and applies the fill afterwards, so the fill
// amount is measured on the visible picture. With no sprite the quad keeps a default texture id
// and the full uv.
void DrawImage(NodePainter& paint, Image& image, UiTextures* textures) {
    CanvasRect r = paint.node().local;
    if (r.Empty()) return;
    Sprite* sprite = image.sprite.get();
    RenderRect uv{0, 0, 1, 1};
    TextureId texture;
    if (sprite) {
        uv = sprite->uv;
        if (textures) texture = textures->SpriteTexture(*sprite);
        if (image.preserveAspect) {
            const float aspect = sprite->Aspect();
            const Vec2 centre = r.Center();
            float w = r.Width(), h = r.Height();
            // Only one side shrinks, so the picture stays inside the widget: 200 x 100 with aspect
            // 1 becomes 100 x 100 around the same centre.
            if (w / h > aspect) w = h * aspect;
            else h = w / aspect;
            r = {centre.x - w / 2, centre.y - h / 2, centre.x + w / 2, centre.y + h / 2};
        }
    }
    const Color color = image.DrawColor();
    const float amount = Clamp01(image.fillAmount);
    // Empty and full fills leave here, so a full radial fill costs one quad and not a grid of
    // them.
    if (amount <= 0) return;
    if (amount >= 1) return paint.Rect(r, uv, color, texture);
    CanvasRect part = r;
    switch (image.fillMethod) {
        // For x 0..200 and amount 0.25, origin 1 keeps 150..200 and any other origin keeps 0..50.
        // The vertical case works the same way, with origin 1 filling from the top.
        case FillMethod::horizontal:
            if (image.fillOrigin == 1) part.xMin = r.xMax - r.Width() * amount;
            else part.xMax = r.xMin + r.Width() * amount;
            break;
        case FillMethod::vertical:
            if (image.fillOrigin == 1) part.yMin = r.yMax - r.Height() * amount;
            else part.yMax = r.yMin + r.Height() * amount;
            break;
        case FillMethod::radial360: return RadialFill(paint, r, uv, image, color, texture);
    }
    // The uv is cut along with the rectangle, so a partial fill uncovers the picture and does not
    // squeeze it.
    paint.Rect(part, SubUv(r, part, uv), color, texture);
}

TextAlignment Horizontal(TextAnchor a) {
    static constexpr TextAlignment kColumns[] = {TextAlignment::left, TextAlignment::center, TextAlignment::right};
    // Relies on TextAnchor counting row by row with three columns each: value 5 gives column 2,
    // the right one. DrawLabel divides the same value by 3 to get the row.
    return kColumns[static_cast<int>(a) % 3];
}

// Lays the text out in window pixels and divides by the canvas scale `s` to place the glyphs in
// local units, which NodePainter maps back to the window.
void DrawLabel(NodePainter& paint, Label& label, const UiDrawContext& context) {
    const FontSet* fonts = label.font ? label.font->fonts : context.defaultFont;
    if (!fonts || fonts->Empty() || !context.atlas || !context.textures || label.text.empty()) return;
    const CanvasRect& r = paint.node().local;
    const float s = paint.canvas().scale();
    TextStyle style;
    style.pixelSize = label.fontSize * s;
    // The negated test turns away a NaN size as well as zero and negative ones.
    if (!(style.pixelSize > 0)) return;
    style.maxWidth = label.wordWrap && r.Width() > 0 ? r.Width() * s : 0;
    style.alignment = Horizontal(label.alignment);
    style.lineSpacing = label.lineSpacing;
    style.color = label.color;
    style.richText = label.richText;

    LabelLayoutCache& cache = label.LayoutCache();
    // The style contains the pixel size and wrap width, so a stored layout belongs to one canvas
    // scale. The tint is not stored with it: it is multiplied into the glyph colours below, so
    // changing it needs no new layout.
    if (!cache.Matches(label.text, fonts, style)) {
        cache.layout = LayoutText(*fonts, std::string_view(label.text), style);
        cache.text = label.text;
        cache.fonts = fonts;
        cache.style = style;
        cache.valid = true;
    }
    const TextLayout& layout = cache.layout;
    const float blockWidth = (style.maxWidth > 0 ? style.maxWidth : layout.width) / s;
    const float blockHeight = layout.height / s;
    float left = r.xMin;
    // With a wrap width the block is as wide as the rectangle and starts at its left edge, and
    // alignment is left to the layout. Without one, the block itself is shifted here.
    if (style.maxWidth <= 0) {
        if (style.alignment == TextAlignment::center) left = r.Center().x - blockWidth / 2;
        else if (style.alignment == TextAlignment::right) left = r.xMax - blockWidth;
    }
    // Rows count from the top: 0 puts the block's top at the rectangle's top, 1 centres it, and
    // others rest it on the bottom.
    const int row = static_cast<int>(label.alignment) / 3;
    const float top = row == 0 ? r.yMax : (row == 1 ? r.Center().y + blockHeight / 2 : r.yMin + blockHeight);

    // Glyphs are rasterised for whole window pixels; when the label is drawn unscaled and unturned,
    // put the block's corner on a whole pixel so that they stay sharp.
    Vec2 snap;
    const UiMatrix& m = paint.node().toCanvas;
    if (m.AxisAligned() && std::fabs(m.a - 1) < 1e-4f && std::fabs(m.d - 1) < 1e-4f) {
        // The same shift goes to every glyph, so spacing is unchanged: a corner at x 10.3 moves
        // the whole block by -0.3.
        const Vec2 corner = paint.canvas().CanvasToScreen(m.Apply({left, top}));
        snap = {std::round(corner.x) - corner.x, std::round(corner.y) - corner.y};
    }
    const Color tint = label.tint;
    for (const GlyphQuad& g : BuildQuads(layout, *context.atlas)) {
        // Glyph y runs down from the block's top while local y runs up, so y1 becomes the lower
        // edge.
        const CanvasRect local{left + g.x0 / s, top - g.y1 / s, left + g.x1 / s, top - g.y0 / s};
        paint.Rect(local, {g.u0, g.v0, g.u1 - g.u0, g.v1 - g.v0}, Multiply(g.color, tint),
                   context.textures->AtlasPage(g.page), snap);
    }
}

}  // namespace

void BuildUiQuads(World& world, const UiDrawContext& context, std::vector<UiQuad>& out) {
    BuildUiQuads(LayoutUi(world, context.screenWidth, context.screenHeight), context, out);
}

void BuildUiQuads(const UiTree& tree, const UiDrawContext& context, std::vector<UiQuad>& out) {
    for (const UiNode& node : tree.nodes) {
        NodePainter paint(node, out);
        if (paint.ClippedAway()) continue;
        // An index, not a pointer, because the vector may move its storage as quads are added.
        const size_t first = out.size();
        Object& o = *node.object;
        // The image goes first so that a label on the same object is drawn over it.
        if (Image* image = o.GetComponent<Image>(); image && image->enabled()) DrawImage(paint, *image, context.textures);
        if (Label* label = o.GetComponent<Label>(); label && label->enabled()) DrawLabel(paint, *label, context);
        if (out.size() == first) continue;
        // Effects may change this node's quads in place but cannot add or remove any through the
        // span. Each one sees the changes of those before it. The span must not be kept after the
        // call, as later nodes can make `out` reallocate.
        for (UiQuadEffect* effect : o.GetComponents<UiQuadEffect>())
            if (effect->enabled())
                effect->ModifyQuads(std::span<UiQuad>(out.data() + first, out.size() - first));
    }
}

}  // namespace engine
