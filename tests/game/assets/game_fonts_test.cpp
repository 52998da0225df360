/*
 * Checks that the font table turns into usable font sets, and that a bad table or an absent font
 * file ends in an error naming the culprit. The first two tests run RegisterGameFonts on the real
 * content folder and look at the sets it leaves in the global asset registry. The last two take
 * the steps one by one on small tables: ReadFontTable or ParseFontTable fills a FontTable, and
 * GameFonts::Load then opens the files it names.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/assets.h"
#include "engine/text/text_layout.h"
#include "game/assets/asset_names.h"
#include "game/assets/game_fonts.h"
#include "game/text/all_languages.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

const fs::path kContent = fs::path(TRAMBOLT_SOURCE_DIR) / "content";

/// A sentence of each language with its own letters, marks and punctuation, plus digits.
const char* const kSamples[11] = {
    "Jump over 3 barriers, grab the magnet and run!",
    "Съешь же ещё этих мягких французских булок: 25 монет!",
    "Ça y est : l'élève déçu a gagné 10 pièces à Noël, où ?",
    "Fünf große Bären laufen über die Straße: 7 Schlüssel!",
    "¿Dónde está el niño? ¡Mañana gana 40 monedas!",
    "Não há ação sem coração: ganhe 15 moedas já!",
    "اجمع العملات واقفز فوق الحواجز 120 مرة!",
    "コインを集めて、走り続けよう！スコア 300",
    "코인을 모으고 계속 달리세요! 점수 300",
    "收集金币，一直跑下去！得分 300",
    "Thu thập đồng xu và chạy mãi không ngừng! Điểm 300",
};

// One index walks three lists here: the set names, AllLanguages::listLanguage and kSamples. They
// must keep the same language order, or a sentence is tried against another language's fonts.
TEST(GameFonts, EveryLanguagesSetsLayOutItsNameAndASentenceWithNoMissingGlyph) {
    std::string error;
    ASSERT_TRUE(RegisterGameFonts(kContent, error)) << error;
    const GameFonts* fonts = LoadedGameFonts();
    ASSERT_NE(fonts, nullptr);
    // 11 languages with an A and a B set each make 22, and the default set is the 23rd.
    EXPECT_EQ(fonts->Fonts().size(), 23u);
    ASSERT_EQ(AllLanguages::listLanguage.size(), 11u);
    for (int language = 0; language < 11; ++language) {
        for (const std::string& name : {AssetNames::FontA(language), AssetNames::FontB(language)}) {
            const engine::Font* font = engine::AssetRegistry::Global().Find<engine::Font>(name);
            ASSERT_NE(font, nullptr) << name;
            ASSERT_NE(font->fonts, nullptr) << name;
            // Compares pointers: the registry must hand out the very object GameFonts holds, not
            // an equal copy.
            EXPECT_EQ(font, fonts->Find(name));
            for (const std::string& text : {AllLanguages::listLanguage[language], std::string(kSamples[language])}) {
                const engine::TextLayout layout = engine::LayoutText(*font->fonts, text, 24.0f);
                EXPECT_EQ(layout.missingGlyphs, 0) << name << ": " << text;
                // At size 24 a name or sentence has to come out wider than 24, so an empty layout,
                // which also misses no glyph, cannot pass.
                EXPECT_GT(layout.width, 24.0f) << name << ": " << text;
            }
        }
    }
    // Labels that name no language still draw every script.
    const engine::Font* fallback = engine::AssetRegistry::Global().Find<engine::Font>(AssetNames::kDefaultFont);
    ASSERT_NE(fallback, nullptr);
    for (const char* sample : kSamples) EXPECT_EQ(engine::LayoutText(*fallback->fonts, sample, 24.0f).missingGlyphs, 0) << sample;
}

TEST(GameFonts, CaptionSetsUseBoldFacesAndCjkLanguagesTheirOwnFace) {
    std::string error;
    ASSERT_TRUE(RegisterGameFonts(kContent, error)) << error;
    const GameFonts& fonts = *LoadedGameFonts();
    EXPECT_NE(fonts.Find("EN-A")->fonts->Primary()->Name().find("Bold"), std::string::npos);
    EXPECT_EQ(fonts.Find("EN-B")->fonts->Primary()->Name().find("Bold"), std::string::npos);
    // The three CJK sets are told apart by face index within a font collection: 0 for JP, 1 for KR
    // and 2 for CN. A wrong index would still draw text, but with another region's letter shapes.
    EXPECT_EQ(fonts.Find("JP-B")->fonts->Primary()->FaceIndex(), 0);
    EXPECT_EQ(fonts.Find("KR-B")->fonts->Primary()->FaceIndex(), 1);
    EXPECT_EQ(fonts.Find("CN-A")->fonts->Primary()->FaceIndex(), 2);
    EXPECT_EQ(fonts.Find("XX-A"), nullptr);
}

// Builds a table that is valid for every language code, in the order of kLanguageCodes. Just KR's
// B set uses the "Cjk" file, as its second face, so a bad missingPath must be reported against
// KR-B and no other set.
std::string TableWith(const std::string& missingPath) {
    std::string languages;
    for (std::string_view code : AssetNames::kLanguageCodes)
        languages += std::string(languages.empty() ? "" : ",") + "{\"code\":\"" + std::string(code) +
                     "\",\"A\":[{\"file\":\"Sans\"}],\"B\":[{\"file\":\"Sans\"}" + (code == "KR" ? ",{\"file\":\"Cjk\",\"face\":1}" : "") + "]}";
    return "{\"files\":{\"Sans\":{\"path\":\"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\",\"package\":\"fonts-dejavu-core\"},"
           "\"Cjk\":{\"path\":\"" + missingPath + "\",\"package\":\"fonts-noto-cjk\"}},"
           "\"default\":[{\"file\":\"Sans\"}],\"languages\":[" + languages + "]}";
}

TEST(GameFonts, AMissingFontFileIsAnErrorNamingTheFileTheSetAndThePackage) {
    FontTable table;
    std::string error;
    // Parsing succeeds although the path does not exist: the file is first looked for in Load.
    ASSERT_TRUE(ParseFontTable(TableWith("/usr/share/fonts/none/Missing-CJK.ttc"), "fonts.json", table, error)) << error;
    GameFonts fonts;
    EXPECT_FALSE(fonts.Load(table, error));
    EXPECT_NE(error.find("/usr/share/fonts/none/Missing-CJK.ttc"), std::string::npos) << error;
    EXPECT_NE(error.find("KR-B"), std::string::npos) << error;
    EXPECT_NE(error.find("not found"), std::string::npos) << error;
    EXPECT_NE(error.find("install the Debian package fonts-noto-cjk"), std::string::npos) << error;
    // A failed load leaves no sets at all, even though the other languages need nothing but the
    // "Sans" file.
    EXPECT_TRUE(fonts.Fonts().empty());

    // The same table with the file present loads every set.
    ASSERT_TRUE(ParseFontTable(TableWith("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"), "fonts.json", table, error));
    EXPECT_TRUE(fonts.Load(table, error)) << error;
    EXPECT_EQ(fonts.Find("KR-B")->fonts->Faces().size(), 2u);
}

TEST(GameFonts, AMissingOrBrokenTableIsAnErrorNamingTheFileAndTheEntry) {
    const test::TempFolder dir;
    FontTable table;
    std::string error;
    EXPECT_FALSE(ReadFontTable(dir / "fonts.json", table, error));
    EXPECT_NE(error.find("fonts.json: cannot be read"), std::string::npos) << error;

    const std::string good = TableWith("/x.ttc");
    // Changes the first match alone, which is why dropping an "A" set hits languages[0]. The text
    // in `from` must occur in the table: otherwise find gives npos and replace throws
    // std::out_of_range.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        std::string text, message;
    };
    // List positions in the messages count from 0, so KR.B[1] is the second face of KR's B set.
    const Case cases[] = {
        {"{\"files\": ", "fonts.json: not valid JSON"},
        {replaced("\"code\":\"RU\"", "\"code\":\"FR\""), "fonts.json: languages[1]: code 'FR' where the language order needs 'RU'"},
        {replaced("{\"file\":\"Cjk\",\"face\":1}", "{\"file\":\"Serif\"}"), "fonts.json: KR.B[1]: no font file named 'Serif' in \"files\""},
        {replaced("\"face\":1", "\"face\":-1"), "fonts.json: KR.B[1]: \"face\" expects a whole number from 0"},
        {replaced(",\"package\":\"fonts-dejavu-core\"", ""), "fonts.json: files.Sans: expects { \"path\": text, \"package\": text }"},
        {replaced("\"A\":[{\"file\":\"Sans\"}],", ""), "fonts.json: languages[0] (EN): needs both sets \"A\" and \"B\""},
        {replaced("\"default\":[{\"file\":\"Sans\"}]", "\"default\":[]"), "fonts.json: default: expects a non-empty list of faces"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(ParseFontTable(c.text, "fonts.json", table, error)) << c.message;
        // The whole message must match, and `error` is reused from case to case, so each parse has
        // to replace the old text rather than add to it.
        EXPECT_EQ(error, c.message);
    }
}

}  // namespace
