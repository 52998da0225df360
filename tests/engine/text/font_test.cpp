#include <gtest/gtest.h>

#include <filesystem>

#include "engine/text/font_face.h"
#include "engine/text/font_set.h"
#include "engine/text/system_fonts.h"
#include "tests/engine/text/test_fonts.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

TEST(FontFace, FailuresNameThePath) {
    const ::test::TempFolder folder;
    const std::filesystem::path notAFont = folder / "not_a_font.ttf";
    ::test::WriteText(notAFont, "plain text, not a font");

    struct Case {
        std::string path;
        int faceIndex;
        const char* why;
    };
    const Case cases[] = {
        {"/nonexistent/fonts/Missing.ttf", 0, "not found"},
        {notAFont.string(), 0, "not a font"},
        {SystemFonts::kDejaVuSans, 3, "only 1 face"},
    };
    for (const Case& c : cases) {
        const FontLoadResult result = FontFace::Load(c.path, c.faceIndex);
        EXPECT_FALSE(result) << c.path;
        EXPECT_NE(result.error.find(c.path), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(c.why), std::string::npos) << result.error;
    }

    FontCache cache;
    const FontCache::SetResult set = cache.LoadSet({{SystemFonts::kDejaVuSans, 0}, {"/nonexistent/Other.ttc", 1}});
    EXPECT_FALSE(set);
    EXPECT_NE(set.error.find("/nonexistent/Other.ttc"), std::string::npos);
}

TEST(FontFace, CollectionFacesAreTheirLanguages) {
    struct Case {
        int face;
        const char* tag;
    };
    for (const Case c : {Case{SystemFonts::kCjkJapanese, "JP"}, Case{SystemFonts::kCjkKorean, "KR"},
                         Case{SystemFonts::kCjkSimplifiedChinese, "SC"}}) {
        const FontLoadResult result = FontFace::Load(SystemFonts::kNotoSansCjk, c.face);
        ASSERT_TRUE(result) << result.error;
        EXPECT_NE(result.face->Name().find(c.tag), std::string::npos) << result.face->Name();
        EXPECT_TRUE(result.face->HasGlyph(U'語'));
    }
}

TEST(FontSet, FallsBackInOrderAndCachesFaces) {
    const FontSet set = test::LoadTestFontSet(test::FontFor::dejaVu);
    const FontSet japanese = test::LoadTestFontSet(test::FontFor::japanese);
    ASSERT_EQ(japanese.Faces().size(), 2u);
    // The cache hands out one face object per file and index.
    EXPECT_EQ(japanese.Faces()[1].get(), set.Faces()[0].get());

    EXPECT_EQ(japanese.FindFace(U'日'), 0);
    EXPECT_EQ(japanese.FindFace(U'ع'), 1);  // Arabic only in DejaVu Sans
    EXPECT_EQ(japanese.FindFace(U'ሀ'), -1);
    EXPECT_EQ(set.FindFace(U'日'), -1);
}

TEST(FontFace, RasterisesCoverageWithBearings) {
    const FontSet set = test::LoadTestFontSet(test::FontFor::dejaVu);
    const FontFace& face = *set.Primary();
    const GlyphBitmap h = face.Rasterize(face.GlyphIndex(U'H'), 32);
    EXPECT_GT(h.width, 10);
    EXPECT_GT(h.height, 18);
    EXPECT_NEAR(h.bearingY, h.height, 1);  // a capital sits on the baseline
    int full = 0;
    for (uint8_t c : h.coverage) full += c == 255;
    EXPECT_GT(full, 20);

    const GlyphBitmap space = face.Rasterize(face.GlyphIndex(U' '), 32);
    EXPECT_EQ(space.width * space.height, 0);
    const GlyphBitmap bad = face.Rasterize(1u << 30, 32);
    EXPECT_TRUE(bad.coverage.empty());
}

}  // namespace
}  // namespace engine
