/*
 * Places the widgets of each root canvas into one flat list and finds which of them lies under a
 * point. A LayoutPass per canvas walks the hierarchy; each visit derives a node's matrix, bounds
 * and clip from its parent's node, stores them in the UiRect and then descends. Hit testing walks
 * the finished list backwards, so it meets the topmost nodes first.
 */
#include "engine/ui/ui_layout.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_surface.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_rect.h"

namespace engine {

namespace {

class LayoutPass {
public:
    LayoutPass(UiTree& tree, Canvas& canvas) : tree_(tree), canvas_(canvas) {}

    void Run() {
        canvas_.Resize(tree_.screenWidth, tree_.screenHeight);
        const Vec2 size = canvas_.size();
        Object& root = canvas_.object();
        UiNode node;
        node.object = &root;
        node.canvas = &canvas_;
        // The canvas's local origin is its centre, while canvas units start at the bottom-left
        // corner. At 480 x 800, local x runs -240..240 and the shift by 240 brings it to 0..480.
        node.local = {-size.x / 2, -size.y / 2, size.x / 2, size.y / 2};
        node.toCanvas = UiMatrix::TRS({size.x / 2, size.y / 2}, 0, {1, 1});
        node.bounds = {0, 0, size.x, size.y};
        if (UiRect* r = root.GetComponent<UiRect>())
            r->StoreLayout(node.local, {{0, 0}, node.local}, {1, 1}, node.toCanvas, node.bounds);
        const int index = Push(node);
        Children(root, index);
    }

private:
    int Push(const UiNode& node) {
        tree_.nodes.push_back(node);
        return static_cast<int>(tree_.nodes.size()) - 1;
    }

    void Children(Object& parent, int parentIndex) {
        for (Transform* child : parent.transform().children()) Visit(child->object(), parentIndex);
    }

    void Visit(Object& o, int parentIndex) {
        if (!o.activeInHierarchy() || o.isDestroyed()) return;
        // Copied, because Push can move the nodes when the vector grows.
        const UiNode parent = tree_.nodes[static_cast<size_t>(parentIndex)];
        const Transform& t = o.transform();
        const Vec3 lp = t.localPosition();
        const Vec3 ls = t.localScale();
        const Vec2 scale{ls.x, ls.y};

        UiRect* rect = o.GetComponent<UiRect>();
        // Sliders move their parts' anchors before the parts are placed.
        if (Slider* slider = o.GetComponent<Slider>(); slider && slider->IsActiveAndEnabled()) slider->UpdateVisuals();
        // Without a UiRect the object takes its parent's local rectangle, with the pivot at its
        // own transform position.
        UiRect::Placement placement{{lp.x, lp.y}, parent.local};
        if (rect) placement = rect->PlaceIn(parent.local, {lp.x, lp.y});

        UiNode node;
        node.object = &o;
        node.canvas = &canvas_;
        node.parent = parentIndex;
        node.local = placement.local;
        // Most UI objects are not turned: their roll is 0 without working the angles out.
        const Quat turn = t.localRotation();
        const float roll = turn.x == 0 && turn.y == 0 && turn.z == 0 ? 0.0f : t.localEulerAngles().z;
        // The local map applies first and the parent's second, so a parent's turn and scale carry
        // down to its descendants.
        node.toCanvas = parent.toCanvas * UiMatrix::TRS(placement.pivotPosition, roll, scale);
        node.bounds = node.toCanvas.MapBounds(node.local);
        node.clip = parent.clip;
        node.clipped = parent.clipped;
        // The parent is asked, not this object, so a clipping widget does not cut itself. The clip
        // is the parent's axis-aligned bounds, even when the parent is turned.
        if (ClipsChildren(*parent.object)) {
            // A parent that clips cuts its children to its own bounds, within its own clip.
            node.clip = parent.clipped ? Intersect(parent.clip, parent.bounds) : parent.bounds;
            node.clipped = true;
        }
        if (rect) rect->StoreLayout(parent.local, placement, scale, node.toCanvas, node.bounds);
        if (Button* button = o.GetComponent<Button>()) button->ApplyColors();
        // Noted before the descent, because ClipsChildren must already know the viewport when the
        // viewport's children are visited.
        if (ScrollView* scroll = o.GetComponent<ScrollView>(); scroll && scroll->IsActiveAndEnabled())
            if (UiRect* view = scroll->Viewport()) viewports_.push_back(&view->object());
        // Pushed before its children, which need its index and must be drawn after it.
        const int index = Push(node);
        Children(o, index);
    }

    bool ClipsChildren(const Object& o) const {
        if (const UiRect* r = o.GetComponent<UiRect>(); r && r->clipChildren) return true;
        return std::find(viewports_.begin(), viewports_.end(), &o) != viewports_.end();
    }

    UiTree& tree_;
    Canvas& canvas_;
    std::vector<const Object*> viewports_;
};

}  // namespace

UiTree LayoutUi(World& world, float screenWidth, float screenHeight) {
    UiTree tree;
    tree.screenWidth = screenWidth;
    tree.screenHeight = screenHeight;
    // Each canvas gets a fresh pass, with its own viewport list, appending to the same tree.
    for (Canvas* canvas : Canvas::RootCanvases(world)) LayoutPass(tree, *canvas).Run();
    return tree;
}

bool TakesPointer(const Object& object) {
    for (const Graphic* g : object.GetComponents<Graphic>())
        if (g->enabled() && g->raycastTarget) return true;
    const InputSurface* surface = object.GetComponent<InputSurface>();
    return surface && surface->enabled();
}

int HitTestIndex(const UiTree& tree, Vec2 screenPoint) {
    // The test comes before the decrement, so the unsigned index ends cleanly at 0 and an empty
    // tree gives -1.
    for (size_t i = tree.nodes.size(); i-- > 0;) {
        const UiNode& node = tree.nodes[i];
        // Converted for each node, since nodes may belong to different canvases.
        const Vec2 p = node.canvas->ScreenToCanvas(screenPoint);
        if (node.clipped && !node.clip.Contains(p)) continue;
        // The bounds are a cheap first test; the local test below decides. A 100 x 20 widget
        // turned by 45 degrees has bounds of about 85 x 85, whose corners are not on the widget.
        if (!node.bounds.Contains(p) || !TakesPointer(*node.object)) continue;
        UiMatrix inverse;
        // A widget scaled to zero has no inverse and cannot be hit.
        if (!node.toCanvas.Invert(inverse)) continue;
        if (node.local.Contains(inverse.Apply(p))) return static_cast<int>(i);
    }
    return -1;
}

Object* HitTest(const UiTree& tree, Vec2 screenPoint) {
    const int i = HitTestIndex(tree, screenPoint);
    return i < 0 ? nullptr : tree.nodes[static_cast<size_t>(i)].object;
}

}  // namespace engine
