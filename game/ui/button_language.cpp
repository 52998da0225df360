/*
 * Passes a click on as a message carrying the row's index, so the row needs no knowledge of the
 * dialog's type; without a dialog, nothing happens.
 */
#include "game/ui/button_language.h"

#include "engine/scene/object.h"
#include "game/text/all_languages.h"

ButtonLanguage::ButtonLanguage() { Expose("ClickButton", [this] { ClickButton(); }); }

void ButtonLanguage::Describe(engine::FieldVisitor& v) {
    v.Field("listLanguageBox", listLanguageBox);
    v.Field("indexLang", indexLang, engine::Range{0, AllLanguages::languageCount - 1});
}

void ButtonLanguage::ClickButton() {
    if (engine::Object* box = listLanguageBox.get()) box->SendMessage("ChangeLanguage", indexLang);
}
