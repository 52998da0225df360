/*
 * Checks UTF-8 decoding and encoding, both as a round trip over mixed scripts and on malformed
 * input, which must yield U+FFFD instead of being dropped.
 */
#include "engine/text/utf8.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Utf8, RoundTripsEveryScriptTheGameShows) {
    const std::string text = "English Русский Français عربى 日本語 한국어 中文 Tiếng Việt 😀";
    const std::u32string decoded = DecodeUtf8(text);
    EXPECT_EQ(decoded.substr(0, 7), U"English");
    EXPECT_EQ(decoded.back(), U'😀');
    EXPECT_NE(decoded.find(U"日本語"), std::u32string::npos);
    EXPECT_EQ(EncodeUtf8(decoded), text);
}

TEST(Utf8, MalformedBytesBecomeOneReplacementEach) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    // The literals are split before "b" because a hex escape takes in every hex digit that
    // follows, and b is one.
    const Case cases[] = {
        {"a\xFF" "b", U"a\uFFFDb"},             // invalid lead byte
        {"a\xE6\x97" "b", U"a\uFFFDb"},         // truncated three-byte sequence
        {"\xC0\xAF", U"\uFFFD"},                // overlong "/"
        {"\xED\xA0\x80", U"\uFFFD"},            // UTF-16 surrogate
        {"\xE6\x97\xA5", U"日"},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.bytes), c.expected) << c.bytes;
    // A lone surrogate cannot be encoded, so the encoder writes the three bytes of U+FFFD.
    EXPECT_EQ(EncodeUtf8(std::u32string(1, char32_t{0xD800})), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace engine
