/*
 * Turns pointer events into runs of the wired calls, with `pressed_` pairing each onUp with an
 * earlier press.
 */
#include "engine/ui/input_surface.h"

#include "engine/scene/object.h"

namespace engine {

void InputSurface::Describe(FieldVisitor& v) {
    v.Field("onDown", onDown);
    v.Field("onStay", onStay);
    v.Field("onUp", onUp);
}

void InputSurface::OnPointerDown(const UiPointerEvent& e) {
    Note(e);
    pressed_ = true;
    RunUiCalls(onDown, {}, object());
}

void InputSurface::OnPointerHeld(const UiPointerEvent& e) {
    Note(e);
    if (pressed_) RunUiCalls(onStay, {}, object());
}

void InputSurface::OnPointerUp(const UiPointerEvent& e) {
    Note(e);
    if (!pressed_) return;
    // Cleared before the calls run, so a cancel arriving from within them cannot run onUp twice.
    pressed_ = false;
    RunUiCalls(onUp, {}, object());
}

void InputSurface::OnPressCancelled() {
    if (!pressed_) return;
    pressed_ = false;
    RunUiCalls(onUp, {}, object());
}

}  // namespace engine
