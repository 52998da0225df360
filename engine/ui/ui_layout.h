#pragma once
// One layout pass over every canvas of a world, and hit testing on its result.
//
// LayoutUi places every active widget (UiRect), writes the results into the UiRects, brings sliders'
// and buttons' visuals up to date, and returns the widgets as a flat list in drawing order: canvases
// in their order, each depth first, a parent before its children, later siblings after (on top of)
// earlier ones. Objects that are not active in the hierarchy are left out with their subtrees.
#include <vector>

#include "engine/ui/ui_geometry.h"

namespace engine {

class Canvas;
class Object;
class World;

struct UiNode {
    Object* object = nullptr;
    /// The root canvas the node is drawn on.
    Canvas* canvas = nullptr;
    /// Index of the parent node; -1 for a canvas.
    int parent = -1;
    /// The node's local space (pivot at the origin) to canvas units.
    UiMatrix toCanvas;
    /// Its rectangle in its local space.
    CanvasRect local;
    /// The bounds of that rectangle on the canvas.
    CanvasRect bounds;
    /// What its ancestors cut it to, on the canvas; meaningful when `clipped`.
    CanvasRect clip;
    bool clipped = false;
};

/// Valid until objects of the world are destroyed, moved in the hierarchy or shown or hidden; the
/// UI lays out again each frame.
struct UiTree {
    float screenWidth = 0, screenHeight = 0;
    std::vector<UiNode> nodes;
};

/// Lays out every root canvas of `world` for a window of that many pixels.
UiTree LayoutUi(World& world, float screenWidth, float screenHeight);

/// Whether an object takes the pointer: it has an enabled image or label whose raycastTarget is set,
/// or an enabled InputSurface.
bool TakesPointer(const Object& object);

/// The topmost node under a window point (pixels, origin top-left) that takes the pointer, inside
/// its clip; -1 when none.
int HitTestIndex(const UiTree& tree, Vec2 screenPoint);
Object* HitTest(const UiTree& tree, Vec2 screenPoint);

}  // namespace engine
