/*
 * Keeps a value within its range and maps it to and from positions on a track. Pointer events
 * become a fraction of the track, then a value through SetValue, which constrains it, moves the
 * fill and handle anchors and notifies. OnPointerDown must come before OnDrag, since it sets the
 * grip offset that the drag subtracts.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/object.h"

namespace engine {

void Slider::Describe(FieldVisitor& v) {
    v.Field("interactable", interactable);
    v.Field("minValue", minValue);
    v.Field("maxValue", maxValue);
    v.Field("wholeNumbers", wholeNumbers);
    v.Field("value", value);
    v.Field("direction", direction);
    v.Field("fillRect", fillRect);
    v.Field("handleRect", handleRect);
    v.Field("onValueChanged", onValueChanged);
}

float Slider::Constrain(float v) const {
    // The limits may be given in either order, while std::clamp needs the lower one first.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = static_cast<float>(RoundToInt(v));
    return v;
}

void Slider::SetValueWithoutNotify(float v) {
    value = Constrain(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    const float next = Constrain(v);
    // Compared after constraining, so dragging within one whole-number step does not notify again.
    if (next == value) return;
    value = next;
    UpdateVisuals();
    // Copied before anything runs, so calls and listeners may add or remove listeners without
    // disturbing the loop.
    const auto listeners = listeners_;
    RunUiCalls(onValueChanged, value, object());
    for (const auto& fn : listeners) fn(value);
}

float Slider::normalizedValue() const {
    if (std::fabs(maxValue - minValue) < 1e-9f) return 0;
    // Also works for a reversed range: from 10 to 0, the value 7 gives 0.3.
    return Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const int axis = Vertical() ? 1 : 0;
    auto set = [axis](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    if (UiRect* fill = fillRect.get()) {
        // At t 0.3 a reversed fill spans 0.7 to 1 and the handle sits at 0.7. Only anchors on the
        // slider's axis change.
        if (Reversed()) {
            set(fill->anchorMin, 1 - t);
            set(fill->anchorMax, 1);
        } else {
            set(fill->anchorMin, 0);
            set(fill->anchorMax, t);
        }
    }
    if (UiRect* handle = handleRect.get()) {
        const float at = Reversed() ? 1 - t : t;
        set(handle->anchorMin, at);
        set(handle->anchorMax, at);
    }
}

const UiRect* Slider::Track() const {
    for (const UiRect* part : {handleRect.get(), fillRect.get()})
        if (part)
            if (Object* parent = part->object().parentObject())
                if (const UiRect* r = parent->GetComponent<UiRect>()) return r;
    return object().GetComponent<UiRect>();
}

float Slider::TrackFraction(Vec2 p) const {
    const UiRect* track = Track();
    // Without a measurable track the current fraction is returned, so a press leaves the value
    // where it is.
    if (!track) return normalizedValue();
    const CanvasRect& r = track->canvasRect();
    const float length = Vertical() ? r.Height() : r.Width();
    if (length <= 0) return normalizedValue();
    // On a track starting at x 100 and 200 wide, x 150 gives 0.25, or 0.75 when reversed.
    const float t = Clamp01(Vertical() ? (p.y - r.yMin) / length : (p.x - r.xMin) / length);
    return Reversed() ? 1 - t : t;
}

void Slider::OnPointerDown(const UiPointerEvent& e) {
    if (!IsInteractable()) return;
    // Reset so that a press beside the handle drags with no offset from an earlier grip.
    grip_ = {};
    if (const UiRect* handle = handleRect.get(); handle && handle->canvasRect().Contains(e.canvasPosition))
        grip_ = e.canvasPosition - handle->canvasRect().Center();
    else
        SetNormalizedValue(TrackFraction(e.canvasPosition));
}

void Slider::OnDrag(const UiPointerEvent& e) {
    if (!IsInteractable()) return;
    // Subtracting the grip gives the wanted handle centre: gripped 6 units right of centre, a
    // pointer at 206 aims for 200.
    SetNormalizedValue(TrackFraction(e.canvasPosition - grip_));
}

}  // namespace engine
