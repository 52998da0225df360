#pragma once
// ButtonLanguage: one row of the language list. Its button's ClickButton sends "ChangeLanguage"
// with the row's column `indexLang` to the language dialog `listLanguageBox`.
#include "engine/scene/component.h"

class ButtonLanguage : public engine::Component {
    TRAMBOLT_COMPONENT(ButtonLanguage)
public:
    engine::ObjectRef listLanguageBox;
    int indexLang = 0;

    ButtonLanguage();
    void Describe(engine::FieldVisitor& v) override;

    void ClickButton();
};
