/*
 * Keeps the pressed state from pointer events and shows it through ApplyColors, which works the
 * tint out anew from the current state. Click runs the wired calls and then a copy of the
 * listeners, so listeners added or removed during a click count from the next one.
 */
#include "engine/ui/button.h"

#include "engine/scene/object.h"

namespace engine {

void Button::Describe(FieldVisitor& v) {
    v.Field("interactable", interactable);
    v.Field("targetGraphic", targetGraphic);
    v.Field("normalColor", normalColor);
    v.Field("pressedColor", pressedColor);
    v.Field("disabledColor", disabledColor);
    v.Field("onClick", onClick);
}

void Button::SetInteractable(bool value) {
    interactable = value;
    // Otherwise a button disabled in mid-press would look pressed when enabled again.
    if (!value) pressed_ = false;
    ApplyColors();
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    // The calls may destroy this button (a dialog closing itself): keep what the listeners need.
    const auto listeners = listeners_;
    const LifeToken& life = Life();
    const auto alive = life.Watch();
    RunUiCalls(onClick, {}, object());
    for (const auto& fn : listeners) {
        // Tested before each listener, because the wired calls or the previous listener may have
        // destroyed the button; the loop itself uses only local copies.
        if (alive.expired()) break;
        fn();
    }
    return true;
}

Image* Button::TargetImage() const {
    if (Image* image = targetGraphic.get()) return image;
    return object().GetComponent<Image>();
}

void Button::ApplyColors() {
    Image* image = TargetImage();
    if (!image) return;
    // Disabled takes precedence over pressed.
    image->tint = !IsInteractable() ? disabledColor : (pressed_ ? pressedColor : normalColor);
}

void Button::OnPointerDown(const UiPointerEvent&) {
    pressed_ = IsInteractable();
    ApplyColors();
}

void Button::OnPointerUp(const UiPointerEvent&) {
    pressed_ = false;
    ApplyColors();
}

void Button::OnPressCancelled() {
    pressed_ = false;
    ApplyColors();
}

}  // namespace engine
