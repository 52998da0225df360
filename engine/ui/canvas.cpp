/*
 * Keeps a program-wide list of created canvases and converts between canvas units and window
 * pixels. OnCreate lists a canvas and gives it a first scale; Resize stores the window size and
 * derives the scale, which the conversions read, so their results hold for the last Resize.
 * RootCanvases picks one world's outermost canvases from the shared list and sorts them for
 * drawing.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

// Every created canvas, so that finding the canvases does not walk the whole scene each frame.
std::vector<Canvas*>& AllCanvases() {
    static std::vector<Canvas*> all;
    return all;
}

// Sibling indices from the root down; the root's own index is its place among the world's roots.
std::vector<size_t> HierarchyKey(const Object& o) {
    std::vector<size_t> key;
    const Transform* t = &o.transform();
    while (t->parent()) {
        key.push_back(t->GetSiblingIndex());
        t = t->parent();
    }
    const auto& roots = o.world().roots();
    // The loop stops at the root, which has no sibling index to read here. The third child of the
    // second root ends up with the key {1, 2}; a parent's key is a prefix of its children's, so it
    // sorts before them.
    key.push_back(static_cast<size_t>(std::find(roots.begin(), roots.end(), &t->object()) - roots.begin()));
    std::reverse(key.begin(), key.end());
    return key;
}

bool InsideAnotherCanvas(const Object& o) {
    // Starts at the parent, so a canvas does not count as being inside itself. Disabled canvases
    // are skipped: one nested under a disabled canvas can still be a root.
    for (Transform* t = o.transform().parent(); t; t = t->parent())
        if (Canvas* c = t->object().GetComponent<Canvas>(); c && c->enabled()) return true;
    return false;
}

}  // namespace

Canvas::~Canvas() { Unlist(); }

void Canvas::Describe(FieldVisitor& v) {
    v.Field("referenceWidth", referenceWidth, Range{1, 16384});
    v.Field("referenceHeight", referenceHeight, Range{1, 16384});
    v.Field("scaleMode", scaleMode);
    v.Field("match", match);
    v.Field("sortOrder", sortOrder);
}

void Canvas::OnCreate() {
    if (!listed_) AllCanvases().push_back(this);
    listed_ = true;
    // Until the layout gives the window size, the reference stands in for it.
    Resize(referenceWidth, referenceHeight);
}

void Canvas::OnDestroyed() { Unlist(); }

void Canvas::Unlist() {
    if (!listed_) return;
    auto& all = AllCanvases();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    listed_ = false;
}

float Canvas::ScaleFor(CanvasScaleMode mode, float referenceWidth, float referenceHeight, float match,
                       float screenWidth, float screenHeight) {
    if (referenceWidth <= 0 || referenceHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1;
    const float sx = screenWidth / referenceWidth, sy = screenHeight / referenceHeight;
    switch (mode) {
        case CanvasScaleMode::shrink: return std::min(sx, sy);
        case CanvasScaleMode::matchWidthOrHeight:
            // Blending logarithms treats doubling and halving evenly. Window 960 x 800 on
            // reference 480 x 800 gives sx 2 and sy 1, so match 0.5 yields about 1.41.
            return std::exp(Lerp(std::log(sx), std::log(sy), Clamp01(match)));
        case CanvasScaleMode::constantPixelSize: return 1;
    }
    return 1;
}

void Canvas::Resize(float screenWidth, float screenHeight) {
    // At least one pixel each way, so that the scale stays above zero and can be divided by.
    screenWidth_ = std::max(screenWidth, 1.0f);
    screenHeight_ = std::max(screenHeight, 1.0f);
    scale_ = ScaleFor(scaleMode, referenceWidth, referenceHeight, match, screenWidth_, screenHeight_);
}

Vec2 Canvas::CanvasToScreen(Vec2 p) const { return {p.x * scale_, screenHeight_ - p.y * scale_}; }

Vec2 Canvas::ScreenToCanvas(Vec2 p) const { return {p.x / scale_, (screenHeight_ - p.y) / scale_}; }

RenderRect Canvas::CanvasToScreen(const CanvasRect& r) const {
    // The y axis flips, so the rectangle's upper edge, yMax, becomes its window top.
    return {r.xMin * scale_, screenHeight_ - r.yMax * scale_, r.Width() * scale_, r.Height() * scale_};
}

std::vector<Canvas*> Canvas::RootCanvases(const World& world) {
    struct Entry {
        Canvas* canvas;
        std::vector<size_t> key;
    };
    std::vector<Entry> found;
    for (Canvas* c : AllCanvases())
        if (&c->world() == &world && c->IsActiveAndEnabled() && !InsideAnotherCanvas(c->object()))
            found.push_back({c, HierarchyKey(c->object())});
    std::stable_sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortOrder != b.canvas->sortOrder) return a.canvas->sortOrder < b.canvas->sortOrder;
        return a.key < b.key;
    });
    std::vector<Canvas*> out;
    out.reserve(found.size());
    for (const Entry& e : found) out.push_back(e.canvas);
    return out;
}

}  // namespace engine
