#include "game/ui/ui_text.h"

#include "engine/scene/object.h"
#include "engine/ui/font.h"
#include "engine/ui/label.h"
#include "game/state/modules.h"

namespace UiText {

void ApplyFontA(engine::Label* label) {
    if (!label) return;
    const int i = Modules::indexLanguage;
    if (i < 0 || i >= static_cast<int>(AllLanguages::listFontLangA.size())) return;
    if (engine::Font* font = AllLanguages::listFontLangA[i]) label->font.Set(font->name, font);
}

void SetCaption(engine::Label* label, const AllLanguages::Entry& entry) {
    if (!label) return;
    ApplyFontA(label);
    label->SetText(Modules::Text(entry));
}

std::string ToUpper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

}  // namespace UiText
