// The shop page in the real game: what it shows when opened, its tabs, the folding rows, and the
// ways out (home, the back key, play into a run, the ranking page).
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/window/frame_input.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_rect.h"
#include "game/shop/button_down_item.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"
#include "tests/game/shop/shop_fixture.h"

namespace {

using test::ShopTest;

constexpr const char* kCanvas = "/containShopItem/CanvasShop";

class ShopPage : public ShopTest {
protected:
    ButtonDownItem* Fold(const std::string& row) const {
        return At(row + "/AllElements/ButDown")->GetComponent<ButtonDownItem>();
    }
    // A folded row is 80 high and an open one 160, so a step of the fold moves it by 8.
    float Height(const std::string& row) const { return At(row)->GetComponent<engine::UiRect>()->sizeDelta.y; }
    float Top(const std::string& row) const { return At(row)->GetComponent<engine::UiRect>()->anchoredPosition.y; }
    engine::UiRect* Content() const { return At(test::kItems)->GetComponent<engine::UiRect>(); }
    void Steps(int n) {  // 0.02 s each
        for (int i = 0; i < n; ++i) world->Frame(0.02f);
    }
};

TEST_F(ShopPage, OpensFromTheMenuWithTheTotalsAndEveryCaptionInTheLanguage) {
    // The totals are set before the shop opens, because the page fills its labels from them on
    // opening.
    Modules::totalKey = 42;
    Modules::totalScore = 1234;
    Modules::totalHeadStart = 4;
    OpenShop(98765);
    EXPECT_FALSE(At("/containMainGame")->activeSelf());
    EXPECT_EQ(Text(test::kCoinLabel), "98765");
    EXPECT_EQ(Text(std::string(kCanvas) + "/TopBar/Keys/TextKey"), "42");
    // The best score runs up to its value, so it is read after a second rather than at once.
    Seconds(1);
    EXPECT_EQ(Text(std::string(kCanvas) + "/TopBar/Best/TextHighScore"), "1234");  // counted up

    // Each caption is compared with its entry through Modules::Text, so the check holds in
    // whatever language the game is running.
    const std::pair<std::string, const AllLanguages::Entry*> captions[] = {
        {std::string(kCanvas) + "/ButTabBuyItem/TextBuyItemA", &AllLanguages::shopBuyItem},
        {std::string(kCanvas) + "/ButTabUpgrades/TextUpgradeA", &AllLanguages::shopUpgrades},
        {std::string(kCanvas) + "/PanelBuyItem/TextSingleUse", &AllLanguages::shopSingleUse},
        {std::string(kCanvas) + "/BottomBar/ButShopPlay/TextPlay", &AllLanguages::menuPlay},
        {Row("RowHeadStart") + "/AllElements/TextHeadStart", &AllLanguages::shopHeadStart},
        {Row("RowHeadStart") + "/TextHeadStartNote", &AllLanguages::shopDetailHeadstart},
        {Row("RowChestBox") + "/AllElements/ButBuyChestBox/Caption", &AllLanguages::shopButtonBuy},
        {UpgradeRow("RowMagnet") + "/AllElements/ButBuyMagnet/Caption", &AllLanguages::shopButtonBuy},
        {UpgradeRow("RowHoverboardU") + "/AllElements/TextHoverboardU", &AllLanguages::shopHoverboard}};
    for (const auto& [path, entry] : captions) EXPECT_EQ(Text(path), Modules::Text(*entry)) << path;
    EXPECT_EQ(Text(UpgradeRow("RowMagnet") + "/TextMagnetNote"),
              Modules::Text(AllLanguages::shopDetailUpgrades) + " " + Modules::Text(AllLanguages::shopCoinMagnet));
    EXPECT_EQ(Text(Row("RowHeadStart") + "/AllElements/TextTotal"), Modules::Text(AllLanguages::shopTotal) + " 4");

    // The tabs swap the two lists.
    Press(std::string(kCanvas) + "/ButTabUpgrades");
    EXPECT_FALSE(At(std::string(kCanvas) + "/PanelBuyItem")->activeSelf());
    EXPECT_TRUE(At(std::string(kCanvas) + "/PanelUpgrades")->activeSelf());
    Press(std::string(kCanvas) + "/ButTabBuyItem");
    EXPECT_TRUE(At(std::string(kCanvas) + "/PanelBuyItem")->activeSelf());
    EXPECT_FALSE(At(std::string(kCanvas) + "/PanelUpgrades")->activeSelf());
}

TEST_F(ShopPage, ARowFoldsOpenInTenStepsPushingTheRowsBelowAndIgnoringClicksMeanwhile) {
    OpenShop(0);
    const std::string first = Row("RowHoverboard"), second = Row("RowChestBox"), last = Row("RowScoreBooster");
    const float secondTop = Top(second), contentY = Content()->anchoredPosition.y;
    const float contentHeight = Content()->sizeDelta.y;
    EXPECT_FLOAT_EQ(Height(first), 80);

    Press(first + "/AllElements/ButDown");
    Steps(5);
    // Half of the fold: five steps of 8 on top of 80.
    EXPECT_FLOAT_EQ(Height(first), 120);
    Press(first + "/AllElements/ButDown");  // during the fold: nothing
    Steps(5);
    EXPECT_FLOAT_EQ(Height(first), 160);
    EXPECT_TRUE(Fold(first)->statusOpen);
    // A further frame before the layout is read, so that the rows below and the content's height
    // have followed the fold.
    Frames(1);
    // Here y grows upwards, so moving down by the 80 the first row gained lowers it.
    EXPECT_FLOAT_EQ(Top(second), secondTop - 80);  // the rows below make room
    EXPECT_FLOAT_EQ(Content()->sizeDelta.y, contentHeight + 80);
    EXPECT_FLOAT_EQ(Content()->anchoredPosition.y, contentY);  // the default pointWorld never scrolls

    // Opening another row closes the first, both folding at once.
    Press(last + "/AllElements/ButDown");
    Steps(3);
    // Three steps of 8 each: the first row is down from 160 to 136 while the last is up from 80 to
    // 104.
    EXPECT_FLOAT_EQ(Height(first), 136);
    EXPECT_FLOAT_EQ(Height(last), 104);
    Steps(7);
    EXPECT_FALSE(Fold(first)->statusOpen);
    EXPECT_TRUE(Fold(last)->statusOpen);
    EXPECT_FLOAT_EQ(Height(first), 80);
    EXPECT_FLOAT_EQ(Height(last), 160);

    // A click on the open row closes it.
    Press(last + "/AllElements/ButDown");
    Steps(10);
    EXPECT_FALSE(Fold(last)->statusOpen);
    EXPECT_FLOAT_EQ(Height(last), 80);
}

TEST_F(ShopPage, TheScrollStaysStillWhileARowOpensAndSpringsAgainAfter) {
    OpenShop(0);
    auto* scroll = At(std::string(kCanvas) + "/PanelBuyItem/List")->GetComponent<engine::ScrollView>();
    ASSERT_NE(scroll, nullptr);
    const float elasticity = scroll->elasticity, deceleration = scroll->decelerationRate;
    // Were the scene's elasticity 0 already, the check for 0 during the fold would prove nothing.
    ASSERT_GT(elasticity, 0);
    Press(Row("RowHeadStart") + "/AllElements/ButDown");
    Steps(1);
    EXPECT_EQ(scroll->elasticity, 0);
    EXPECT_EQ(scroll->decelerationRate, 0);
    Steps(9);
    EXPECT_EQ(scroll->elasticity, elasticity);
    EXPECT_EQ(scroll->decelerationRate, deceleration);
}

TEST_F(ShopPage, HomeAndTheBackKeyReturnToTheMenu) {
    for (const bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "home");
        // Each way out gets a fresh game, so the second does not depend on the state the first
        // left.
        Launch();
        OpenShop(0);
        if (backKey) {
            // The key is set for one frame and taken back by hand, so the frames after it do not
            // act on it again.
            engine::FrameInput().backKey = true;
            Frames(1);
            engine::FrameInput().backKey = false;
        } else {
            Press(std::string(kCanvas) + "/BottomBar/ButShopHome");
        }
        Frames(2);
        EXPECT_FALSE(At(test::kShop)->activeSelf());
        EXPECT_TRUE(At("/containMainGame")->activeSelf());
        EXPECT_TRUE(At("/Canvas/Menu")->activeSelf());
        EXPECT_EQ(Modules::statusGame, StatusGame::menu);
        // autoTapPlay is the play button's request for a run, so leaving by home or the back key
        // must not leave it raised.
        EXPECT_FALSE(Modules::autoTapPlay);
    }
}

TEST_F(ShopPage, PlayGoesStraightIntoARun) {
    OpenShop(0);
    Press(std::string(kCanvas) + "/BottomBar/ButShopPlay");
    EXPECT_FALSE(At(test::kShop)->activeSelf());
    EXPECT_TRUE(At("/containMainGame")->activeSelf());
    EXPECT_FALSE(At("/Canvas/Menu")->activeSelf());
    EXPECT_FALSE(Modules::autoTapPlay);  // taken by the main page
    // The run takes a while to begin, so this waits up to 300 frames and stops as soon as play is
    // reached; the check after it fails if the time ran out.
    for (int i = 0; i < 5 * 60 && Modules::statusGame != StatusGame::play; ++i) Frames(1);
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
}

TEST_F(ShopPage, RankingOpensTheAchievementPage) {
    OpenShop(0);
    Press(std::string(kCanvas) + "/BottomBar/ButShopRank");
    Frames(2);
    EXPECT_FALSE(At(test::kShop)->activeSelf());
    // The achievement page stands in by going back to the menu.
    EXPECT_TRUE(At("/containMainGame")->activeSelf());
}

}  // namespace
