/*
 * Switches a button between two looks through one shared routine, Apply, so both states touch the
 * same parts and differ only in the values passed in.
 */
#include "game/ui/button_status.h"

#include "engine/scene/object.h"
#include "engine/ui/button.h"

ButtonStatus::ButtonStatus() {
    Expose("Enable", [this] { Enable(); });
    Expose("Disable", [this] { Disable(); });
}

void ButtonStatus::Describe(engine::FieldVisitor& v) {
    v.Field("myBackground", myBackground);
    v.Field("myIcon", myIcon);
    v.Field("myText", myText);
    v.Field("enableColorBackground", enableColorBackground);
    v.Field("disableColorBackground", disableColorBackground);
    v.Field("enableColorText", enableColorText);
    v.Field("disableColorText", disableColorText);
}

void ButtonStatus::Enable() { Apply(true, enableColorBackground, enableColorText); }

void ButtonStatus::Disable() { Apply(false, disableColorBackground, disableColorText); }

void ButtonStatus::Apply(bool interactable, engine::Color background, engine::Color text) {
    // The Button is looked up on each call; without one, the colours still change.
    if (auto* button = object().GetComponent<engine::Button>()) button->SetInteractable(interactable);
    if (myBackground) myBackground->color = background;
    if (myText) myText->color = text;
    // The icon has no colours of its own and follows the caption's, even when there is no caption.
    if (myIcon) myIcon->color = text;
}
