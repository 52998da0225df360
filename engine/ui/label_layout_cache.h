#pragma once
// A label's last text layout and what it was made from, so that an unchanged label is not shaped
// again every frame.
#include <string>

#include "engine/text/text_layout.h"

namespace engine {

struct LabelLayoutCache {
    bool valid = false;
    std::string text;
    const FontSet* fonts = nullptr;
    TextStyle style;
    TextLayout layout;

    bool Matches(const std::string& t, const FontSet* f, const TextStyle& s) const {
        return valid && fonts == f && text == t && style.pixelSize == s.pixelSize && style.maxWidth == s.maxWidth &&
               style.alignment == s.alignment && style.lineSpacing == s.lineSpacing && style.color == s.color &&
               style.direction == s.direction && style.richText == s.richText;
    }
};

}  // namespace engine
