#pragma once
// A button: a click on it runs the calls wired in content (and any listeners code added), and its
// target image shows the state by a tint: normal, pressed (while the pointer holds it), disabled
// (when not interactable). A click is a press released over the same button; a disabled button
// still takes the press (nothing behind it gets it) but does nothing.
#include <functional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_call.h"
#include "engine/ui/ui_pointer_handler.h"

namespace engine {

class Button final : public Component, public UiPointerHandler {
    TRAMBOLT_COMPONENT(Button)
public:
    bool interactable = true;
    /// The image that shows the state; none: the image on the button's own object.
    ComponentRef<Image> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::vector<UiCall> onClick;

    void Describe(FieldVisitor& v) override;
    void OnEnable() override { ApplyColors(); }

    /// Interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
    void SetInteractable(bool value);
    /// What a click does: the wired calls in order, then the listeners. Nothing when not
    /// interactable; returns whether it ran.
    bool Click();
    /// Listeners are code's own (not saved or copied); they run after the wired calls.
    void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }

    bool isPressed() const { return pressed_; }
    Image* TargetImage() const;
    /// Puts the state's colour on the target image's tint (each layout pass does this).
    void ApplyColors();

    bool WantsPress() const override { return true; }
    void OnPointerDown(const UiPointerEvent&) override;
    void OnPointerUp(const UiPointerEvent&) override;
    void OnPointerClick(const UiPointerEvent&) override { Click(); }
    void OnPressCancelled() override;

private:
    std::vector<std::function<void()>> listeners_;
    bool pressed_ = false;
};

}  // namespace engine
