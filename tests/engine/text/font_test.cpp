/*
 * Loads real font files from the system, and deliberately broken ones, to check error messages,
 * late opening, fallback between faces and rasterising. Loading yields a result that holds either
 * a face or an error text, and the face reads its file again at first use, so a file may fail at
 * either moment. Font sets try their faces in order and share face objects through a cache. Some
 * tests depend on particular installed fonts and on the characters those cover.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/text/font_face.h"
#include "engine/text/font_set.h"
#include "engine/text/system_fonts.h"
#include "engine/text/text_layout.h"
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
    // One case for each stage of failure: no file, a file that is no font, and a sound font asked
    // for a face index it does not have.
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
    // One bad entry fails the whole set even though the other loads, and the error names the bad
    // one.
    const FontCache::SetResult set = cache.LoadSet({{SystemFonts::kDejaVuSans, 0}, {"/nonexistent/Other.ttc", 1}});
    EXPECT_FALSE(set);
    EXPECT_NE(set.error.find("/nonexistent/Other.ttc"), std::string::npos);
}

// A face opens on first use; if its file has gone bad since it loaded, the face logs that once and
// covers nothing, with metrics a layout can divide by, and text falls back to the set's next face.
TEST(FontFace, AFileSpoiledAfterLoadingLeavesAFaceThatCoversNothing) {
    const std::string sans = ::test::ReadText(SystemFonts::kDejaVuSans);
    ASSERT_FALSE(sans.empty());
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing; the
        // original bytes come in as an argument.
        void (*spoil)(const std::filesystem::path&, const std::string& bytes);
    };
    const Case cases[] = {
        {"removed", [](const std::filesystem::path& file, const std::string&) { std::filesystem::remove(file); }},
        {"truncated", [](const std::filesystem::path& file, const std::string& bytes) {
             ::test::WriteText(file, std::string_view(bytes).substr(0, 1024));
         }},
        {"overwritten", [](const std::filesystem::path& file, const std::string&) {
             ::test::WriteText(file, "plain text, not a font");
         }},
    };
    // An unspoilt face of the same font, used below as the second face of the fallback set.
    const FontLoadResult good = FontFace::Load(SystemFonts::kDejaVuSans);
    ASSERT_TRUE(good) << good.error;
    std::vector<std::string> errors;
    // Keeps error lines only, so other logging does not disturb the count taken at the end of each
    // case.
    Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::error) errors.emplace_back(line);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        const ::test::TempFolder folder;
        const std::filesystem::path file = folder / "Sans.ttf";
        ::test::WriteText(file, sans);
        const FontLoadResult loaded = FontFace::Load(file.string());
        ASSERT_TRUE(loaded) << loaded.error;
        // The file has to change between loading and first use: Load must succeed, and HasGlyph
        // below is the call that makes the face open its file.
        c.spoil(file, sans);

        const FontFace& spoilt = *loaded.face;
        EXPECT_FALSE(spoilt.HasGlyph(U'H'));
        EXPECT_TRUE(spoilt.Rasterize(36, 32).coverage.empty());
        const FontMetrics& m = spoilt.Metrics();
        EXPECT_GT(m.unitsPerEm, 0);
        EXPECT_GT(m.ascender, 0);
        EXPECT_LT(m.descender, 0);
        EXPECT_GT(m.lineHeight, 0);

        // Behind the spoilt face the set's other face draws the text; alone, it lays out as missing
        // glyphs at finite sizes.
        const TextLayout fallback = LayoutText(FontSet({loaded.face, good.face}), "Hello 42", 20.0f);
        EXPECT_EQ(fallback.missingGlyphs, 0);
        // Eight characters at size 20 wider than 40 show that the good face supplied real
        // advances.
        EXPECT_GT(fallback.width, 40.0f);
        const TextLayout alone = LayoutText(FontSet({loaded.face}), "Hi", 20.0f);
        // Both letters count as missing, since this set has no second face to turn to.
        EXPECT_EQ(alone.missingGlyphs, 2);
        EXPECT_TRUE(std::isfinite(alone.width));
        EXPECT_GT(alone.height, 0.0f);
        EXPECT_TRUE(std::isfinite(alone.height));

        // The glyph query, the rasterising, the metrics and both layouts all used the spoilt face,
        // yet only one error was logged: a failed opening is not tried again.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("falls back"), std::string::npos) << errors[0];
    }
    Log::SetSink({});
}

// The loading thread loads faces and the game thread may be the first to use one: the first uses of
// one face from several threads at once open it once and see the same face.
TEST(FontFace, FirstUseFromSeveralThreadsOpensTheFaceOnce) {
    const FontLoadResult loaded = FontFace::Load(SystemFonts::kNotoSansCjk, SystemFonts::kCjkKorean);
    ASSERT_TRUE(loaded) << loaded.error;
    // Sized up front with one slot per thread, so the threads write to separate elements and need
    // no lock.
    std::vector<uint32_t> glyphs(8, 0);
    std::vector<int> unitsPerEm(glyphs.size(), 0);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        // The index is captured by value because the loop goes on changing it while the threads
        // run.
        threads.emplace_back([&, i] {
            glyphs[i] = loaded.face->GlyphIndex(U'한');
            unitsPerEm[i] = loaded.face->Metrics().unitsPerEm;
        });
    }
    // The results may be read only after every thread has been joined.
    for (std::thread& t : threads) t.join();
    EXPECT_NE(glyphs[0], 0u);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        EXPECT_EQ(glyphs[i], glyphs[0]);
        EXPECT_EQ(unitsPerEm[i], 1000);
    }
    EXPECT_NE(loaded.face->Name().find("KR"), std::string::npos) << loaded.face->Name();
}

TEST(FontFace, CollectionFacesAreTheirLanguages) {
    struct Case {
        int face;
        const char* tag;
    };
    // The three faces come from one collection file and differ by index. Each has a glyph for the
    // character tested below, so it is the name that shows which face was opened.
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

    // FindFace returns the position of the first face that has the character, or -1 when none has
    // it.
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
    // The bearing measures from the baseline up to the top of the bitmap, so for a letter with
    // nothing below the baseline it equals the height, give or take a pixel of rounding.
    EXPECT_NEAR(h.bearingY, h.height, 1);  // a capital sits on the baseline
    int full = 0;
    // Each comparison adds 0 or 1, counting the fully covered pixels; a blank or very faint bitmap
    // would fail.
    for (uint8_t c : h.coverage) full += c == 255;
    EXPECT_GT(full, 20);

    const GlyphBitmap space = face.Rasterize(face.GlyphIndex(U' '), 32);
    // The product is zero if either side is, so a blank glyph may still report one nonzero
    // dimension.
    EXPECT_EQ(space.width * space.height, 0);
    // Far beyond any index a font can hold, since glyph indices there are 16 bits wide; the result
    // must be an empty bitmap.
    const GlyphBitmap bad = face.Rasterize(1u << 30, 32);
    EXPECT_TRUE(bad.coverage.empty());
}

}  // namespace
}  // namespace engine
