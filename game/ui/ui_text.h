#pragma once
// What the pages share for their labels: captions from the text table in the current
// language with that language's font, and upper case for names.
#include <string>

#include "game/text/all_languages.h"

namespace engine {
class Label;
}

namespace UiText {

/// Gives the label the current language's caption font (font set A), when the resources have
/// registered one for it. Nothing for a null label.
void ApplyFontA(engine::Label* label);
/// The same with font set B, the one for longer running text.
void ApplyFontB(engine::Label* label);
/// Font A and the entry's text in the current language. Nothing for a null label.
void SetCaption(engine::Label* label, const AllLanguages::Entry& entry);
/// Font B and the entry's text in the current language. Nothing for a null label.
void SetCaptionB(engine::Label* label, const AllLanguages::Entry& entry);
/// Upper case of the ASCII letters; other characters (and every byte of a multi-byte character) stay.
std::string ToUpper(std::string text);

}  // namespace UiText
