// The text table as content: the real file's shape and fixed texts, and the load-time checks that
// stop a broken table with the file, the key and the index at fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "game/text/all_languages.h"

namespace {

using Json = nlohmann::json;

// Built from the source folder given at compile time, so the tests don't depend on the working
// directory.
const std::filesystem::path kTableFile = AllLanguages::FileIn(std::filesystem::path(TRAMBOLT_SOURCE_DIR) / "content");

std::string ReadTableText() {
    // Binary mode keeps the bytes as they are, without newline translation. If the file can't be
    // opened the result is an empty string, which the JSON parse in the broken-table test would
    // reject by throwing.
    std::ifstream in(kTableFile, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class AllLanguagesTest : public ::testing::Test {
protected:
    // The table lives in static members shared by all tests, so it is loaded again before each
    // one; this also undoes the 750 that another test loads. A failed load ends the test here,
    // before its body reads any entry.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(AllLanguages::Load(kTableFile, {300}, error)) << error;
    }
};

TEST_F(AllLanguagesTest, EveryKeyHasElevenTextsAndTheFixedEnglishTexts) {
    EXPECT_EQ(AllLanguages::Keys().size(), 135u);
    for (std::string_view key : AllLanguages::Keys()) {
        // A key is either plain or nested. Find returns null for a nested one, which sends the
        // loop to FindNested, and there each item must hold eleven texts of its own.
        if (const AllLanguages::Entry* entry = AllLanguages::Find(key)) {
            EXPECT_EQ(entry->size(), 11u) << key;
        } else {
            const AllLanguages::NestedEntry* nested = AllLanguages::FindNested(key);
            ASSERT_NE(nested, nullptr) << key;
            for (const AllLanguages::Entry& item : *nested) EXPECT_EQ(item.size(), 11u) << key;
        }
    }
    // Pairs a key with its expected text in column 0, the English one.
    struct Fixed {
        const char* key;
        const char* english;
    };
    for (const Fixed& f : std::initializer_list<Fixed>{
             {"menuWaitMoment", "Wait a moment..."},
             {"menuCompititor", "COMPETITOR\n(Need to reset)"},
             {"playUseHoverboard", "Double tap to\nuse <color=lime>HOVERBOARD</color>"},
             {"playBeginMove", "Gorgeous moves!\n<color=lime>Let's GO!</color>"},
             {"playWinXTimes", "WIN ? TIMES"},
             {"shopDetailChestbox",
              "It is a mystery gift box, with ramdom prizes inside, such as, coins, keys, hoverboards and more."},
             {"menuNoteInvite",
              "Send out invitations to your friends <color=green>(300 coins/ friend)</color>. The more friends you invite, "
              "the more coins you will get."},
             {"menuInforDetail", "Trambolt is a fun, addicting, endless running game."},
             {"menuInforEnd", "points, in Trambolt, what about you?"},
             {"notifiTitle", "Trambolt"},
         })
        EXPECT_EQ(AllLanguages::TextAt(*AllLanguages::Find(f.key), 0), f.english) << f.key;

    // The Vietnamese share text and the composed title in every column.
    EXPECT_EQ(AllLanguages::TextAt(AllLanguages::menuInforStart, 10), "Toi dat duoc");
    // Column 10 is Vietnamese, the last of the eleven. These share texts carry no accents, unlike
    // heroHoverboard in the same column, checked further down.
    EXPECT_EQ(AllLanguages::TextAt(AllLanguages::menuInforEnd, 10), "diem, trong tro choi Trambolt, con ban thi sao?");
    for (const std::string& title : AllLanguages::notifiTitle) EXPECT_EQ(title, "Trambolt");

    // Nested keys are item first, then language.
    ASSERT_EQ(AllLanguages::heroInfoHero.size(), 7u);
    EXPECT_EQ(AllLanguages::TextAt(AllLanguages::heroInfoHero, 0, 0),
              "Name: Max\nMale\nEuropian\n14 years old\nHeight: 145 cm\nWeight: 45 kg\nHobbies: Parkour");
    // The size is asserted before an item is read, because a wrong item index yields an empty text
    // and would hide the real cause.
    ASSERT_EQ(AllLanguages::heroInfoHoverboard.size(), 10u);
    EXPECT_EQ(AllLanguages::TextAt(AllLanguages::heroInfoHoverboard, 0, 0),
              "Tourister 2000\nLength: 75 cm\nWidth: 24 cm\nWeight: 2.0 kg");
    // Compares whole entries, so the bonus item's name must equal the hoverboard's in all eleven
    // languages and not just in English.
    EXPECT_EQ(AllLanguages::otherNameItemBonus[2], AllLanguages::heroHoverboard);
    EXPECT_EQ(AllLanguages::TextAt(AllLanguages::otherInfoItemBonus, 4, 0), "Boost your score on the go.");
    EXPECT_EQ(AllLanguages::TextAt(AllLanguages::heroHoverboard, 10), "VÁN BAY");
}

TEST_F(AllLanguagesTest, TheInviteNoteTakesTheCoinValueOfItsLoad) {
    std::string error;
    // The braced number is the coin value that loading puts into the invite note. It differs from
    // the 300 used in SetUp, so a text that kept the old value or had a fixed one would fail.
    ASSERT_TRUE(AllLanguages::Load(kTableFile, {750}, error)) << error;
    for (const std::string& text : AllLanguages::menuNoteInvite) EXPECT_NE(text.find("750"), std::string::npos) << text;
}

TEST_F(AllLanguagesTest, LookupsByNameAndLanguage) {
    // Compares addresses: the lookup hands out the static entry itself and not a copy, so what it
    // points to changes with the next successful load.
    EXPECT_EQ(AllLanguages::Find("playSwipeRight"), &AllLanguages::playSwipeRight);
    EXPECT_EQ(AllLanguages::Find("nope"), nullptr);
    EXPECT_EQ(AllLanguages::Find("heroInfoHero"), nullptr);  // nested keys are found as nested
    EXPECT_EQ(AllLanguages::FindNested("heroInfoHero"), &AllLanguages::heroInfoHero);
    // The two lookups don't overlap: a plain key asked for as nested gives null, just as a nested
    // key does in Find.
    EXPECT_EQ(AllLanguages::FindNested("menuOn"), nullptr);

    // A column outside the table reads English; an item outside a nested key reads nothing.
    for (int language : {-1, 11, 99}) EXPECT_EQ(AllLanguages::TextAt(AllLanguages::menuOn, language), "On");
    // A valid column reads its own text, so the English above comes from the range check and not
    // from ignoring the language.
    EXPECT_EQ(AllLanguages::TextAt(AllLanguages::menuOn, 3), "An");
    // Seven items have indexes 0 to 6, so 7 is the first one past the end. There is no fallback
    // item as there is a fallback language.
    EXPECT_EQ(AllLanguages::TextAt(AllLanguages::heroInfoHero, 7, 0), "");
    EXPECT_EQ(AllLanguages::TextAt(AllLanguages::heroInfoHero, -1, 0), "");
}

TEST_F(AllLanguagesTest, ABrokenTableStopsWithTheFileKeyAndIndexAndKeepsTheOldTexts) {
    // One way to damage a good table, and the pieces of text that must appear in the error so that
    // whoever edits the file can find the spot.
    struct Case {
        const char* what;
        std::function<void(Json&)> breakIt;
        std::vector<std::string> named;  // each must appear in the error
    };
    // Each case damages one thing. Erasing index 10 of eleven texts leaves 10, and erasing item 9
    // of ten hoverboards leaves 9. For "nested as plain" the error's "5 items" is the expected
    // count, since the list put there has eleven. Swapped columns keep the right count but would
    // show texts under the wrong language.
    const std::vector<Case> cases = {
        {"missing key", [](Json& t) { t["entries"].erase("menuOff"); }, {"'menuOff'", "missing"}},
        {"ten languages", [](Json& t) { t["entries"]["menuOn"].erase(10); }, {"'menuOn'", "10 texts", "expects 11"}},
        {"twelve languages", [](Json& t) { t["entries"]["menuOn"].push_back("x"); }, {"'menuOn'", "12 texts"}},
        {"a number", [](Json& t) { t["entries"]["menuHigh"][3] = 7; }, {"'menuHigh'", "index 3", "a number"}},
        {"a null", [](Json& t) { t["entries"]["notifiContent"][10] = nullptr; }, {"'notifiContent'", "index 10", "null"}},
        {"an empty text", [](Json& t) { t["entries"]["menuLow"][6] = ""; }, {"'menuLow'", "index 6", "empty"}},
        {"not a list", [](Json& t) { t["entries"]["menuLow"] = "Low"; }, {"'menuLow'", "a text"}},
        {"nested item short", [](Json& t) { t["entries"]["heroInfoHero"][2].erase(0); }, {"'heroInfoHero'", "item 2", "10 texts"}},
        {"nested wrong text", [](Json& t) { t["entries"]["otherInfoItemBonus"][4][9] = true; },
         {"'otherInfoItemBonus'", "item 4", "index 9", "a boolean"}},
        {"nested item count", [](Json& t) { t["entries"]["heroInfoHoverboard"].erase(9); }, {"'heroInfoHoverboard'", "9 items"}},
        {"nested as plain", [](Json& t) { t["entries"]["otherNameItemBonus"] = t["entries"]["menuOn"]; },
         {"'otherNameItemBonus'", "5 items"}},
        {"unknown key", [](Json& t) { t["entries"]["menuTapToPlai"] = t["entries"]["menuOn"]; }, {"'menuTapToPlai'", "not a key"}},
        {"columns out of order", [](Json& t) { std::swap(t["columns"][1], t["columns"][2]); }, {"\"columns\""}},
        {"no entries", [](Json& t) { t.erase("entries"); }, {"\"entries\""}},
    };
    // The real table is the starting point, so it must be valid itself; otherwise a case could
    // fail for a reason other than its own damage.
    const Json good = Json::parse(ReadTableText());
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one case's damage out of the next.
        Json broken = good;
        c.breakIt(broken);
        std::string error;
        // Parse takes the text directly; the path is a label for the error message and no such
        // file needs to exist.
        EXPECT_FALSE(AllLanguages::Parse(broken.dump(), "text/broken.json", {300}, error)) << c.what;
        EXPECT_NE(error.find("text/broken.json: "), std::string::npos) << c.what << ": " << error;
        for (const std::string& part : c.named) EXPECT_NE(error.find(part), std::string::npos) << c.what << ": " << error;
        // menuOff and menuHigh are themselves damaged in some cases. A parser that filled the
        // static entries while still checking would lose these texts, so the new table may replace
        // the old one only after it has passed completely.
        EXPECT_EQ(AllLanguages::TextAt(AllLanguages::menuOff, 0), "Off") << c.what;
        EXPECT_EQ(AllLanguages::menuHigh.size(), 11u) << c.what;
    }
    std::string error;
    // Text cut off in the middle comes back as false with a message, so the JSON library's parse
    // failure doesn't reach the caller as an exception.
    EXPECT_FALSE(AllLanguages::Parse("{\"columns\": [", "text/broken.json", {300}, error));
    EXPECT_EQ(error, "text/broken.json: not valid JSON");
    // Load reports a file it can't open in the same way, with the path it was given in the
    // message.
    EXPECT_FALSE(AllLanguages::Load("no/such/table.json", {300}, error));
    EXPECT_NE(error.find("no/such/table.json"), std::string::npos);
}

}  // namespace
