#pragma once
// A scroll view: a content rectangle dragged inside a viewport that clips it.
//
// Dragging moves the content's anchoredPosition along the enabled axes. The content may not leave
// gaps inside the viewport: a content smaller than the viewport counts as viewport-sized around its
// pivot. Movement types:
//   clamped       the content stops at its edges
//   elastic       it can be pulled past an edge with growing resistance and springs back within
//                 `elasticity` seconds after release
//   unrestricted  no limits
// With `inertia` the content keeps moving after release, its speed falling to `decelerationRate`
// of itself each second. Motion runs on real time (it also moves while the game is paused).
// The viewport (the scroll view's own rectangle when not set) clips everything under it.
#include <string_view>

#include "engine/scene/component.h"
#include "engine/ui/ui_pointer_handler.h"
#include "engine/ui/ui_rect.h"

namespace engine {

enum class ScrollMovement { unrestricted, elastic, clamped };
template <>
struct EnumNames<ScrollMovement> {
    static constexpr std::string_view names[] = {"unrestricted", "elastic", "clamped"};
};

class ScrollView final : public Component, public UiPointerHandler {
    TRAMBOLT_COMPONENT(ScrollView)
public:
    ComponentRef<UiRect> content;
    /// None: the scroll view's own rectangle.
    ComponentRef<UiRect> viewport;
    bool horizontal = false;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::elastic;
    /// Seconds the elastic spring takes to bring the content back.
    float elasticity = 0.1f;
    bool inertia = true;
    /// Fraction of the speed left after one second of coasting.
    float decelerationRate = 0.135f;
    /// Content speed, in its anchoredPosition units per second (runtime only).
    Vec2 velocity;

    void Describe(FieldVisitor& v) override;
    void OnFrame() override;

    UiRect* Viewport() const;
    bool isDragging() const { return dragging_; }
    void StopMovement() { velocity = {}; }
    /// Advances the coasting and springing by `seconds` of real time (OnFrame calls it).
    void Tick(float seconds);

    bool WantsDrag() const override { return true; }
    void OnBeginDrag(const UiPointerEvent& e) override;
    void OnDrag(const UiPointerEvent& e) override;
    void OnEndDrag(const UiPointerEvent& e) override;

private:
    /// Canvas units per unit of the content's parent (the scale the content moves in).
    float ContentScale() const;
    /// The content's bounds on the canvas if its anchoredPosition were `anchored`, grown to the
    /// viewport's size where smaller.
    CanvasRect ContentBounds(Vec2 anchored) const;
    /// How far (canvas units) the content at `anchored` must move to close the gaps at its edges.
    Vec2 Offset(Vec2 anchored) const;
    Vec2 AxisMask(Vec2 v) const { return {horizontal ? v.x : 0, vertical ? v.y : 0}; }

    bool dragging_ = false;
    Vec2 pointerStart_, contentStart_;
    Vec2 previousPosition_;
    bool havePrevious_ = false;
};

}  // namespace engine
