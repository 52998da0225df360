/*
 * Steps the caption's dots through a timer that UpdateText renews on each call, so it runs until
 * cancelled.
 */
#include "game/boot/text_loading.h"

#include "game/state/modules.h"
#include "game/text/all_languages.h"

TextLoading::TextLoading() {
    Expose("CallStart", [this] { CallStart(); });
    Expose("UpdateText", [this] { UpdateText(); });
}

void TextLoading::Describe(engine::FieldVisitor& v) {
    v.Field("textLoading", textLoading);
    v.Field("originText", originText);
    v.Field("startOnCreate", startOnCreate);
}

void TextLoading::OnFirstTick() {
    if (startOnCreate) CallStart();
}

void TextLoading::CallStart() {
    originText = Modules::Text(AllLanguages::topLoading);
    // Without this, a second CallStart would leave two timer chains advancing numDots, and the
    // dots would step too often.
    CancelInvoke("UpdateText");
    numDots = 0;
    Invoke("UpdateText", 0.25f);
}

void TextLoading::UpdateText() {
    numDots += 1;
    if (numDots > 3) numDots = 0;
    if (textLoading) textLoading->SetText(originText + std::string(static_cast<size_t>(numDots), '.'));
    Invoke("UpdateText", 1.0f);
}
