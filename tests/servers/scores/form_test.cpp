// Reading forms and cleaning stored texts.
#include "servers/scores/form.h"

#include <gtest/gtest.h>

#include "servers/scores/requests.h"

namespace scores {
namespace {

TEST(FormParse, DecodesFieldsInOrderAndRefusesMalformedOnes) {
    struct Case {
        const char* text;
        const char* error;  // "" for accepted
        FormFields fields;
    };
    // Splitting comes before decoding, so %26 yields an ampersand inside a value. A plus becomes a
    // space, an empty piece between two ampersands is skipped, and a name without an equals sign
    // gets an empty value. %FF is a well-formed escape, so it fails later, as UTF-8.
    const Case cases[] = {
        {"table=useTrambolt&limit=30", "", {{"table", "useTrambolt"}, {"limit", "30"}}},
        {"name=Nguy%E1%BB%85n+V%C4%83n&&flag", "", {{"name", "Nguyễn Văn"}, {"flag", ""}}},
        {"a=%3D%26%25", "", {{"a", "=&%"}}},
        {"", "", {}},
        {"a=%", "malformed escape in field \"a\"", {}},
        {"a=%4", "malformed escape in field \"a\"", {}},
        {"a=%zz", "malformed escape in field \"a\"", {}},
        {"%=1", "malformed escape in a field name", {}},
        {"a=%00", "malformed escape in field \"a\"", {}},
        {"a=%FF", "invalid UTF-8", {}},
        {"a=%E1%BB", "invalid UTF-8", {}},
        {"=1", "field without a name", {}},
        {"a=1&a=2", "repeated field \"a\"", {}},
    };
    for (const Case& c : cases) {
        FormFields fields;
        EXPECT_EQ(ParseForm(c.text, &fields), c.error) << c.text;
        if (*c.error == '\0') {
            EXPECT_EQ(fields, c.fields) << c.text;
        }
    }
    std::string many;
    // Running up to and including the limit makes one field too many. The names differ so that the
    // repeated-field error cannot come first.
    for (std::size_t i = 0; i <= kMaxFormFields; ++i) many += "f" + std::to_string(i) + "=1&";
    FormFields fields;
    EXPECT_EQ(ParseForm(many, &fields), "too many fields");
}

TEST(FormText, Utf8IsCheckedStrictly) {
    for (const char* good : {"", "abc", "Nguyễn", "日本", "\xF0\x9F\x8F\x83"}) EXPECT_TRUE(IsValidUtf8(good)) << good;
    // In order: a lone continuation byte, two overlong forms, a surrogate, a value above U+10FFFF,
    // a cut-off sequence and a byte that UTF-8 does not use.
    for (const char* bad : {"\x80", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE6\x97", "\xFE"}) {
        EXPECT_FALSE(IsValidUtf8(bad)) << bad;
    }
}

TEST(FormText, CleanTextDropsSeparatorsAndControlsAndCutsWholeCharacters) {
    EXPECT_EQ(CleanText("  An;n\na\r\t\x7F  ", 64), "Anna");
    EXPECT_EQ(CleanText("\xC2\x85x", 64), "x");  // a C1 control
    EXPECT_EQ(CleanText("日本語", 2), "日本");
    // Inner spaces are not merged: the first four characters are "ab" and two spaces, which are
    // then trimmed.
    EXPECT_EQ(CleanText("ab   cd", 4), "ab");  // no trailing space left by the cut
    EXPECT_EQ(CleanText(";;\n", 64), "");
}

TEST(FormNumbers, CountsAreDigitsOnlyWithinTheirBound) {
    std::int64_t value = -1;
    EXPECT_TRUE(ReadCount("0", 10, &value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(ReadCount("2147483647", kMaxScore, &value));
    EXPECT_EQ(value, kMaxScore);
    // 2147483648 is one above the bound; the last text does not even fit in 64 bits and must be
    // refused, not wrapped.
    for (const char* bad : {"", "-1", "+1", " 1", "1 ", "1.0", "1e3", "NaN", "inf", "0x10", "2147483648", "99999999999999999999999"}) {
        EXPECT_FALSE(ReadCount(bad, kMaxScore, &value)) << bad;
    }
}

}  // namespace
}  // namespace scores
