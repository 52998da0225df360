/*
 * Dresses labels by pairing a font set with a table text, leaving both lookups to Modules; the
 * font goes on before the text.
 */
#include "game/ui/ui_text.h"

#include "engine/scene/object.h"
#include "engine/ui/label.h"
#include "game/state/modules.h"

namespace UiText {

void ApplyFontA(engine::Label* label) { Modules::ApplyFont(label); }

void ApplyFontB(engine::Label* label) { Modules::ApplyFont(label, true); }

void SetCaption(engine::Label* label, const AllLanguages::Entry& entry) {
    if (!label) return;
    ApplyFontA(label);
    label->SetText(Modules::Text(entry));
}

void SetCaptionB(engine::Label* label, const AllLanguages::Entry& entry) {
    if (!label) return;
    ApplyFontB(label);
    label->SetText(Modules::Text(entry));
}

// Changes its own copy in place: 'b' is 98, so 98 - 97 + 65 gives 66, 'B'.
std::string ToUpper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

}  // namespace UiText
