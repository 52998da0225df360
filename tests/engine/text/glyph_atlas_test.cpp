/*
 * Exercises an atlas that rasterises glyphs on demand into square RGBA pages. Find takes a key of
 * face, glyph index and size, and returns the glyph's place, adding it on the first request.
 * Adding marks a region of the page dirty until MarkClean, and a new page opens when the glyph
 * does not fit. The tests use small pages to keep the arithmetic simple or to force overflow.
 */
#include "engine/text/glyph_atlas.h"

#include <gtest/gtest.h>

#include "engine/text/font_face.h"
#include "tests/engine/text/test_fonts.h"

namespace engine {
namespace {

class GlyphAtlasTest : public ::testing::Test {
protected:
    void SetUp() override { set_ = test::LoadTestFontSet(test::FontFor::dejaVu); }
    // The key carries a pointer to the face, and the fixture's set_ keeps that face alive for the
    // whole test.
    GlyphKey Key(char32_t c, int size) const {
        return GlyphKey{set_.Primary(), set_.Primary()->GlyphIndex(c), size};
    }
    FontSet set_;
};

TEST_F(GlyphAtlasTest, RasterisesOnceAndWritesWhiteCoverage) {
    GlyphAtlas atlas(256);
    const AtlasGlyph& a = atlas.Find(Key(U'A', 40));
    const AtlasGlyph& again = atlas.Find(Key(U'A', 40));
    // The same address means the second request found the stored entry. The test reads a again
    // after further Find calls, so it relies on entries staying where they are.
    EXPECT_EQ(&a, &again);
    EXPECT_EQ(atlas.GlyphCount(), 1u);
    ASSERT_EQ(a.page, 0);
    EXPECT_FLOAT_EQ(a.u0, a.x / 256.0f);
    EXPECT_FLOAT_EQ(a.v1, (a.y + a.height) / 256.0f);

    const AtlasPage& page = atlas.Page(0);
    int covered = 0;
    for (int y = a.y; y < a.y + a.height; ++y) {
        for (int x = a.x; x < a.x + a.width; ++x) {
            // Rows follow one another at four bytes a pixel: x = 3, y = 2 starts at (2 * 256 + 3)
            // * 4 = 2060.
            const uint8_t* px = &page.rgba[(static_cast<size_t>(y) * 256 + static_cast<size_t>(x)) * 4];
            // The AND is 255 only if red, green and blue all are; coverage lives in alpha alone.
            EXPECT_EQ(px[0] & px[1] & px[2], 255);
            covered += px[3] > 128;
        }
    }
    EXPECT_GT(covered, a.width * a.height / 5);
    // A blank glyph takes no room and draws nothing.
    EXPECT_EQ(atlas.Find(Key(U' ', 40)).page, -1);
    // Another size is another glyph.
    EXPECT_NE(atlas.Find(Key(U'A', 20)).width, a.width);
}

TEST_F(GlyphAtlasTest, DirtyPagesUntilMarkedClean) {
    GlyphAtlas atlas(256);
    atlas.Find(Key(U'x', 24));
    EXPECT_EQ(atlas.DirtyPages(), std::vector<int>{0});
    atlas.MarkClean(0);
    EXPECT_TRUE(atlas.DirtyPages().empty());
    atlas.Find(Key(U'x', 24));  // already there: nothing new to upload
    EXPECT_TRUE(atlas.DirtyPages().empty());
    const AtlasGlyph& y = atlas.Find(Key(U'y', 24));
    ASSERT_EQ(atlas.DirtyPages(), std::vector<int>{0});
    // The dirty rectangle must enclose the new glyph but may be larger.
    const AtlasPage& page = atlas.Page(0);
    EXPECT_LE(page.dirtyX0, y.x);
    EXPECT_LE(page.dirtyY0, y.y);
    EXPECT_GE(page.dirtyX1, y.x + y.width);
    EXPECT_GE(page.dirtyY1, y.y + y.height);
}

TEST_F(GlyphAtlasTest, FullPagesOpenNewOnesWithoutOverlap) {
    GlyphAtlas atlas(96);
    std::vector<AtlasGlyph> placed;
    // Stores copies of the entries, for comparison once all 26 letters are placed.
    for (char32_t c = U'A'; c <= U'Z'; ++c) placed.push_back(atlas.Find(Key(c, 30)));
    EXPECT_GT(atlas.PageCount(), 1);
    for (size_t i = 0; i < placed.size(); ++i) {
        const AtlasGlyph& a = placed[i];
        EXPECT_LE(a.x + a.width, 96);
        EXPECT_LE(a.y + a.height, 96);
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const AtlasGlyph& b = placed[j];
            if (a.page != b.page) continue;
            // Two rectangles are apart if one ends before the other begins on either axis.
            // Touching edges pass: a width of 10 from x = 0 and a neighbour at x = 10 give 10 <=
            // 10.
            const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                               b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << "glyphs " << i << " and " << j << " overlap";
        }
    }
    for (int p = 0; p < atlas.PageCount(); ++p) EXPECT_TRUE(atlas.Page(p).dirty);
}

}  // namespace
}  // namespace engine
