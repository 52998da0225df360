// The language dialog in the real main scene, driven by pressing its buttons by object name: its
// rows, the change of language on every caption, the saved choice at the next launch, and closing.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/window/frame_input.h"
#include "game/state/languages.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "game/text/all_languages.h"
#include "tests/game/ui/real_main_scene.h"

namespace {

using LanguageDialogTest = test::RealMainSceneTest;
using test::kBox;
using test::kRows;

// The steps build on one another: the index goes from 0 to 7, stays 7 over a relaunch, then moves
// to the last column and back to 0, so a removed step changes what the later ones start from.
TEST_F(LanguageDialogTest, ARowPressChangesEveryCaptionSavesTheChoiceAndClosesAndTheNextLaunchKeepsIt) {
    ASSERT_EQ(Modules::indexLanguage, 0);
    EXPECT_EQ(Text("/Canvas/Menu/TapToPlay"), "Tap to play");
    Open();
    EXPECT_EQ(Text(std::string(kBox) + "/Title"), "Language");
    EXPECT_EQ(Text(std::string(kRows) + "/ItemJP/Name"), "日本語");
    EXPECT_EQ(FontOf(std::string(kRows) + "/ItemJP/Name"), "JP-A");  // each name in its own language's font

    Press(std::string(kRows) + "/ItemJP");
    EXPECT_EQ(Modules::indexLanguage, 7);
    EXPECT_EQ(SaveLoadData::LoadData("SaveSetLanguage", true), "JP");
    // Compared with the table's own column 7, so a reworded translation does not break this check,
    // while reading a wrong column does.
    EXPECT_EQ(Text("/Canvas/Menu/TapToPlay"), AllLanguages::TextAt(AllLanguages::menuTapToPlay, 7));
    EXPECT_EQ(FontOf("/Canvas/Menu/TapToPlay"), "JP-A");
    EXPECT_EQ(Text("/Canvas/Menu/ButShop/Caption"), AllLanguages::TextAt(AllLanguages::menuShop, 7));
    Frames(30);
    EXPECT_FALSE(At(kBox)->activeSelf()) << "the dialog closes after a choice";

    Launch();
    // Nothing selects a language between the relaunch and this check, so the 7 must come from what
    // the earlier press left behind.
    EXPECT_EQ(Modules::indexLanguage, 7);
    EXPECT_EQ(Text("/Canvas/Menu/TapToPlay"), AllLanguages::TextAt(AllLanguages::menuTapToPlay, 7));

    // The last column, and back to the first through the template row.
    Open();
    Press(std::string(kRows) + "/ItemVN");
    EXPECT_EQ(Text("/Canvas/Menu/TapToPlay"), "Chạm để chơi");
    Frames(30);
    Open();
    Press(std::string(kRows) + "/Item");
    EXPECT_EQ(Modules::indexLanguage, 0);
    EXPECT_EQ(SaveLoadData::LoadData("SaveSetLanguage", true), "EN");
    EXPECT_EQ(Text("/Canvas/Menu/TapToPlay"), "Tap to play");
}

TEST_F(LanguageDialogTest, RowsAreRebuiltEachOpeningOnlyForOfferedLanguagesWithTheirOwnColumns) {
    Open();
    ASSERT_EQ(Rows().size(), 11u);
    EXPECT_EQ(Rows().front(), (std::pair<std::string, int>{"Item", 0}));
    EXPECT_EQ(Rows().back(), (std::pair<std::string, int>{"ItemVN", 10}));

    // Switched off after an opening that had all 11 rows, so only a rebuilt list can drop the row.
    LanguageList::listSupport[4] = false;  // Spanish is not offered
    Frames(1);
    Open();
    Open();
    const std::vector<std::pair<std::string, int>> rows = Rows();
    ASSERT_EQ(rows.size(), 10u) << "opening twice leaves one row per offered language";
    for (const auto& [name, index] : rows) EXPECT_NE(index, 4) << name;
    // Position and column part ways after the gap: positions 0 to 3 hold columns 0 to 3, position
    // 4 holds column 5, and so position 6 holds column 7. A row that passed on its position would
    // select 6 in the press below.
    EXPECT_EQ(rows[6], (std::pair<std::string, int>{"ItemJP", 7})) << "the rows keep their own columns";
    Press(std::string(kRows) + "/ItemJP");
    EXPECT_EQ(Modules::indexLanguage, 7);
}

TEST_F(LanguageDialogTest, TheCloseButtonAndTheBackKeyCloseWithoutAChangeAndNoColumnIsIgnored) {
    Open();
    Press(std::string(kBox) + "/ButClose");
    Frames(30);
    EXPECT_FALSE(At(kBox)->activeSelf());

    Open();
    // The columns run from 0 to 10, so these are the nearest values outside each end. No row
    // carries them, hence the direct message.
    for (int column : {-1, 11}) At(kBox)->SendMessage("ChangeLanguage", column);
    EXPECT_TRUE(At(kBox)->activeSelf()) << "a column the table does not have is ignored";
    engine::FrameInput().backKey = true;
    Frames(1);
    // Cleared before the closing frames run, so that they do not see the back key as pressed
    // again.
    engine::FrameInput() = {};
    Frames(30);
    EXPECT_FALSE(At(kBox)->activeSelf());
    EXPECT_EQ(Modules::indexLanguage, 0);
}

}  // namespace
