#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/text/utf8.h"
#include "tests/engine/text/test_fonts.h"

namespace engine {
namespace {

using test::FontFor;

struct LanguageCase {
    const char* id;
    const char* name;
    FontFor fonts;
};

const LanguageCase kLanguages[] = {
    {"english", "English", FontFor::dejaVu},      {"russian", "Русский", FontFor::dejaVu},
    {"french", "Français", FontFor::dejaVu},      {"german", "Deutsche", FontFor::dejaVu},
    {"spanish", "Español", FontFor::dejaVu},      {"portuguese", "Português", FontFor::dejaVu},
    {"arabic", "عربى", FontFor::dejaVu},          {"japanese", "日本語", FontFor::japanese},
    {"korean", "한국어", FontFor::korean},         {"chinese", "中文", FontFor::chinese},
    {"vietnamese", "Tiếng Việt", FontFor::dejaVu},
};

class LanguageNames : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageNames, LayOutWithEveryGlyphFound) {
    const LanguageCase& c = GetParam();
    const FontSet fonts = test::LoadTestFontSet(c.fonts);
    const TextLayout layout = LayoutText(fonts, c.name, TextStyle{.pixelSize = 32});
    EXPECT_EQ(layout.missingGlyphs, 0);
    ASSERT_FALSE(layout.glyphs.empty());
    for (const PositionedGlyph& g : layout.glyphs) EXPECT_NE(g.key.glyphIndex, 0u) << "missing-glyph box drawn";
    // The language's own face draws its letters (the CJK face, not the fallback behind it).
    EXPECT_EQ(layout.glyphs.front().key.face, fonts.Primary());
    EXPECT_GT(layout.width, 20.0f);
    EXPECT_EQ(layout.lines.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(AllEleven, LanguageNames, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.id); });

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { dejaVu_ = test::LoadTestFontSet(FontFor::dejaVu); }

    // Glyphs drawn for code point `index` of the text.
    static std::vector<const PositionedGlyph*> GlyphsOf(const TextLayout& layout, uint32_t index) {
        std::vector<const PositionedGlyph*> out;
        for (const PositionedGlyph& g : layout.glyphs) {
            if (g.sourceIndex == index) out.push_back(&g);
        }
        return out;
    }
    static float XOf(const TextLayout& layout, uint32_t index) {
        const auto glyphs = GlyphsOf(layout, index);
        EXPECT_EQ(glyphs.size(), 1u) << "code point " << index;
        return glyphs.empty() ? -1.0f : glyphs.front()->x;
    }

    FontSet dejaVu_;
};

TEST_F(TextLayoutTest, CountsCodePointsNoFaceCovers) {
    // Japanese with only the Latin face: each of the three ideographs is missing; spaces are not.
    EXPECT_EQ(LayoutText(dejaVu_, "a 日本語 b", TextStyle{}).missingGlyphs, 3);
    // A zero-width joiner or soft hyphen draws nothing and is not missing.
    EXPECT_EQ(LayoutText(dejaVu_, "a\u200Db\u00AD", TextStyle{}).missingGlyphs, 0);
    const FontSet japanese = test::LoadTestFontSet(FontFor::japanese);
    EXPECT_EQ(LayoutText(japanese, "a 日本語 b ሀ", TextStyle{}).missingGlyphs, 1);
}

TEST_F(TextLayoutTest, FallbackFaceDrawsWhatThePrimaryLacks) {
    const FontSet japanese = test::LoadTestFontSet(FontFor::japanese);
    // "ع" exists only in DejaVu Sans, the second face of the Japanese set.
    const TextLayout layout = LayoutText(japanese, "日本 ع", TextStyle{.pixelSize = 24});
    EXPECT_EQ(layout.missingGlyphs, 0);
    EXPECT_EQ(GlyphsOf(layout, 0).at(0)->key.face, japanese.Faces()[0].get());
    EXPECT_EQ(GlyphsOf(layout, 3).at(0)->key.face, japanese.Faces()[1].get());
}

TEST_F(TextLayoutTest, ArabicRunsRightToLeftWithDigitsInOrder) {
    // "عربى 123": letters 0..3, space 4, digits 5..7.
    const TextLayout layout = LayoutText(dejaVu_, "عربى 123", TextStyle{.pixelSize = 32});
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_TRUE(layout.lines[0].rightToLeft);
    EXPECT_EQ(layout.missingGlyphs, 0);
    const float one = XOf(layout, 5), two = XOf(layout, 6), three = XOf(layout, 7);
    EXPECT_LT(one, two);
    EXPECT_LT(two, three);
    // The word reads from the right: its first letter is right of its last, and the number (which
    // follows it in reading order) sits to its left.
    const float first = XOf(layout, 0), last = XOf(layout, 3);
    EXPECT_GT(first, last);
    EXPECT_LT(three, last);
    // Shaped, not drawn letter by letter: the first letter takes its joined initial form.
    const FontFace& face = *dejaVu_.Primary();
    EXPECT_NE(GlyphsOf(layout, 0).at(0)->key.glyphIndex, face.GlyphIndex(U'ع'));
}

TEST_F(TextLayoutTest, LatinParagraphKeepsEmbeddedArabicReversedInPlace) {
    // "ab عربى cd": the paragraph is left to right; only the Arabic word reads right to left.
    const TextLayout layout = LayoutText(dejaVu_, "ab عربى cd", TextStyle{.pixelSize = 32});
    EXPECT_FALSE(layout.lines[0].rightToLeft);
    EXPECT_LT(XOf(layout, 0), XOf(layout, 3));
    EXPECT_GT(XOf(layout, 3), XOf(layout, 6));  // Arabic letter 0 right of letter 3
    EXPECT_GT(XOf(layout, 8), XOf(layout, 3));  // "c" after the Arabic word
}

TEST_F(TextLayoutTest, NewlineStartsALineOneLineHeightDown) {
    const TextStyle style{.pixelSize = 20};
    const TextLayout layout = LayoutText(dejaVu_, "ab\ncd", style);
    ASSERT_EQ(layout.lines.size(), 2u);
    const float lineHeight = static_cast<float>(dejaVu_.Primary()->Metrics().lineHeight) * 20.0f /
                             static_cast<float>(dejaVu_.Primary()->Metrics().unitsPerEm);
    EXPECT_NEAR(layout.lines[1].baseline - layout.lines[0].baseline, lineHeight, 0.01f);
    EXPECT_FLOAT_EQ(XOf(layout, 0), XOf(layout, 3));
    EXPECT_EQ(GlyphsOf(layout, 3).at(0)->line, 1);
    EXPECT_GT(layout.height, 2 * lineHeight * 0.9f);

    TextStyle doubled = style;
    doubled.lineSpacing = 2.0f;
    const TextLayout spaced = LayoutText(dejaVu_, "ab\ncd", doubled);
    EXPECT_NEAR(spaced.lines[1].baseline - spaced.lines[0].baseline, 2 * lineHeight, 0.01f);

    EXPECT_EQ(LayoutText(dejaVu_, "a\n\nb\n", style).lines.size(), 4u);
    EXPECT_EQ(LayoutText(dejaVu_, "", style).lines.size(), 1u);
}

TEST_F(TextLayoutTest, WordWrapBreaksAtSpacesWithinTheWidth) {
    const TextStyle unwrapped{.pixelSize = 20};
    const float oneTwo = LayoutText(dejaVu_, "one two", unwrapped).width;
    const float all = LayoutText(dejaVu_, "one two three", unwrapped).width;
    TextStyle style = unwrapped;
    style.maxWidth = oneTwo + 2.0f;
    ASSERT_LT(style.maxWidth, all);

    const TextLayout layout = LayoutText(dejaVu_, "one two three", style);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_NEAR(layout.lines[0].width, oneTwo, 0.01f);  // the space before "three" hangs, unmeasured
    EXPECT_EQ(GlyphsOf(layout, 6).at(0)->line, 0);       // "o" of "two"
    EXPECT_EQ(GlyphsOf(layout, 8).at(0)->line, 1);       // "t" of "three"
    EXPECT_FLOAT_EQ(XOf(layout, 8), 0.0f);
    EXPECT_TRUE(GlyphsOf(layout, 7).empty());            // the breaking space is not drawn

    // A word longer than the width breaks between letters rather than overflowing.
    TextStyle narrow = unwrapped;
    narrow.maxWidth = 30;
    const TextLayout broken = LayoutText(dejaVu_, "abcdefghij", narrow);
    EXPECT_GT(broken.lines.size(), 2u);
    for (const TextLine& line : broken.lines) {
        EXPECT_LE(line.width, 30.0f);
        EXPECT_GT(line.glyphCount, 0);
    }
}

TEST_F(TextLayoutTest, WrappedArabicKeepsReadingOrderAcrossLines) {
    // "مرحبا بك في": words start at 0, 6 and 9.
    const char* text = "مرحبا بك في";
    const float twoWords = LayoutText(dejaVu_, "مرحبا بك", 24).width;
    const TextLayout layout = LayoutText(dejaVu_, text, 24, twoWords + 2.0f, TextAlignment::right);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_TRUE(layout.lines[0].rightToLeft);
    // The first line holds the first two words, the first of them on the right.
    EXPECT_EQ(GlyphsOf(layout, 6).at(0)->line, 0);
    EXPECT_EQ(GlyphsOf(layout, 9).at(0)->line, 1);
    EXPECT_GT(XOf(layout, 0), XOf(layout, 6));
    EXPECT_NEAR(layout.lines[1].x + layout.lines[1].width, twoWords + 2.0f, 0.01f);
}

TEST_F(TextLayoutTest, ChineseAndJapaneseWrapBetweenCharacters) {
    const FontSet japanese = test::LoadTestFontSet(FontFor::japanese);
    TextStyle style{.pixelSize = 20, .maxWidth = 45};  // room for two ideographs
    const TextLayout layout = LayoutText(japanese, "日本語日本。", style);
    ASSERT_EQ(layout.lines.size(), 3u);
    // The full stop never starts a line: it stays with the character before it.
    EXPECT_EQ(GlyphsOf(layout, 5).at(0)->line, GlyphsOf(layout, 4).at(0)->line);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheBox) {
    struct Case {
        TextAlignment alignment;
        float expected;  // as a fraction of the free space
    };
    for (const Case c : {Case{TextAlignment::left, 0.0f}, Case{TextAlignment::center, 0.5f},
                         Case{TextAlignment::right, 1.0f}}) {
        const TextLayout layout = LayoutText(dejaVu_, "Tap\nTap to play", TextStyle{.pixelSize = 20, .maxWidth = 300,
                                                                                   .alignment = c.alignment});
        ASSERT_EQ(layout.lines.size(), 2u);
        for (const TextLine& line : layout.lines) {
            EXPECT_NEAR(line.x, (300.0f - line.width) * c.expected, 0.01f);
            EXPECT_NEAR(layout.glyphs[static_cast<size_t>(line.firstGlyph)].x, line.x, 2.0f);
        }
    }
}

TEST_F(TextLayoutTest, ColourTagsColourTheirGlyphs) {
    const Color white{1, 1, 1, 1};
    TextStyle style{.pixelSize = 20, .color = white};
    const TextLayout layout = LayoutText(dejaVu_, "a<color=green>b<color=#FF0000>c</color></color>d", style);
    ASSERT_EQ(layout.glyphs.size(), 4u);
    EXPECT_EQ(GlyphsOf(layout, 0).at(0)->color, white);
    EXPECT_EQ(GlyphsOf(layout, 1).at(0)->color, Color::FromBytes(0, 128, 0));
    EXPECT_EQ(GlyphsOf(layout, 2).at(0)->color, Color::FromBytes(255, 0, 0));
    EXPECT_EQ(GlyphsOf(layout, 3).at(0)->color, white);

    style.richText = false;
    EXPECT_GT(LayoutText(dejaVu_, "a<color=green>b", style).glyphs.size(), 4u);
}

TEST_F(TextLayoutTest, QuadsPlaceAtlasBitmapsAtThePen) {
    GlyphAtlas atlas(512);
    const TextLayout layout = LayoutText(dejaVu_, "Hi there", TextStyle{.pixelSize = 24});
    const std::vector<GlyphQuad> quads = BuildQuads(layout, atlas);
    EXPECT_EQ(quads.size(), 7u);  // the space draws nothing
    const PositionedGlyph& h = layout.glyphs.front();
    const AtlasGlyph& entry = atlas.Find(h.key);
    EXPECT_FLOAT_EQ(quads[0].x1 - quads[0].x0, static_cast<float>(entry.width));
    EXPECT_NEAR(quads[0].y1, h.y, 1.0f);  // "H" stands on the baseline
    EXPECT_FLOAT_EQ(quads[0].u0, entry.u0);
    for (size_t i = 1; i < quads.size(); ++i) EXPECT_GT(quads[i].x0, quads[i - 1].x0);
}

}  // namespace
}  // namespace engine
