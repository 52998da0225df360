/*
 * Finds quoted includes line by line with a small lexer instead of a full preprocessor. A line is
 * first looked at as a directive, if it starts in plain code, and then lexed to learn whether a
 * comment or raw string runs on into the next one. That lexer state, the closing mark of an open
 * raw string and the depth inside a false `#if` are all that passes from line to line. Conditions
 * other than a plain 0 or false are not evaluated, so all their branches are scanned.
 */
#include "tools/layer_check/include_scan.h"

#include <algorithm>

namespace layer_check {
namespace {

bool IsIdentifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

size_t SkipBlanks(std::string_view s, size_t i) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    return i;
}

// The condition of an `#if` that is plainly false: "0" or "false", with an optional comment.
bool IsFalseCondition(std::string_view rest) {
    // A marker that is not found gives npos, the largest value, so min picks the other one, and
    // with neither the whole text stays. " 0 // off" is cut to " 0 " and then trimmed to "0".
    size_t comment = std::min(rest.find("//"), rest.find("/*"));
    rest = rest.substr(0, comment);
    size_t b = SkipBlanks(rest, 0);
    size_t e = rest.size();
    while (e > b && (rest[e - 1] == ' ' || rest[e - 1] == '\t' || rest[e - 1] == '\r')) --e;
    rest = rest.substr(b, e - b);
    return rest == "0" || rest == "false";
}

enum class State { code, blockComment, lineComment, rawString };

// The state the line leaves for the next one, the line having started in `state`. Only comments
// and raw strings outlast a line; a quoted string or character literal ends with it at the latest.
State LexLine(std::string_view line, State state, std::string& rawEnd) {
    size_t i = 0;
    const size_t n = line.size();
    // This works on CRLF files because the caller has already taken off the '\r'; the backslash
    // would not be last otherwise.
    bool continued = n > 0 && line[n - 1] == '\\';
    while (i < n) {
        if (state == State::lineComment) return continued ? State::lineComment : State::code;
        if (state == State::blockComment) {
            size_t end = line.find("*/", i);
            if (end == std::string_view::npos) return state;
            state = State::code;
            i = end + 2;
            continue;
        }
        if (state == State::rawString) {
            size_t end = line.find(rawEnd, i);
            if (end == std::string_view::npos) return state;
            state = State::code;
            i = end + rawEnd.size();
            continue;
        }
        char c = line[i];
        if (c == '/' && i + 1 < n && line[i + 1] == '/') {
            state = State::lineComment;
            continue;
        }
        if (c == '/' && i + 1 < n && line[i + 1] == '*') {
            state = State::blockComment;
            i += 2;
            continue;
        }
        // The word is read whole because a raw prefix must be the entire word: in FOOR"(" the word
        // is FOOR, and the quote opens an ordinary string.
        if (IsIdentifierChar(c) && !IsDigit(c)) {
            size_t start = i;
            while (i < n && IsIdentifierChar(line[i])) ++i;
            std::string_view word = line.substr(start, i - start);
            bool rawPrefix = word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR";
            if (rawPrefix && i < n && line[i] == '"') {
                size_t open = line.find('(', i + 1);
                if (open == std::string_view::npos) return State::code;  // malformed; give up on the line
                // For R"x( this gives )x", so a bare )" inside the literal does not end it. The
                // caller keeps the string, as the end may come many lines later.
                rawEnd = ")" + std::string(line.substr(i + 1, open - i - 1)) + "\"";
                state = State::rawString;
                i = open + 1;
            }
            continue;
        }
        if (IsDigit(c) || (c == '.' && i + 1 < n && IsDigit(line[i + 1]))) {
            // A preprocessing number, digit separators ("1'000") and exponents ("1e-3") included.
            ++i;
            while (i < n) {
                char d = line[i];
                char prev = line[i - 1];
                bool sign = (d == '+' || d == '-') && (prev == 'e' || prev == 'E' || prev == 'p' || prev == 'P');
                bool separator = d == '\'' && i + 1 < n && IsIdentifierChar(line[i + 1]);
                if (!IsIdentifierChar(d) && d != '.' && !sign && !separator) break;
                ++i;
            }
            continue;
        }
        if (c == '"' || c == '\'') {
            // A backslash takes the next character with it, so \" does not close the string. The
            // index may pass the end of the line, which the loop conditions allow for.
            ++i;
            while (i < n && line[i] != c) i += line[i] == '\\' ? 2 : 1;
            ++i;
            continue;
        }
        ++i;
    }
    // Reached in this state just by an empty line after a continued line comment, for which the
    // loop above does not run; the comment ends there.
    if (state == State::lineComment) return continued ? State::lineComment : State::code;
    return state;
}

}  // namespace

std::vector<QuotedInclude> ScanQuotedIncludes(std::string_view source) {
    std::vector<QuotedInclude> includes;
    State state = State::code;
    std::string rawEnd;
    int skipDepth = 0;  // > 0 inside an `#if 0` branch: the depth of the conditionals opened since
    int lineNo = 0;
    size_t start = 0;
    while (start < source.size()) {
        size_t end = source.find('\n', start);
        if (end == std::string_view::npos) end = source.size();
        std::string_view line = source.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        // A '#' in a line that starts inside a comment or raw string is text, so it must neither
        // yield an include nor move the depth.
        if (state == State::code) {
            size_t i = SkipBlanks(line, 0);
            if (i < line.size() && line[i] == '#') {
                i = SkipBlanks(line, i + 1);
                size_t wordStart = i;
                while (i < line.size() && IsIdentifierChar(line[i])) ++i;
                std::string_view word = line.substr(wordStart, i - wordStart);
                std::string_view rest = line.substr(i);
                if (word == "include" && skipDepth == 0) {
                    size_t q = SkipBlanks(line, i);
                    if (q < line.size() && line[q] == '"') {
                        size_t close = line.find('"', q + 1);
                        if (close != std::string_view::npos && close > q + 1)
                            includes.push_back({lineNo, std::string(line.substr(q + 1, close - q - 1))});
                    }
                } else if (word == "if" || word == "ifdef" || word == "ifndef") {
                    // With `#if 0`, `#ifdef X`, `#else`, `#endif`, `#endif` the depth goes 1, 2,
                    // 2, 1, 0. The `#else` at depth 2 belongs to the inner conditional and ends
                    // nothing.
                    if (skipDepth > 0)
                        ++skipDepth;
                    else if (word == "if" && IsFalseCondition(rest))
                        skipDepth = 1;
                } else if (word == "else" || word == "elif" || word == "elifdef" || word == "elifndef") {
                    // At depth 1 the branch change belongs to the false `#if` itself, so scanning
                    // resumes; its `#endif` then finds 0 and leaves it.
                    if (skipDepth == 1) skipDepth = 0;
                } else if (word == "endif") {
                    if (skipDepth > 0) --skipDepth;
                }
            }
        }
        // Directive lines and skipped branches are lexed as well, since a comment opened there can
        // hide the lines that follow, an `#endif` among them.
        state = LexLine(line, state, rawEnd);
    }
    return includes;
}

}  // namespace layer_check
