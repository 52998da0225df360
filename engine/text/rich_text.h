#pragma once
// Rich-text colour tags inside label texts:
//   <color=green>...</color>, <color=#RRGGBB>, <color=#RRGGBBAA> (also #RGB, #RGBA, and the value in
//   single or double quotes). Tags nest; the innermost open tag colours the text.
// Anything else that looks like a tag (<b>, <color=nosuch>, a "</color>" with nothing open, a "<" without
// its ">") is kept as literal text. A tag left open colours the text up to the end.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// A coloured stretch of the plain text: code point indices [begin, end).
struct ColorSpan {
    uint32_t begin = 0;
    uint32_t end = 0;
    Color color;
    bool operator==(const ColorSpan&) const = default;
};

/// Text with its tags removed, plus the coloured stretches in order, never overlapping.
/// Text outside every span keeps the label's own colour.
struct RichText {
    std::u32string text;
    std::vector<ColorSpan> spans;
};

RichText ParseRichText(std::u32string_view source);

/// A colour by name or hex: the names white, black, red, green, blue, yellow, orange, lime, cyan, aqua,
/// magenta, fuchsia, grey, gray, silver, brown, maroon, navy, olive, purple, teal, darkblue, lightblue
/// (case-insensitive, web colour values: green is #008000, lime #00FF00, orange #FFA500), or "#" with
/// 3, 4, 6 or 8 hex digits. Anything else gives nothing.
std::optional<Color> ParseColorValue(std::string_view value);

}  // namespace engine
