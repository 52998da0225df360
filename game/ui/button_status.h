#pragma once
// ButtonStatus: the enabled or disabled look of a button. Enable makes the Button on the same object
// interactable and gives the background, the caption and the icon their enabled colours; Disable
// makes it not interactable with the disabled colours. The caption and the icon are optional.
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

class ButtonStatus : public engine::Component {
    TRAMBOLT_COMPONENT(ButtonStatus)
public:
    engine::ComponentRef<engine::Image> myBackground;
    engine::ComponentRef<engine::Image> myIcon;
    engine::ComponentRef<engine::Label> myText;
    engine::Color enableColorBackground{1, 1, 1, 1};
    engine::Color disableColorBackground{0.6f, 0.6f, 0.6f, 1};
    engine::Color enableColorText{1, 1, 1, 1};
    engine::Color disableColorText{0.75f, 0.75f, 0.75f, 1};

    ButtonStatus();
    void Describe(engine::FieldVisitor& v) override;

    void Enable();
    void Disable();

private:
    void Apply(bool interactable, engine::Color background, engine::Color text);
};

