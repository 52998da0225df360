#pragma once
// An input area that reports the pointer to wired operations: a press on it runs `onDown`, each
// later frame while the pointer stays down (held still or moving, anywhere on the window) runs
// `onStay`, and the release runs `onUp`. It takes the pointer over its whole rectangle without an
// image; widgets drawn above it (buttons) keep their presses. The main page's swipe and double-tap
// reading hangs on it; the operations read the pointer position from here or from the input.
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/ui_call.h"
#include "engine/ui/ui_pointer_handler.h"

namespace engine {

class InputSurface final : public Component, public UiPointerHandler {
    TRAMBOLT_COMPONENT(InputSurface)
public:
    std::vector<UiCall> onDown;
    std::vector<UiCall> onStay;
    std::vector<UiCall> onUp;

    void Describe(FieldVisitor& v) override;
    void OnDisable() override { pressed_ = false; }

    bool isPressed() const { return pressed_; }
    /// The pointer at the last event: window pixels (origin top-left, y down), and canvas units (y up).
    Vec2 pointerPosition() const { return screen_; }
    Vec2 pointerCanvasPosition() const { return canvas_; }

    bool WantsPress() const override { return true; }
    void OnPointerDown(const UiPointerEvent& e) override;
    void OnPointerHeld(const UiPointerEvent& e) override;
    void OnPointerUp(const UiPointerEvent& e) override;
    /// The surface never gives its press away, but a cancelled press still ends with `onUp`.
    void OnPressCancelled() override;

private:
    void Note(const UiPointerEvent& e) {
        screen_ = e.screenPosition;
        canvas_ = e.canvasPosition;
    }
    bool pressed_ = false;
    Vec2 screen_, canvas_;
};

}  // namespace engine
