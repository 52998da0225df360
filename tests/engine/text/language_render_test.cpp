// Draws the eleven language names from the glyph atlas into one picture, the way a renderer would,
// and writes it beside the test program (language_names.png) so a person can look at the scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"

#include "engine/text/text_layout.h"
#include "tests/engine/text/test_fonts.h"

namespace engine {
namespace {

using test::FontFor;

// Pixels are stored row by row from the top, three bytes each with no padding between rows.
// DrawQuads and the ink count index rgb directly from width and height, so it must hold width *
// height * 3 bytes before either runs.
struct Bitmap {
    int width, height;
    std::vector<uint8_t> rgb;
};

// Blends white atlas coverage tinted by the quad colour onto the bitmap at (originX, originY).
void DrawQuads(Bitmap& bitmap, const std::vector<GlyphQuad>& quads, const GlyphAtlas& atlas, float originX,
               float originY) {
    for (const GlyphQuad& q : quads) {
        const AtlasPage& page = atlas.Page(q.page);
        // u0 and v0 are fractions of the page, so multiplying by its size gives back the texel
        // position. Rounding matters: a product such as 36.9999 would truncate to 36 and shift the
        // whole glyph by one texel.
        const int srcX = static_cast<int>(std::lround(q.u0 * static_cast<float>(page.size)));
        const int srcY = static_cast<int>(std::lround(q.v0 * static_cast<float>(page.size)));
        // The quad's size in pixels is also the size of the block read from the page. Texels are
        // copied one to one, with no scaling or filtering.
        const int w = static_cast<int>(q.x1 - q.x0), h = static_cast<int>(q.y1 - q.y0);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const int dx = static_cast<int>(originX + q.x0) + x, dy = static_cast<int>(originY + q.y0) + y;
                // Clips per pixel, so a glyph that hangs over the edge loses only the part outside
                // instead of writing out of bounds or into the neighbouring row.
                if (dx < 0 || dy < 0 || dx >= bitmap.width || dy >= bitmap.height) continue;
                // The atlas has four bytes per texel, and offset 3 picks the alpha byte, which
                // serves as the coverage.
                const float a = page.rgba[(static_cast<size_t>(srcY + y) * static_cast<size_t>(page.size) +
                                           static_cast<size_t>(srcX + x)) * 4 + 3] / 255.0f;
                uint8_t* px = &bitmap.rgb[(static_cast<size_t>(dy) * static_cast<size_t>(bitmap.width) +
                                           static_cast<size_t>(dx)) * 3];
                const float tint[3] = {q.color.r, q.color.g, q.color.b};
                for (int k = 0; k < 3; ++k) {
                    // Standard "over" blending. With the background at 24, coverage 51/255 = 0.2
                    // and tint 1, the result is 24 * 0.8 + 255 * 0.2 = 70.2, stored as 70.
                    px[k] = static_cast<uint8_t>(std::lround(px[k] * (1 - a) + 255.0f * tint[k] * a));
                }
            }
        }
    }
}

TEST(LanguageRender, AllElevenNamesDrawFromTheAtlas) {
    struct Row {
        const char* name;
        FontFor fonts;
    };
    const Row rows[] = {
        {"English", FontFor::dejaVu},    {"Русский", FontFor::dejaVu},  {"Français", FontFor::dejaVu},
        {"Deutsche", FontFor::dejaVu},   {"Español", FontFor::dejaVu},  {"Português", FontFor::dejaVu},
        {"عربى 123", FontFor::dejaVu},   {"日本語", FontFor::japanese}, {"한국어", FontFor::korean},
        {"中文", FontFor::chinese},      {"Tiếng Việt", FontFor::dejaVu},
    };
    constexpr int kRowHeight = 48;
    Bitmap bitmap{360, kRowHeight * 12, {}};
    // The background of 24 lies well under the threshold of 128 used below, so bare background
    // never counts as ink.
    bitmap.rgb.assign(static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height) * 3, 24);

    GlyphAtlas atlas(512);
    // The wrap width of 340, drawn from x = 10, leaves a margin of 10 pixels on both sides of the
    // 360-pixel picture.
    const TextStyle style{.pixelSize = 32, .maxWidth = 340, .alignment = TextAlignment::center};
    int row = 0;
    for (const Row& r : rows) {
        const TextLayout layout = LayoutText(test::LoadTestFontSet(r.fonts), r.name, style);
        EXPECT_EQ(layout.missingGlyphs, 0) << r.name;
        DrawQuads(bitmap, BuildQuads(layout, atlas), atlas, 10, static_cast<float>(row * kRowHeight + 4));
        ++row;
    }
    // A last row in colour, from tags.
    const TextLayout tagged =
        LayoutText(test::LoadTestFontSet(FontFor::dejaVu), "<color=lime>HOVER</color><color=orange>5000</color>",
                   style);
    // After the loop row is 11, so this text starts at y = 11 * 48 + 4 = 532, in the twelfth and
    // last band.
    DrawQuads(bitmap, BuildQuads(tagged, atlas), atlas, 10, static_cast<float>(row * kRowHeight + 4));

    // Every row has ink, and a fair amount of it.
    for (int r = 0; r < 12; ++r) {
        // Only the red byte is tested. Lime has no red, so in the last row the orange digits alone
        // must supply the ink.
        int lit = 0;
        for (int y = r * kRowHeight; y < (r + 1) * kRowHeight; ++y) {
            for (int x = 0; x < bitmap.width; ++x) {
                lit += bitmap.rgb[(static_cast<size_t>(y) * static_cast<size_t>(bitmap.width) + static_cast<size_t>(x)) *
                                  3] > 128;
            }
        }
        EXPECT_GT(lit, 100) << "row " << r;
    }
    // The row checks above do not stop the test, so the picture is written even when one fails.
    // The last argument is the row stride in bytes, and a return of 0 means the write failed.
    ASSERT_NE(stbi_write_png("language_names.png", bitmap.width, bitmap.height, 3, bitmap.rgb.data(),
                             bitmap.width * 3),
              0);
}

}  // namespace
}  // namespace engine
