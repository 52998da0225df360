// Draws every sprite and every language's name in its two font sets onto one sheet, checking that
// each name leaves ink. With TRAMBOLT_ASSET_SHEET set to a file path the sheet is written there as a
// PNG, to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/platform/image_codec.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_layout.h"
#include "game/assets/asset_names.h"
#include "game/assets/game_fonts.h"
#include "game/assets/game_sprites.h"
#include "game/text/all_languages.h"

namespace {

// An opaque RGBA picture in memory on which sprites and text are blended; the constructor fills it
// with one colour.
struct Sheet {
    engine::Picture picture;
    Sheet(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
        picture.width = w;
        picture.height = h;
        // Widened to size_t before multiplying, so the byte count is not computed in int.
        picture.rgba.resize(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0; i < picture.rgba.size(); i += 4) {
            picture.rgba[i] = r;
            picture.rgba[i + 1] = g;
            picture.rgba[i + 2] = b;
            picture.rgba[i + 3] = 255;
        }
    }
    // Points outside the sheet are skipped, so callers need not clip. The sheet's own alpha stays
    // 255, as only three channels are mixed: white at alpha 128 over 106 gives (255 * 128 + 106 *
    // 127) / 255 = 180.
    void Blend(int x, int y, const uint8_t rgb[3], int alpha) {
        if (x < 0 || y < 0 || x >= picture.width || y >= picture.height || alpha <= 0) return;
        uint8_t* p = picture.rgba.data() + (static_cast<size_t>(y) * picture.width + x) * 4;
        for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>((rgb[k] * alpha + p[k] * (255 - alpha)) / 255);
    }
    void Draw(const engine::Pixels& pixels, int x0, int y0) {
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x) {
                const uint8_t* s = pixels.At(x, y);
                Blend(x0 + x, y0 + y, s, s[3]);
            }
    }
    /// Draws the text in white; returns the number of pixels it inked.
    int Text(const engine::FontSet& fonts, const std::string& text, float size, int x0, int y0, engine::GlyphAtlas& atlas) {
        const engine::TextLayout layout = engine::LayoutText(fonts, text, size);
        const uint8_t white[3] = {255, 255, 255};
        int inked = 0;
        // BuildQuads gets the atlas and finishes before the loop starts, so the pages are read
        // only after it has run.
        for (const engine::GlyphQuad& q : engine::BuildQuads(layout, atlas)) {
            const engine::AtlasPage& page = atlas.Page(q.page);
            const int w = static_cast<int>(std::lround(q.x1 - q.x0)), h = static_cast<int>(std::lround(q.y1 - q.y0));
            // Texture coordinates are fractions of the page. Rounding instead of cutting keeps a
            // result like 36.9999 on texel 37.
            const int u = static_cast<int>(std::lround(q.u0 * page.size)), v = static_cast<int>(std::lround(q.v0 * page.size));
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const int a = page.rgba[(static_cast<size_t>(v + y) * page.size + u + x) * 4 + 3];
                    // Counted from the glyph's alpha before blending, so ink that falls outside
                    // the sheet counts too.
                    if (a > 0) ++inked;
                    Blend(x0 + static_cast<int>(q.x0) + x, y0 + static_cast<int>(q.y0) + y, white, a);
                }
        }
        return inked;
    }
};

TEST(AssetSheet, ShowsEverySpriteAndEachLanguageNameInBothFontSets) {
    RegisterGameSprites();
    std::string error;
    // An ASSERT, because the loaded fonts are dereferenced right after it.
    ASSERT_TRUE(RegisterGameFonts(std::filesystem::path(TRAMBOLT_SOURCE_DIR) / "content", error)) << error;
    const GameFonts& fonts = *LoadedGameFonts();

    constexpr int kCell = 136, kColumns = 10, kTextRow = 46;
    const auto& sprites = GameSprites();
    // Rounds up, so a part-filled last row gets its space: 23 sprites need (23 + 9) / 10 = 3 rows.
    const int spriteRows = static_cast<int>((sprites.size() + kColumns - 1) / kColumns);
    Sheet sheet(kCell * kColumns, spriteRows * kCell + 11 * kTextRow + 20, 0x6a, 0x7d, 0x94);
    for (size_t i = 0; i < sprites.size(); ++i)
        sheet.Draw(sprites[i].pixels, static_cast<int>(i % kColumns) * kCell + 4, static_cast<int>(i / kColumns) * kCell + 4);

    // One atlas serves all the rows, so glyphs from every language and font set go through the
    // same pages.
    engine::GlyphAtlas atlas(1024);
    for (int language = 0; language < 11; ++language) {
        const int y = spriteRows * kCell + language * kTextRow + 4;
        const std::string& name = AllLanguages::listLanguage[language];
        const int inkA = sheet.Text(*fonts.Find(AssetNames::FontA(language))->fonts, name, 30, 8, y, atlas);
        const int inkB = sheet.Text(*fonts.Find(AssetNames::FontB(language))->fonts, name, 30, 300, y, atlas);
        // This sample is only there to look at; its ink is not checked.
        sheet.Text(*fonts.Find(AssetNames::FontB(language))->fonts, AllLanguages::TextAt(AllLanguages::menuWaitMoment, language), 24,
                   600, y + 4, atlas);
        // A name whose glyphs all came out blank would count 0 and fail here.
        EXPECT_GT(inkA, 60) << name;
        EXPECT_GT(inkB, 60) << name;
    }
    // An unset or empty variable writes nothing, and the ink checks above run either way.
    if (const char* path = std::getenv("TRAMBOLT_ASSET_SHEET"); path && *path) {
        EXPECT_TRUE(engine::WritePng(path, sheet.picture));
    }
}

}  // namespace
