/*
 * Turns a widget's anchors, pivot, position and size into a rectangle and remembers the results of
 * the last layout pass. PlaceIn only computes; StoreLayout records what the pass settled on. The
 * setters and RectInParent work from those records.
 */
#include "engine/ui/ui_rect.h"

#include <utility>

namespace engine {

void UiRect::Describe(FieldVisitor& v) {
    v.Field("anchorMin", anchorMin);
    v.Field("anchorMax", anchorMax);
    v.Field("pivot", pivot);
    v.Field("anchoredPosition", anchoredPosition);
    v.Field("sizeDelta", sizeDelta);
    v.Field("clipChildren", clipChildren);
}

UiRect::Placement UiRect::PlaceIn(const CanvasRect& parent, Vec2 offset) const {
    const Vec2 ps = parent.Size();
    const Vec2 size{ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x, ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    const Vec2 reference{parent.xMin + ps.x * Lerp(anchorMin.x, anchorMax.x, pivot.x),
                         parent.yMin + ps.y * Lerp(anchorMin.y, anchorMax.y, pivot.y)};
    Placement p;
    p.pivotPosition = reference + anchoredPosition + offset;
    // Parent 0 to 200 wide, anchors and pivot at 0.5 and sizeDelta 100: the pivot lands at 100 and
    // this spans -50 to 50.
    p.local = {-pivot.x * size.x, -pivot.y * size.y, (1 - pivot.x) * size.x, (1 - pivot.y) * size.y};
    return p;
}

// inParent_ already contains layoutAnchored_, so only the change since is added: 10 then and 25
// now moves it by 15.
CanvasRect UiRect::RectInParent() const { return inParent_.Moved(anchoredPosition - layoutAnchored_); }

void UiRect::SetWidth(float width) {
    // Inverts PlaceIn's size formula: width 300 in a 400-wide parent with anchors 0 and 1 stores
    // -100.
    sizeDelta.x = width - parentRect_.Width() * (anchorMax.x - anchorMin.x);
}

void UiRect::SetHeight(float height) {
    sizeDelta.y = height - parentRect_.Height() * (anchorMax.y - anchorMin.y);
}

void UiRect::StoreLayout(const CanvasRect& parentRect, const Placement& placement, Vec2 scale,
                         const UiMatrix& toCanvas, const CanvasRect& canvasRect) {
    parentRect_ = parentRect;
    rect_ = placement.local;
    const Vec2 p = placement.pivotPosition;
    inParent_ = {p.x + rect_.xMin * scale.x, p.y + rect_.yMin * scale.y, p.x + rect_.xMax * scale.x,
                 p.y + rect_.yMax * scale.y};
    // A negative scale swaps the edges; sorting them keeps min at or below max.
    if (inParent_.xMin > inParent_.xMax) std::swap(inParent_.xMin, inParent_.xMax);
    if (inParent_.yMin > inParent_.yMax) std::swap(inParent_.yMin, inParent_.yMax);
    toCanvas_ = toCanvas;
    canvasRect_ = canvasRect;
    layoutAnchored_ = anchoredPosition;
    laidOut_ = true;
}

}  // namespace engine
