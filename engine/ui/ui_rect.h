#pragma once
// A widget's rectangle, placed inside its parent's rectangle by anchors, pivot, position and size.
//
//   anchorMin, anchorMax  corners of the anchor box, as fractions of the parent's rectangle
//                         ((0, 0) bottom-left, (1, 1) top-right). Equal anchors pin a point; apart,
//                         the rectangle stretches with the parent.
//   sizeDelta             size added to the anchor box: the size itself when the anchors are equal
//   pivot                 the point of the rectangle (fractions of it) that the position places, and
//                         about which the object's scale and rotation apply
//   anchoredPosition      from the pivot's reference point (the pivot's spot inside the anchor box)
//                         to the pivot, in the parent's units
//
// So:  size  = parent size * (anchorMax - anchorMin) + sizeDelta
//      pivot = parent min + parent size * lerp(anchorMin, anchorMax, pivot) + anchoredPosition
//                         + the transform's local position (x, y)
// and the rectangle spans pivot - pivot fraction * size to pivot + (1 - pivot fraction) * size.
// The transform's local position adds to the anchored position, so that code placing a copy at a
// local position works as on any other object; its local scale and its rotation about z turn and
// grow the widget about the pivot. An object under a canvas without a UiRect fills its parent's
// rectangle (moved, turned and scaled by its transform).
//
// Units are canvas units, y up (ui_geometry.h). The computed values below are written by each
// layout pass (LayoutUi) and read as of the last one; an object hidden since keeps its old values.
#include "engine/scene/component.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

class UiRect final : public Component {
    TRAMBOLT_COMPONENT(UiRect)
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};
    /// Cuts what the descendants draw (and where they take the pointer) to this rectangle.
    bool clipChildren = false;

    void Describe(FieldVisitor& v) override;

    /// Where the pivot goes and the rectangle around it, for a parent rectangle (in the parent's
    /// local space) and the transform's local offset.
    struct Placement {
        Vec2 pivotPosition;
        CanvasRect local;  ///< around the pivot: pivot at (0, 0)
    };
    Placement PlaceIn(const CanvasRect& parentRect, Vec2 offset) const;

    /// The rectangle in its own local space (pivot at the origin).
    const CanvasRect& rect() const { return rect_; }
    Vec2 size() const { return rect_.Size(); }
    /// Its bounds on the canvas (turned and scaled as drawn).
    const CanvasRect& canvasRect() const { return canvasRect_; }
    /// Local space to canvas space.
    const UiMatrix& toCanvas() const { return toCanvas_; }
    /// The parent's rectangle in the parent's local space.
    const CanvasRect& parentRect() const { return parentRect_; }
    /// Where it sits in the parent's local space (scaled, not turned), following changes of
    /// anchoredPosition made since the last layout.
    CanvasRect RectInParent() const;
    /// anchoredPosition as it was at the last layout.
    Vec2 layoutAnchoredPosition() const { return layoutAnchored_; }
    /// False until a layout pass has placed it.
    bool laidOut() const { return laidOut_; }

    /// Sets the width (height) keeping the anchors, as of the parent's size at the last layout.
    void SetWidth(float width);
    void SetHeight(float height);

    /// Stores one layout pass's results (LayoutUi calls this).
    void StoreLayout(const CanvasRect& parentRect, const Placement& placement, Vec2 scale, const UiMatrix& toCanvas,
                     const CanvasRect& canvasRect);

private:
    CanvasRect rect_, canvasRect_, parentRect_, inParent_;
    UiMatrix toCanvas_;
    Vec2 layoutAnchored_;
    bool laidOut_ = false;
};

}  // namespace engine
