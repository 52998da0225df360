/*
 * Turns raw form text into checked name and value pairs and tidies texts for storing. ParseForm
 * cuts the text into pieces, runs both halves through PercentDecode and checks the decoded bytes
 * with IsValidUtf8 before a field is appended. FindField also serves ParseForm as its test for
 * repeated names. IsValidUtf8 and CleanText step through text with the same sequence reader, so
 * they agree on what a character is.
 */
#include "servers/scores/form.h"

#include <algorithm>
#include <cstdint>

namespace scores {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The length of the UTF-8 sequence that starts at `text[i]`, or 0 when it is not well-formed.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length;
    std::uint32_t codePoint;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07u;
    } else {
        return 0;  // a continuation byte, an overlong two-byte lead (C0, C1) or beyond U+10FFFF
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0u) != 0x80u) return 0;
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3Fu);
    }
    // Overlong forms and surrogates pass the byte tests above: E0 80 AF has a valid lead and tail
    // but decodes to 0x2F, below 0x800.
    if (length == 3 && (codePoint < 0x800 || (codePoint >= 0xD800 && codePoint <= 0xDFFF))) return 0;
    if (length == 4 && (codePoint < 0x10000 || codePoint > 0x10FFFF)) return 0;
    return length;
}

}  // namespace

bool PercentDecode(std::string_view text, std::string* out) {
    out->clear();
    out->reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out->push_back(' ');
        } else if (c == '%') {
            // Both digits must lie inside the text: "%4" has size 2 and fails here, while "%41"
            // gives 4 * 16 + 1 = 65, an "A".
            if (i + 2 >= text.size()) return false;
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) return false;
            const char decoded = static_cast<char>(high * 16 + low);
            if (decoded == '\0') return false;
            out->push_back(decoded);
            i += 2;
        } else {
            out->push_back(c);
        }
    }
    return true;
}

std::string ParseForm(std::string_view text, FormFields* fields) {
    std::size_t start = 0;
    // After the last piece `start` becomes size + 1, which ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('&', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view piece = text.substr(start, end - start);
        start = end + 1;
        if (piece.empty()) continue;
        const std::size_t equals = piece.find('=');
        std::string name;
        std::string value;
        // Splitting comes before decoding, so an escaped "%26" or "%3D" stays part of the text.
        // Without "=" the substr count is npos and the whole piece is the name.
        if (!PercentDecode(piece.substr(0, equals), &name)) return "malformed escape in a field name";
        if (equals != std::string_view::npos && !PercentDecode(piece.substr(equals + 1), &value)) {
            return "malformed escape in field \"" + name + "\"";
        }
        if (!IsValidUtf8(name) || !IsValidUtf8(value)) return "invalid UTF-8";
        if (name.empty()) return "field without a name";
        // `fields` may already hold fields from an earlier text, so repeats and the limit are
        // judged over both. After a refusal the fields appended so far remain.
        if (FindField(*fields, name) != nullptr) return "repeated field \"" + name + "\"";
        if (fields->size() == kMaxFormFields) return "too many fields";
        fields->emplace_back(std::move(name), std::move(value));
    }
    return "";
}

const std::string* FindField(const FormFields& fields, std::string_view name) {
    const auto it = std::find_if(fields.begin(), fields.end(), [&](const auto& field) { return field.first == name; });
    return it == fields.end() ? nullptr : &it->second;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string CleanText(std::string_view utf8, std::size_t maxCodePoints) {
    std::string kept;
    kept.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t length = Utf8SequenceLength(utf8, i);
        if (length == 0) length = 1;  // callers pass valid text; a stray byte is dropped all the same
        const auto lead = static_cast<std::uint8_t>(utf8[i]);
        // C2 80 to C2 9F encode the control characters U+0080 to U+009F, which a test of the lead
        // byte alone would miss.
        const bool control = lead < 0x20 || lead == 0x7F ||
                             (length == 2 && lead == 0xC2 && static_cast<std::uint8_t>(utf8[i + 1]) < 0xA0);
        const bool valid = Utf8SequenceLength(utf8, i) != 0;
        if (valid && !control && lead != ';') kept.append(utf8.substr(i, length));
        i += length;
    }
    const std::size_t first = kept.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    kept.erase(0, first);
    kept.erase(kept.find_last_not_of(' ') + 1);
    std::size_t codePoints = 0;
    // `kept` holds whole valid sequences only, so the step is at least 1 and a cut at `i` falls
    // between characters.
    for (std::size_t i = 0; i < kept.size(); i += Utf8SequenceLength(kept, i)) {
        if (codePoints == maxCodePoints) {
            kept.resize(i);
            // The cut can expose a space at the end: "ab cd" limited to 3 becomes "ab " and then
            // "ab".
            kept.erase(kept.find_last_not_of(' ') + 1);
            break;
        }
        ++codePoints;
    }
    return kept;
}

}  // namespace scores
