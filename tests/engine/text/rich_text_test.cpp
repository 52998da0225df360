/*
 * Checks how colour tags become plain text plus colour spans, and how single colour values are
 * read. Each tag case is decoded from UTF-8, parsed, and compared on both the remaining text and
 * the spans. Tags that are not recognised must stay in the text as typed.
 */
#include "engine/text/rich_text.h"

#include <gtest/gtest.h>

#include "engine/text/utf8.h"

namespace engine {
namespace {

const Color kGreen = Color::FromBytes(0, 128, 0);
const Color kLime = Color::FromBytes(0, 255, 0);
const Color kOrange = Color::FromBytes(255, 165, 0);
const Color kRed = Color::FromBytes(255, 0, 0);

struct TagCase {
    // Becomes part of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    const char* source;
    const char* text;
    // Offsets are half-open and count code points of the text after the tags are removed. "unlock
    // Stela" gives 7 to 12, and "Tiếng Việt" counts as 10 although it takes more bytes. Nested
    // tags yield consecutive pieces, so the outer colour appears once on either side of the inner
    // one.
    std::vector<ColorSpan> spans;
};

class RichTextTags : public ::testing::TestWithParam<TagCase> {};

TEST_P(RichTextTags, StripsKnownTagsIntoSpans) {
    const TagCase& c = GetParam();
    const RichText parsed = ParseRichText(DecodeUtf8(c.source));
    EXPECT_EQ(EncodeUtf8(parsed.text), c.text);
    EXPECT_EQ(parsed.spans, c.spans);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextTags,
    ::testing::Values(
        TagCase{"plain", "Tap to play", "Tap to play", {}},
        TagCase{"named", "unlock <color=green>Stela</color> for free", "unlock Stela for free", {{7, 12, kGreen}}},
        TagCase{"newline_inside", "<color=lime>HOVERBIKE</color>\nTap", "HOVERBIKE\nTap", {{0, 9, kLime}}},
        TagCase{"nested",
                "a<color=red>b<color=#00FF00>c</color>d</color>e",
                "abcde",
                {{1, 2, kRed}, {2, 3, kLime}, {3, 4, kRed}}},
        TagCase{"hex_with_alpha", "<color=#FF000080>x</color>", "x", {{0, 1, Color::FromBytes(255, 0, 0, 128)}}},
        TagCase{"quoted_and_upper_case", "<COLOR=\"Orange\">5000</color>", "5000", {{0, 4, kOrange}}},
        TagCase{"unclosed_runs_to_end", "get <color=orange>5000 coins", "get 5000 coins", {{4, 14, kOrange}}},
        TagCase{"unknown_tag_literal", "<b>bold</b>", "<b>bold</b>", {}},
        TagCase{"unknown_colour_literal", "<color=nosuch>x</color>", "<color=nosuch>x</color>", {}},
        TagCase{"bad_hex_literal", "<color=#12345>x", "<color=#12345>x", {}},
        TagCase{"close_without_open_literal", "a</color>b", "a</color>b", {}},
        TagCase{"no_closing_bracket_literal", "1 < 2 <color=red", "1 < 2 <color=red", {}},
        TagCase{"empty_span_dropped", "<color=red></color>x", "x", {}},
        TagCase{"multibyte_inside", "<color=green>Tiếng Việt</color>!", "Tiếng Việt!", {{0, 10, kGreen}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichTextColours, NamesAndHexForms) {
    EXPECT_EQ(ParseColorValue("green"), kGreen);
    EXPECT_EQ(ParseColorValue("LIME"), kLime);
    EXPECT_EQ(ParseColorValue("grey"), ParseColorValue("gray"));
    // In the short form each digit is doubled: f becomes ff (255), 8 becomes 88 (136) and 0
    // becomes 00.
    EXPECT_EQ(ParseColorValue("#f80"), Color::FromBytes(255, 136, 0));
    EXPECT_EQ(ParseColorValue("#ffffff00"), Color::FromBytes(255, 255, 255, 0));
    for (const char* name : {"white", "black", "red", "blue", "yellow", "orange", "cyan", "magenta"}) {
        EXPECT_TRUE(ParseColorValue(name).has_value()) << name;
    }
    // Covers digit counts that fit no form (0, 2 and 9), letters that are not hex digits, and a
    // word that merely begins with a known name.
    for (const char* bad : {"", "#", "#12", "#GGGGGG", "greenish", "#123456789"}) {
        EXPECT_FALSE(ParseColorValue(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace engine
