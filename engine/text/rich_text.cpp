/*
 * Turns tagged source text into plain text plus coloured spans in one pass. ParseRichText keeps a
 * stack of open colours; each accepted tag changes the stack, ends the current span and starts
 * another if a colour is still open. Whatever is not accepted as a tag is copied to the output.
 * Span positions count code points of the output, not of the source. A last pass joins touching
 * spans of equal colour.
 */
#include "engine/text/rich_text.h"

#include <array>
#include <cctype>

namespace engine {

namespace {

struct NamedColor {
    std::string_view name;
    uint32_t rgb;
};

constexpr std::array<NamedColor, 23> kNamedColors{{
    {"white", 0xFFFFFF}, {"black", 0x000000}, {"red", 0xFF0000},      {"green", 0x008000},
    {"blue", 0x0000FF},  {"yellow", 0xFFFF00}, {"orange", 0xFFA500}, {"lime", 0x00FF00},
    {"cyan", 0x00FFFF},  {"aqua", 0x00FFFF},  {"magenta", 0xFF00FF}, {"fuchsia", 0xFF00FF},
    {"grey", 0x808080},  {"gray", 0x808080},  {"silver", 0xC0C0C0},  {"brown", 0xA52A2A},
    {"maroon", 0x800000}, {"navy", 0x000080}, {"olive", 0x808000},   {"purple", 0x800080},
    {"teal", 0x008080},  {"darkblue", 0x0000A0}, {"lightblue", 0xADD8E6},
}};

// Gives the digit's value from 0 to 15, or -1 for a character that is not hexadecimal.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts matter: std::tolower is undefined for a negative char other than EOF.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Tag bodies are ASCII; a body with any other code point is not a tag.
std::optional<std::string> AsciiBody(std::u32string_view body) {
    std::string out;
    out.reserve(body.size());
    for (char32_t c : body) {
        if (c >= 0x80 || c < 0x20) return std::nullopt;
        out.push_back(static_cast<char>(c));
    }
    return out;
}

std::string_view Unquote(std::string_view v) {
    // Both ends must carry the same quote mark, and the size test keeps a lone quote from counting
    // as both ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

}  // namespace

std::optional<Color> ParseColorValue(std::string_view value) {
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        std::array<int, 8> d{};
        // Stops after eight digits to stay inside d; a longer value is then turned down by the
        // switch on its length.
        for (size_t i = 0; i < hex.size() && i < d.size(); ++i) {
            d[i] = HexDigit(hex[i]);
            if (d[i] < 0) return std::nullopt;
        }
        switch (hex.size()) {
            // Multiplying by 17 doubles a digit: 8 becomes 136, which is 0x88, and F becomes 255.
            case 3: return Color::FromBytes(d[0] * 17, d[1] * 17, d[2] * 17);
            case 4: return Color::FromBytes(d[0] * 17, d[1] * 17, d[2] * 17, d[3] * 17);
            case 6: return Color::FromBytes(d[0] * 16 + d[1], d[2] * 16 + d[3], d[4] * 16 + d[5]);
            case 8:
                return Color::FromBytes(d[0] * 16 + d[1], d[2] * 16 + d[3], d[4] * 16 + d[5], d[6] * 16 + d[7]);
            default: return std::nullopt;
        }
    }
    for (const NamedColor& named : kNamedColors) {
        if (EqualsIgnoreCase(named.name, value)) {
            return Color::FromBytes(static_cast<int>(named.rgb >> 16), static_cast<int>((named.rgb >> 8) & 0xFF),
                                    static_cast<int>(named.rgb & 0xFF));
        }
    }
    return std::nullopt;
}

RichText ParseRichText(std::u32string_view source) {
    RichText out;
    out.text.reserve(source.size());
    // Stack of the colours now open, innermost last.
    std::vector<Color> open;

    // Closes the current span (if any) at the present end of the text, and starts the next one
    // when a colour is still open.
    auto colourChanged = [&] {
        const auto here = static_cast<uint32_t>(out.text.size());
        // An end of UINT32_MAX marks the span that is still open; only the last span can have it.
        if (!out.spans.empty() && out.spans.back().end == UINT32_MAX) {
            // No text was added since the span began, as with two opening tags in a row, so it is
            // dropped rather than kept empty.
            if (out.spans.back().begin == here) {
                out.spans.pop_back();
            } else {
                out.spans.back().end = here;
            }
        }
        // After a closing tag this resumes the outer colour.
        // "a<color=red>b<color=blue>c</color>d</color>" gives "abcd" with red [1, 2), blue [2, 3)
        // and red [3, 4).
        if (!open.empty()) out.spans.push_back({here, UINT32_MAX, open.back()});
    };

    size_t i = 0;
    while (i < source.size()) {
        if (source[i] == U'<') {
            const size_t close = source.find(U'>', i + 1);
            if (close != std::u32string_view::npos) {
                const std::optional<std::string> body = AsciiBody(source.substr(i + 1, close - i - 1));
                if (body) {
                    const std::string_view b = *body;
                    // The size test requires at least one character after the equals sign.
                    if (b.size() > 6 && EqualsIgnoreCase(b.substr(0, 6), "color=")) {
                        if (std::optional<Color> c = ParseColorValue(Unquote(b.substr(6)))) {
                            open.push_back(*c);
                            colourChanged();
                            i = close + 1;
                            continue;
                        }
                    } else if (EqualsIgnoreCase(b, "/color") && !open.empty()) {
                        open.pop_back();
                        colourChanged();
                        i = close + 1;
                        continue;
                    }
                }
            }
        }
        // A rejected tag loses nothing: only its "<" is copied here and scanning goes on right
        // behind it. In "<<color=red>x" the first "<" stays as text and the tag after it still
        // works.
        out.text.push_back(source[i]);
        ++i;
    }
    // A tag left open ends with the text, and one with no text after it leaves no span.
    if (!out.spans.empty() && out.spans.back().end == UINT32_MAX) {
        const auto end = static_cast<uint32_t>(out.text.size());
        if (out.spans.back().begin == end) {
            out.spans.pop_back();
        } else {
            out.spans.back().end = end;
        }
    }
    // Two neighbouring spans of one colour (a tag closed and reopened) read as one.
    std::vector<ColorSpan> merged;
    for (const ColorSpan& s : out.spans) {
        // For "<color=red>a</color><color=red>b</color>" the spans [0, 1) and [1, 2) become [0,
        // 2).
        if (!merged.empty() && merged.back().end == s.begin && merged.back().color == s.color) {
            merged.back().end = s.end;
        } else {
            merged.push_back(s);
        }
    }
    out.spans = std::move(merged);
    return out;
}

}  // namespace engine
