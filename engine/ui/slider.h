#pragma once
// A slider: a value between minValue and maxValue set by dragging along a track.
//
// The track is the rectangle of the handle's parent (or of the fill's parent, or the slider's own
// rectangle when it has neither). The fill rectangle's anchors run from the start of the track to
// the value and the handle's anchors sit at the value, so both follow it. Pressing anywhere on the
// track moves the value there; pressing on the handle and dragging keeps the grip point under the
// pointer. Every change made through the pointer or SetValue runs the onValueChanged calls with the
// value (a float) as the argument of calls that have no fixed one, then the listeners.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/ui_call.h"
#include "engine/ui/ui_pointer_handler.h"
#include "engine/ui/ui_rect.h"

namespace engine {

enum class SliderDirection { leftToRight, rightToLeft, bottomToTop, topToBottom };
template <>
struct EnumNames<SliderDirection> {
    static constexpr std::string_view names[] = {"leftToRight", "rightToLeft", "bottomToTop", "topToBottom"};
};

class Slider final : public Component, public UiPointerHandler {
    TRAMBOLT_COMPONENT(Slider)
public:
    bool interactable = true;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    /// The value. Set through SetValue to notify; a direct write is shown but not announced.
    float value = 0;
    SliderDirection direction = SliderDirection::leftToRight;
    ComponentRef<UiRect> fillRect;
    ComponentRef<UiRect> handleRect;
    std::vector<UiCall> onValueChanged;

    void Describe(FieldVisitor& v) override;
    void OnEnable() override { UpdateVisuals(); }

    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
    /// Clamps to [minValue, maxValue] (rounded when wholeNumbers) and, if it changed, notifies.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// The value as 0..1 of the range (0 for an empty range).
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(Lerp(minValue, maxValue, Clamp01(t))); }
    void AddListener(std::function<void(float)> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }

    /// Moves the fill and handle anchors to the value (each layout pass does this).
    void UpdateVisuals();

    bool WantsPress() const override { return true; }
    bool WantsDrag() const override { return true; }
    bool DragsAtOnce() const override { return true; }
    void OnPointerDown(const UiPointerEvent& e) override;
    void OnDrag(const UiPointerEvent& e) override;

private:
    float Constrain(float v) const;
    const UiRect* Track() const;
    /// Position along the track's axis as 0..1, direction applied.
    float TrackFraction(Vec2 canvasPoint) const;
    bool Vertical() const {
        return direction == SliderDirection::bottomToTop || direction == SliderDirection::topToBottom;
    }
    bool Reversed() const {
        return direction == SliderDirection::rightToLeft || direction == SliderDirection::topToBottom;
    }

    std::vector<std::function<void(float)>> listeners_;
    Vec2 grip_;  // pointer minus handle centre at the press, canvas units
};

}  // namespace engine
