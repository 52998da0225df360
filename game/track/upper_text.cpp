#include "game/track/upper_text.h"

#include <cstdint>

namespace {

// Code point of the UTF-8 sequence starting at text[i] and its length; length 0 when the bytes there
// are not a two-byte sequence (the only length whose letters change here besides ASCII).
int DecodeTwoByte(std::string_view text, size_t i, uint32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if ((lead & 0xE0) != 0xC0 || i + 1 >= text.size()) return 0;
    const auto next = static_cast<unsigned char>(text[i + 1]);
    if ((next & 0xC0) != 0x80) return 0;
    codePoint = ((lead & 0x1Fu) << 6) | (next & 0x3Fu);
    return 2;
}

uint32_t UpperCodePoint(uint32_t c) {
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;     // à..þ except ÷
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;                 // а..я
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;                 // ѐ..џ
    return c;
}

void AppendTwoByte(std::string& out, uint32_t c) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
}

}  // namespace

std::string UpperText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char ch = text[i];
        if (ch >= 'a' && ch <= 'z') {
            out += static_cast<char>(ch - 'a' + 'A');
            ++i;
            continue;
        }
        uint32_t codePoint = 0;
        if (DecodeTwoByte(text, i, codePoint) == 2) {
            AppendTwoByte(out, UpperCodePoint(codePoint));
            i += 2;
            continue;
        }
        out += ch;
        ++i;
    }
    return out;
}
