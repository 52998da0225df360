/*
 * Reads content files whole and scans their text for size and nesting without parsing it. Reading
 * refuses an oversized file before allocating for it; the scan makes one pass, tracking bracket
 * depth and the current line. Neither function calls the other, so text just read still has to be
 * passed to the scan.
 */
#include "engine/core/content_text.h"

#include <fstream>

namespace engine {

namespace {

std::string TooLarge(const std::string& name, uintmax_t bytes) {
    return name + ": " + std::to_string(bytes) + " bytes, more than the " + std::to_string(kMaxContentFileBytes) +
           " a content file may hold";
}

}  // namespace

bool CheckContentText(std::string_view text, const std::string& name, std::string& error) {
    if (text.size() > kMaxContentFileBytes) {
        error = TooLarge(name, text.size());
        return false;
    }
    // The parser accepts // and /* */ comments, so brackets inside them are skipped like those in
    // strings. Unbalanced closers are left for the parser to report.
    int depth = 0;
    size_t line = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
        } else if (c == '"') {
            // A backslash skips the character after it, so an escaped quote does not end the
            // string.
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
                else if (text[i] == '\n') ++line;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
            --i;  // the newline is counted above
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            for (i += 2; i + 1 < text.size() && !(text[i] == '*' && text[i + 1] == '/'); ++i)
                if (text[i] == '\n') ++line;
            ++i;
        } else if (c == '[' || c == '{') {
            // The 64th open bracket passes and the 65th fails.
            if (++depth > kMaxContentDepth) {
                error = name + ": line " + std::to_string(line) + ": lists and objects nest more than " +
                        std::to_string(kMaxContentDepth) + " deep";
                return false;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

bool ReadContentFile(const std::filesystem::path& file, const std::string& name, std::string& out,
                     std::string& error) {
    std::error_code ec;
    const uintmax_t bytes = std::filesystem::file_size(file, ec);
    if (ec) {
        error = name + ": cannot read";
        return false;
    }
    if (bytes > kMaxContentFileBytes) {
        error = TooLarge(name, bytes);
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<size_t>(bytes), '\0');
    // A file that shrank since its size was taken fails here, while an empty one reads zero bytes
    // and succeeds. `out` is set only after this, so a failure leaves it untouched.
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        error = name + ": cannot read";
        return false;
    }
    out = std::move(text);
    return true;
}

}  // namespace engine
