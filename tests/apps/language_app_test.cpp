// The language chosen by clicks in the real game, as a player would: menu settings, the language
// list, a language's row. Every caption follows at once, and the next launch keeps the choice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/run_game.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// The position in this list is the language's number: it picks the column of each entry in
// all_languages.json and is the value expected in indexLanguage, so the order must match both.
constexpr const char* kCodes[] = {"EN", "RU", "FR", "DE", "ES", "PT", "SA", "JP", "KR", "CN", "VN"};

nlohmann::json ReadJson(const fs::path& file) { return nlohmann::json::parse(std::ifstream(file)); }

class LanguageAppTest : public ::testing::TestWithParam<int> {};

TEST_P(LanguageAppTest, ClickingALanguageRowChangesTheCaptionsAndTheNextLaunchKeepsIt) {
    const int column = GetParam();
    // The row of column 0 has no code in its name: column 0 gives "Item", column 2 gives "ItemFR".
    const std::string row = column == 0 ? "Item" : std::string("Item") + kCodes[column];
    test::TempFolder folder;
    // The unnamed stream closes at the end of this statement, so the script is fully written
    // before the game starts and reads it.
    std::ofstream(folder.Path() / "language.script") << "0.5 wait-for ButSetting\n0.6 click ButSetting\n"
                                                        "1.2 wait-for ButLanguage\n1.3 click ButLanguage\n"
                                                        "1.8 wait-for " << row << "\n1.9 click " << row << "\n";
    const std::string common = "--headless --quiet --data-dir " + (folder.Path() / "data").string() +
                               " --state-json " + (folder.Path() / "state.json").string();
    // Taken from the game's own text table, so rewording a caption does not break the test.
    const std::string tapToPlay =
        ReadJson(fs::path(TRAMBOLT_SOURCE_DIR) / "content/text/all_languages.json")["entries"]["menuTapToPlay"][column];

    test::RunResult chosen =
        test::RunGame(common + " --seconds 8 --script " + (folder.Path() / "language.script").string());
    ASSERT_EQ(chosen.status, 0) << chosen.output;
    nlohmann::json state = ReadJson(folder.Path() / "state.json");
    EXPECT_EQ(state["Modules"]["indexLanguage"], column);
    EXPECT_EQ(state["ui"]["labels"]["Canvas/Menu/TapToPlay"], tapToPlay);

    // Same data folder but no script: with no clicks this time, the language has to come from what
    // the first launch saved.
    test::RunResult next = test::RunGame(common + " --seconds 6");
    ASSERT_EQ(next.status, 0) << next.output;
    state = ReadJson(folder.Path() / "state.json");
    EXPECT_EQ(state["Modules"]["indexLanguage"], column);
    EXPECT_EQ(state["ui"]["labels"]["Canvas/Menu/TapToPlay"], tapToPlay);
}

// The range's end is exclusive: 0 to 10, one for each entry of kCodes, which also names the case,
// so 6 ends in "SA". A new language needs both extended.
INSTANTIATE_TEST_SUITE_P(EveryLanguage, LanguageAppTest, ::testing::Range(0, 11),
                         [](const auto& info) { return std::string(kCodes[info.param]); });

}  // namespace
