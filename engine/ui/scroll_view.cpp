/*
 * Moves a content rectangle by changing its anchoredPosition, from drags and from per-frame
 * motion. Offset is the shared limit check: it measures the gap a proposed position would open,
 * and OnDrag and Tick correct by it according to the movement type. While a drag lasts, Tick only
 * estimates velocity; afterwards it uses that velocity to coast or spring back. Bounds are in
 * canvas units and positions in the content's parent units, with ContentScale converting between
 * them.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

// Resistance of an elastic pull: grows with the overshoot, never reaching the viewport's size.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // An overshoot of 100 in a viewport of 400 gives (1 - 1 / 1.1375) * 400, about 48. The sign
    // follows the overshoot.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

}  // namespace

void ScrollView::Describe(FieldVisitor& v) {
    v.Field("content", content);
    v.Field("viewport", viewport);
    v.Field("horizontal", horizontal);
    v.Field("vertical", vertical);
    v.Field("movementType", movementType);
    v.Field("elasticity", elasticity);
    v.Field("inertia", inertia);
    v.Field("decelerationRate", decelerationRate);
}

UiRect* ScrollView::Viewport() const {
    if (UiRect* r = viewport.get()) return r;
    return object().GetComponent<UiRect>();
}

float ScrollView::ContentScale() const {
    const UiRect* c = content.get();
    if (!c) return 1;
    const float own = std::fabs(c->transform().localScale().x);
    // The content's own scale is divided out, because anchoredPosition is measured in its parent's
    // units. A scale near zero falls back to 1, so callers can divide by the result.
    const float s = own > 1e-6f ? c->toCanvas().ScaleX() / own : 0;
    return s > 1e-6f ? s : 1;
}

CanvasRect ScrollView::ContentBounds(Vec2 anchored) const {
    const UiRect* c = content.get();
    const UiRect* view = Viewport();
    // canvasRect belongs to the last layout, so it is shifted by the distance from the position
    // used there. This lets a position be tested before it is laid out.
    CanvasRect r = c->canvasRect().Moved((anchored - c->layoutAnchoredPosition()) * ContentScale());
    const CanvasRect v = view->canvasRect();
    // A content smaller than the viewport is treated as viewport-sized, placed by its pivot.
    if (r.Width() < v.Width()) {
        const float extra = v.Width() - r.Width();
        r.xMin -= extra * c->pivot.x;
        r.xMax += extra * (1 - c->pivot.x);
    }
    if (r.Height() < v.Height()) {
        const float extra = v.Height() - r.Height();
        // With pivot.y 1, content 300 tall in a viewport of 400 grows by 100 at the bottom, and
        // its top stays put.
        r.yMin -= extra * c->pivot.y;
        r.yMax += extra * (1 - c->pivot.y);
    }
    return r;
}

Vec2 ScrollView::Offset(Vec2 anchored) const {
    if (movementType == ScrollMovement::unrestricted || !content || !Viewport()) return {};
    const CanvasRect r = ContentBounds(anchored);
    const CanvasRect v = Viewport()->canvasRect();
    Vec2 offset;
    if (horizontal) {
        // The bounds are at least viewport-sized, so only one side of an axis can show a gap. The
        // small tolerance keeps rounding from counting as one.
        if (r.xMin > v.xMin + 0.001f) offset.x = v.xMin - r.xMin;
        else if (r.xMax < v.xMax - 0.001f) offset.x = v.xMax - r.xMax;
    }
    if (vertical) {
        if (r.yMax < v.yMax - 0.001f) offset.y = v.yMax - r.yMax;
        else if (r.yMin > v.yMin + 0.001f) offset.y = v.yMin - r.yMin;
    }
    return offset;
}

void ScrollView::OnBeginDrag(const UiPointerEvent& e) {
    UiRect* c = content.get();
    if (!c || !Viewport()) return;
    dragging_ = true;
    velocity = {};
    // Drags are measured from these starting points, so corrections made at an edge do not build
    // up between events.
    pointerStart_ = e.canvasPosition;
    contentStart_ = c->anchoredPosition;
}

void ScrollView::OnDrag(const UiPointerEvent& e) {
    UiRect* c = content.get();
    if (!dragging_ || !c || !Viewport()) return;
    const float k = ContentScale();
    const Vec2 delta = AxisMask(e.canvasPosition - pointerStart_) * (1 / k);
    Vec2 position = contentStart_ + delta;
    const Vec2 offset = Offset(position);  // canvas units
    if (movementType == ScrollMovement::clamped) {
        position = position + offset * (1 / k);
    } else if (movementType == ScrollMovement::elastic) {
        const CanvasRect v = Viewport()->canvasRect();
        // Goes back to the edge, then out again by the resisted amount: a pull of 100 past the
        // edge of a 400 viewport shows as about 48.
        if (offset.x != 0) position.x = position.x + (offset.x - RubberDelta(offset.x, v.Width())) / k;
        if (offset.y != 0) position.y = position.y + (offset.y - RubberDelta(offset.y, v.Height())) / k;
    }
    c->anchoredPosition = position;
}

void ScrollView::OnEndDrag(const UiPointerEvent&) { dragging_ = false; }

void ScrollView::OnFrame() { Tick(world().clock().unscaledDeltaTime); }

void ScrollView::Tick(float dt) {
    UiRect* c = content.get();
    // Offset relies on laid-out rectangles, and the velocity estimate divides by dt.
    if (!c || !Viewport() || !c->laidOut() || dt <= 0) return;
    const float k = ContentScale();
    Vec2 position = c->anchoredPosition;
    if (!dragging_) {
        const Vec2 offset = Offset(position) * (1 / k);
        for (int axis = 0; axis < 2; ++axis) {
            if (!(axis == 0 ? horizontal : vertical)) continue;
            float& p = axis == 0 ? position.x : position.y;
            float& speed = axis == 0 ? velocity.x : velocity.y;
            const float off = axis == 0 ? offset.x : offset.y;
            if (movementType == ScrollMovement::elastic && off != 0) {
                // SmoothDamp also updates `speed`, so coasting past an edge passes into the spring
                // without a jump.
                p = SmoothDamp(p, p + off, speed, std::max(elasticity, 1e-4f), dt);
                if (std::fabs(speed) < 1) speed = 0;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135,
                // half a second leaves about 0.37 of the speed.
                speed *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
                if (std::fabs(speed) < 1) speed = 0;
                p += speed * dt;
            } else {
                speed = 0;
            }
        }
        if (movementType == ScrollMovement::clamped) {
            // Checked again after the coasting step, which may have crossed an edge; the blocked
            // axis loses its speed.
            const Vec2 back = Offset(position) * (1 / k);
            if (back.x != 0) velocity.x = 0;
            if (back.y != 0) velocity.y = 0;
            position = position + back;
        }
        c->anchoredPosition = position;
    } else if (inertia && havePrevious_) {
        const Vec2 step = (position - previousPosition_) * (1 / dt);
        // Moves a share of the way to the latest speed, 20% at dt 0.02, to smooth out uneven
        // pointer steps. Holding still before release lets the velocity fade.
        velocity = velocity + (step - velocity) * std::min(dt * 10, 1.0f);
    }
    previousPosition_ = c->anchoredPosition;
    havePrevious_ = true;
}

}  // namespace engine
