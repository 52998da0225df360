// Every text of the table can be drawn in its own language's fonts: no code point of any entry,
// in either font set of its column, falls back to the missing-glyph box.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/text/text_layout.h"
#include "game/assets/asset_names.h"
#include "game/assets/game_fonts.h"
#include "game/text/all_languages.h"

namespace {

const std::filesystem::path kContent = std::filesystem::path(TRAMBOLT_SOURCE_DIR) / "content";

TEST(TextGlyphs, EveryEntryHasEveryGlyphInBothFontSetsOfItsLanguage) {
    std::string error;
    ASSERT_TRUE(RegisterGameFonts(kContent, error)) << error;
    ASSERT_TRUE(AllLanguages::Load(AllLanguages::FileIn(kContent), {300}, error)) << error;
    const GameFonts& fonts = *LoadedGameFonts();

    int checked = 0;
    auto check = [&](std::string_view key, int item, const AllLanguages::Entry& entry) {
        for (int language = 0; language < AllLanguages::languageCount; ++language) {
            for (const std::string& set : {AssetNames::FontA(language), AssetNames::FontB(language)}) {
                const engine::TextLayout layout =
                    engine::LayoutText(*fonts.Find(set)->fonts, entry[static_cast<size_t>(language)], 24.0f);
                EXPECT_EQ(layout.missingGlyphs, 0)
                    << key << (item >= 0 ? " item " + std::to_string(item) : "") << " in " << set << ": "
                    << entry[static_cast<size_t>(language)];
                ++checked;
            }
        }
    };
    for (std::string_view key : AllLanguages::Keys()) {
        if (const AllLanguages::Entry* entry = AllLanguages::Find(key)) check(key, -1, *entry);
        else
            for (size_t i = 0; i < AllLanguages::FindNested(key)->size(); ++i)
                check(key, static_cast<int>(i), (*AllLanguages::FindNested(key))[i]);
    }
    EXPECT_GT(checked, 134 * 22);
    // The language list shows each language's own name in that language's caption font.
    for (int language = 0; language < AllLanguages::languageCount; ++language)
        EXPECT_EQ(engine::LayoutText(*fonts.Find(AssetNames::FontA(language))->fonts,
                                     AllLanguages::listLanguage[static_cast<size_t>(language)], 24.0f)
                      .missingGlyphs,
                  0);
}

}  // namespace
