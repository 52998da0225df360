// The hero and hoverboard chooser through the real content: what its button shows and does with
// the player's coins and owned codes, what is saved and comes back after a restart, the display
// model on both tabs, the turning board thumbnails, the lists built a row a step, and the ways off
// the page into the run with the chosen hero on the chosen board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/source/audio_source.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "game/hero/hero_controller.h"
#include "game/hero/skis_controller.h"
#include "game/heroes/change_image_click.h"
#include "game/heroes/page_construct_hero.h"
#include "game/heroes/rotate_z_models.h"
#include "game/state/modules.h"
#include "game/ui/page_main_game.h"
#include "tests/game/ui/real_main_scene.h"
#include "tests/support/temp_folder.h"

namespace {

// Drives the chooser in the real main scene as a player would: buttons are pressed by their scene
// path, frames run, and then labels, rows and the display model are compared with the coins, owned
// codes and codes in use in the Modules statics. Rows appear over several steps, so a list needs
// its frames before a row can be pressed, and board rows also need the board tab opened first.
// Purchases go to a store in a temporary folder, which a relaunch reads again to show what was
// really saved.
constexpr const char* kPage = "/containHeroConstruct/MainCamera";
constexpr const char* kCanvas = "/containHeroConstruct/CanvasHero";
// The hero and board looked at beside the first ones: a hero of the other body, and a board.
constexpr const char* kHero = "003";
// These are codes and not positions: hero 003 stands at index 2 of the list, which the checks of
// voices and row spacing rely on.
constexpr const char* kBoard = "002";

bool Has(const std::vector<std::string>& list, const std::string& code) {
    return std::ranges::find(list, code) != list.end();
}

// Whether two rotations turn alike (q and -q are the same turn).
bool SameTurn(engine::Quat a, engine::Quat b) {
    // For unit quaternions the product is 1 or -1 when the turns agree, and the inner fabs folds
    // the two together. The tolerance lets turns less than about 1.6 degrees apart pass as equal.
    return std::fabs(std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w) - 1) < 1e-4f;
}

class HeroPageTest : public test::RealMainSceneTest {
protected:
    void SetUp() override {
        // The store has to be open before the base class launches the scene, so that the launch
        // finds this test's own data; Relaunch keeps the same order.
        store.Open(dir / "settings.store");
        RealMainSceneTest::SetUp();
        Frames(2);  // the main page's first tick resets the game
    }

    /// A new launch on what was written to disk, as after the process was killed.
    void Relaunch() {
        // The world goes first, while the statics its objects may use still exist. Closing and
        // opening the store makes the new launch depend on the file alone. Pointers to scene
        // objects or models taken before this call must not be used after it.
        world.reset();
        test::ReleaseGameStatics();
        store.Close();
        store.Open(dir / "settings.store");
        Launch();
        Frames(2);
    }

    /// The content's model of that hero or board code.
    static HeroController* HeroModel(const std::string& code) {
        // Empty references and objects without a HeroController are skipped. An unknown code fails
        // the test and gives null.
        for (const engine::ObjectRef& m : Modules::listHeroUse)
            if (auto* h = m ? m->GetComponent<HeroController>() : nullptr; h && h->idHero == code) return h;
        ADD_FAILURE() << "no hero " << code;
        return nullptr;
    }
    static SkisController* BoardModel(const std::string& code) {
        for (const engine::ObjectRef& m : Modules::listSkisUse)
            if (auto* b = m ? m->GetComponent<SkisController>() : nullptr; b && b->idSkis == code) return b;
        ADD_FAILURE() << "no board " << code;
        return nullptr;
    }
    // Prices come from the content, rounded to whole coins, so the tests do not depend on one
    // particular price.
    static int HeroCost() { return static_cast<int>(std::lround(HeroModel(kHero)->costHero)); }
    static int BoardCost() { return static_cast<int>(std::lround(BoardModel(kBoard)->costSkis)); }

    PageConstructHero* Page() const { return At(kPage)->GetComponent<PageConstructHero>(); }
    /// The main page's hero button, then time for both lists' rows.
    void OpenPage() {
        Press("/Canvas/Menu/ButHero");
        Frames(20);
        // A failed ASSERT in a helper leaves only the helper; the calling test still goes on.
        ASSERT_TRUE(At("/containHeroConstruct")->activeSelf());
        ASSERT_FALSE(At("/Canvas/Menu")->activeSelf());  // its canvas would cover the page
    }
    // The tab name is used three times in the path: "Hero" gives
    // /PanelBuyHero/ButBuyHero/TextValueHero.
    std::string Value(const char* tab) const {
        return Text(std::string(kCanvas) + "/PanelBuy" + tab + "/ButBuy" + tab + "/TextValue" + tab);
    }
    // A row is named after its list and code, so hero 003 is RowHero003 inside PanelBuyHero.
    engine::Object* Row(const std::string& list, const std::string& code) const {
        return At(std::string(kCanvas) + "/PanelBuy" + list + "/List/Content/Row" + list + code);
    }
    void PressRow(const std::string& list, const std::string& code) {
        // Checked before the press so that a row that was not built is reported with its list and
        // code.
        ASSERT_NE(Row(list, code), nullptr) << list << code;
        Press(std::string(kCanvas) + "/PanelBuy" + list + "/List/Content/Row" + list + code);
    }
    void PressBuy(const char* tab) { Press(std::string(kCanvas) + "/PanelBuy" + tab + "/ButBuy" + tab); }
    void OpenBoardTab() {
        Press(std::string(kCanvas) + "/ButTabSkis");
        Frames(15);  // the board rows
    }
    /// The entry in the language in use.
    static std::string Words(const AllLanguages::Entry& entry) { return Modules::Text(entry); }

    test::TempFolder dir;
};

TEST_F(HeroPageTest, InitialDataShowsTheHeroInUseAsSelectedAndPressingKeepsIt) {
    OpenPage();
    EXPECT_EQ(Value("Hero"), Words(AllLanguages::heroSelected));
    EXPECT_TRUE(At(std::string(kCanvas) + "/PanelBuyHero")->activeSelf());
    EXPECT_FALSE(At(std::string(kCanvas) + "/PanelBuySkis")->activeSelf());
    ASSERT_NE(Page()->ShownHero(), nullptr);
    EXPECT_EQ(Page()->ShownHero()->idHero, "001");
    EXPECT_EQ(Text(std::string(kCanvas) + "/TopBar/TextCoin"), "0");

    PressBuy("Hero");
    EXPECT_EQ(Modules::codeHeroUse, "001");
    EXPECT_EQ(Modules::totalCoin, 0);
    // Pressing the button on the hero already in use costs nothing but still moves the status from
    // menu to over, just as a purchase does.
    EXPECT_EQ(Modules::statusGame, StatusGame::over);
}

TEST_F(HeroPageTest, AHeroIsBoughtWithExactlyItsPriceAndRefusedOneCoinShort) {
    struct Case {
        int extra;  ///< coins beyond the price
        bool bought;
    };
    for (const Case c : {Case{0, true}, Case{-1, false}}) {
        SCOPED_TRACE(c.extra);
        // The first case has exactly the price and must end at 0 coins; the second is one coin
        // short and must keep them all.
        Modules::totalCoin = HeroCost() + c.extra;
        // The first case buys the hero, so owned codes, hero in use and status are set back for
        // each case.
        Modules::listHeroUnlock = {"001"};
        Modules::codeHeroUse = "001";
        Modules::statusGame = StatusGame::menu;
        OpenPage();
        PressRow("Hero", kHero);
        // A hero that is not owned shows its price on the button, as a plain number.
        ASSERT_EQ(Value("Hero"), std::to_string(HeroCost()));
        PressBuy("Hero");
        if (c.bought) {
            EXPECT_EQ(Modules::totalCoin, 0);
            EXPECT_TRUE(Has(Modules::listHeroUnlock, kHero));
            EXPECT_EQ(Modules::codeHeroUse, kHero);
            EXPECT_EQ(Value("Hero"), Words(AllLanguages::heroSelected));
            EXPECT_EQ(Text(std::string(kCanvas) + "/TopBar/TextCoin"), "0");
            EXPECT_EQ(Modules::statusGame, StatusGame::over);
        } else {
            EXPECT_EQ(Modules::totalCoin, HeroCost() - 1);
            EXPECT_FALSE(Has(Modules::listHeroUnlock, kHero));
            EXPECT_EQ(Modules::codeHeroUse, "001");
            EXPECT_EQ(Value("Hero"), Words(AllLanguages::heroNotEnough));
            // A refused purchase leaves the status at menu, unlike an accepted one.
            EXPECT_EQ(Modules::statusGame, StatusGame::menu);
        }
        Press(std::string(kCanvas) + "/ButHomeHero");
        Frames(70);  // past the error's second
    }
}

TEST_F(HeroPageTest, TheErrorLastsOneSecondAndPressesDuringItDoNothing) {
    struct Case {
        const char* tab;
        const char* code;
    };
    // Both tabs go through the same steps, since each has its own button and its own error flag.
    for (const Case c : {Case{"Hero", kHero}, Case{"Skis", kBoard}}) {
        SCOPED_TRACE(c.tab);
        Modules::totalCoin = 10;
        OpenPage();
        if (std::string(c.tab) == "Skis") OpenBoardTab();
        PressRow(c.tab, c.code);
        const engine::Label* label =
            At(std::string(kCanvas) + "/PanelBuy" + c.tab + "/ButBuy" + c.tab + "/TextValue" + c.tab)
                ->GetComponent<engine::Label>();
        // Colour and price are noted before the press, because the error replaces both on this
        // same label.
        const engine::Color normal = label->color;
        const std::string price = label->text;
        PressBuy(c.tab);
        EXPECT_EQ(label->color, Page()->colorError);
        Frames(36);  // 0.6 s
        PressBuy(c.tab);  // would restart the second if it were taken
        EXPECT_EQ(label->text, Words(AllLanguages::heroNotEnough));
        // 36 and 30 frames make 1.1 s since the first press. Had the second press started the
        // error again at 0.6 s, it would last until 1.6 s and the price would not be back yet.
        Frames(30);  // 1.1 s after the first press
        EXPECT_EQ(label->text, price);
        EXPECT_EQ(label->color, normal);
        EXPECT_FALSE(Page()->showErrorHero || Page()->showErrorSkis);
        EXPECT_EQ(Modules::totalCoin, 10);
        EXPECT_EQ(Modules::listHeroUnlock, std::vector<std::string>{"001"});
        EXPECT_EQ(Modules::listSkisUnlock, std::vector<std::string>{"001"});
        Press(std::string(kCanvas) + "/ButHomeHero");
    }
}

TEST_F(HeroPageTest, ReopeningThePageDuringAnErrorStartsWithTheButtonsOwnColour) {
    Modules::totalCoin = 10;
    OpenPage();
    const engine::Label* label = At(std::string(kCanvas) + "/PanelBuyHero/ButBuyHero/TextValueHero")
                                     ->GetComponent<engine::Label>();
    const engine::Color normal = label->color;
    PressRow("Hero", kHero);
    PressBuy("Hero");
    // The page is left at once, while the label still has the error colour. Opening it again takes
    // about a third of a second, so the error's second has not run out by then.
    Press(std::string(kCanvas) + "/ButHomeHero");
    OpenPage();
    EXPECT_EQ(label->color, normal);
    // If the page took its normal colour from the label as it stood, it would keep the error
    // colour as the button's own.
    EXPECT_EQ(Page()->colorOriginButBuyHero, normal);
    EXPECT_EQ(label->text, Words(AllLanguages::heroSelected));
    // Runs past the moment when the old error would have ended, to show that nothing changes the
    // label late.
    Frames(70);
    EXPECT_EQ(label->color, normal);
}

TEST_F(HeroPageTest, TheShownHeroSpeaksWithItsRowsVoiceAndWearsItsSaleBadge) {
    // The coin icon serves as the badge picture, since the test only needs a sprite it can
    // recognise again.
    engine::Sprite* sale = At(std::string(kCanvas) + "/TopBar/IconCoin")->GetComponent<engine::Image>()->sprite.get();
    ASSERT_NE(sale, nullptr);
    // Set on the model before the page opens, because the rows take their badge from it while they
    // are built.
    HeroModel(kHero)->iconSale.Set(sale->name, sale);
    OpenPage();
    const auto* voice = At(kPage)->GetComponent<engine::AudioSource>();
    const auto* badge = At(std::string(kCanvas) + "/PanelBuyHero/IconHeroSale")->GetComponent<engine::Image>();
    ASSERT_NE(voice, nullptr);
    // Voices and heroes are matched by index, so the lists must be equally long; hero 001 uses
    // voice 0 and hero 003 voice 2.
    ASSERT_EQ(Page()->audioHero.size(), Modules::listHeroUse.size());
    EXPECT_EQ(voice->clip.get(), Page()->audioHero.at(0).get());
    // A hero without a sale picture keeps its badge object, which is only made transparent.
    EXPECT_EQ(badge->color.a, 0);
    auto rowBadge = [this](const char* code) {
        // The badge is the first child of a hero row.
        return Row("Hero", code)->transform().children().at(0)->object().GetComponent<engine::Image>();
    };
    EXPECT_EQ(rowBadge("001")->color.a, 0);
    EXPECT_EQ(rowBadge(kHero)->color.a, 1);
    EXPECT_EQ(rowBadge(kHero)->sprite.get(), sale);

    PressRow("Hero", kHero);
    EXPECT_EQ(voice->clip.get(), Page()->audioHero.at(2).get());
    // Without two different clips the check above would also pass if the voice had never changed.
    EXPECT_NE(Page()->audioHero.at(2).get(), Page()->audioHero.at(0).get());
    EXPECT_EQ(badge->color.a, 1);
    EXPECT_EQ(badge->sprite.get(), sale);

    // The hero's badge belongs to the hero tab: it goes with it.
    OpenBoardTab();
    // The badge keeps its picture but goes out of sight with its panel, so the active state is
    // asked here and not the alpha.
    EXPECT_FALSE(badge->object().activeInHierarchy());
}

TEST_F(HeroPageTest, AnOwnedHeroNotInUseShowsUnlockedAndIsSelectedFree) {
    Modules::listHeroUnlock.push_back(kHero);
    Modules::totalCoin = 5000;
    OpenPage();
    PressRow("Hero", kHero);
    EXPECT_EQ(Value("Hero"), Words(AllLanguages::heroUnlocked));
    PressBuy("Hero");
    EXPECT_EQ(Modules::codeHeroUse, kHero);
    // There are enough coins to be charged, so an unchanged total shows that an owned hero is free
    // to select.
    EXPECT_EQ(Modules::totalCoin, 5000);
    EXPECT_EQ(Value("Hero"), Words(AllLanguages::heroSelected));
}

TEST_F(HeroPageTest, BoughtHeroAndBoardAreOwnedAndInUseAfterARestart) {
    // Exactly enough for both, so a total of 0 before the restart proves that hero and board were
    // each paid for once.
    Modules::totalCoin = HeroCost() + BoardCost();
    OpenPage();
    PressRow("Hero", kHero);
    PressBuy("Hero");
    OpenBoardTab();
    PressRow("Skis", kBoard);
    PressBuy("Skis");
    ASSERT_EQ(Modules::totalCoin, 0);
    Relaunch();  // at once: what the purchases wrote is all there is
    EXPECT_EQ(Modules::totalCoin, 0);
    EXPECT_TRUE(Has(Modules::listHeroUnlock, kHero));
    EXPECT_EQ(Modules::codeHeroUse, kHero);
    EXPECT_TRUE(Has(Modules::listSkisUnlock, kBoard));
    EXPECT_EQ(Modules::codeSkisUse, kBoard);
}

TEST_F(HeroPageTest, TheBoardTabShowsTheLastHeroRidingTheChosenBoardWithItsHiddenPartsOff) {
    Modules::totalSkis = 1;  // a board in stock is carried on the back while none is ridden
    OpenPage();
    PressRow("Hero", kHero);
    Frames(3);
    const engine::Object* shown = Page()->heroChooseShow.get();
    ASSERT_NE(shown, nullptr);
    ASSERT_FALSE(Page()->ShownHero()->listObjectHide.empty());
    // The first part in listObjectHide is the board on the back. It shows while the hero stands
    // without a board and is switched off as soon as it rides one.
    EXPECT_TRUE(Page()->ShownHero()->listObjectHide[0]->activeSelf());  // the board on its back
    OpenBoardTab();
    // Changing to the board tab keeps the same display object and puts a board under it; it does
    // not make a new hero.
    EXPECT_EQ(Page()->heroChooseShow.get(), shown);
    ASSERT_NE(Page()->ShownHero(), nullptr);
    EXPECT_EQ(Page()->ShownHero()->idHero, kHero);
    const engine::Object* ridden = Modules::GetChildObject(Page()->heroChooseShow.get(), "Skis");
    ASSERT_NE(ridden, nullptr);
    EXPECT_EQ(ridden->GetComponent<SkisController>()->idSkis, "001");
    for (const engine::ObjectRef& part : Page()->ShownHero()->listObjectHide) EXPECT_FALSE(part->activeSelf());
    EXPECT_EQ(Value("Skis"), Words(AllLanguages::heroSelected));

    PressRow("Skis", kBoard);
    EXPECT_EQ(Value("Skis"), std::to_string(BoardCost()));
    // mySkis refers to the content's own board model, while the board being ridden is a separate
    // child named Skis under the display hero.
    EXPECT_EQ(Page()->ShownHero()->mySkis.get(), &BoardModel(kBoard)->object());
    // Looked up again because choosing another board changes that child; the earlier pointer
    // stands for board 001.
    ridden = Modules::GetChildObject(Page()->heroChooseShow.get(), "Skis");
    ASSERT_NE(ridden, nullptr);
    EXPECT_EQ(ridden->GetComponent<SkisController>()->idSkis, kBoard);

    // Back on the hero tab the hero is a fresh copy, without the board.
    Press(std::string(kCanvas) + "/ButTabHero");
    Frames(3);
    // The earlier pointer is only compared here and not read, since the object behind it may be
    // gone by now.
    EXPECT_NE(Page()->heroChooseShow.get(), shown);
    EXPECT_EQ(Modules::GetChildObject(Page()->heroChooseShow.get(), "Skis"), nullptr);
    EXPECT_TRUE(Page()->ShownHero()->listObjectHide[0]->activeSelf());
}

TEST_F(HeroPageTest, ABoardThumbnailTurnsOnlyWhileChosenAndSnapsBack) {
    OpenPage();
    OpenBoardTab();
    const engine::Quat rest = engine::Quat::Euler({50, -215, -10});
    // In a board row the thumbnail model is the second child.
    auto thumb = [this](const char* code) { return &Row("Skis", code)->transform().children().at(1)->object(); };
    EXPECT_TRUE(thumb("001")->GetComponent<RotateZModels>()->startStatus);
    EXPECT_FALSE(thumb(kBoard)->GetComponent<RotateZModels>()->startStatus);
    // Board 001 is in use, so it has been turning since its row was built and is already away from
    // the rest position.
    EXPECT_FALSE(SameTurn(thumb("001")->transform().localRotation(), rest));
    EXPECT_TRUE(SameTurn(thumb(kBoard)->transform().localRotation(), rest));

    PressRow("Skis", kBoard);
    // Ten frames give the new choice time to turn visibly, while the board left behind must be
    // exactly back at rest.
    Frames(10);
    EXPECT_FALSE(thumb("001")->GetComponent<RotateZModels>()->startStatus);
    EXPECT_TRUE(SameTurn(thumb("001")->transform().localRotation(), rest));
    EXPECT_TRUE(thumb(kBoard)->GetComponent<RotateZModels>()->startStatus);
    EXPECT_FALSE(SameTurn(thumb(kBoard)->transform().localRotation(), rest));
}

TEST_F(HeroPageTest, RowsAreBuiltOnePerStepAndARebuildStartsAgain) {
    Press("/Canvas/Menu/ButHero");  // CallStart: the hero list starts, nothing built yet
    PageConstructHero* page = Page();
    engine::Object* heroes = page->contentHero.get();
    engine::Object* boards = page->contentSkis.get();
    auto rows = [](const engine::Object* content) { return content->transform().children().size(); };
    EXPECT_EQ(rows(heroes), 0u);
    world->Frame(0.02f);  // one physics step
    EXPECT_EQ(rows(heroes), 1u);

    // The hero list is stopped after one row and started again, which must clear that row at once
    // and set the count back to 0.
    page->LoadListHero();
    page->LoadListSkis();
    EXPECT_EQ(rows(heroes), 0u);
    EXPECT_EQ(page->runLoadListHero, 0);
    const size_t heroCount = Modules::listHeroUse.size();
    // The last checks need more boards than heroes, so that the board list still grows after the
    // hero list is complete.
    ASSERT_LT(heroCount, Modules::listSkisUse.size());
    for (size_t step = 1; step <= heroCount; ++step) {
        world->Frame(0.02f);
        ASSERT_EQ(rows(heroes), step);
        ASSERT_EQ(rows(boards), step);  // both lists grow in the same step
    }
    // The flag is still set in the step that builds the last hero row. Only the next step finds
    // nothing left and clears it, and in that same step the board list gains one more row.
    EXPECT_TRUE(page->mesLoadListHero);
    world->Frame(0.02f);
    EXPECT_FALSE(page->mesLoadListHero);
    EXPECT_EQ(rows(heroes), heroCount);
    EXPECT_EQ(rows(boards), heroCount + 1);
    // Rows stand side by side, in the content's order, the one in use lit.
    const auto* chosen = Row("Hero", "001")->GetComponent<ChangeImageClick>();
    // The row in use has colorFontButton and the others colorOriginButton; both are read from the
    // row's own component.
    EXPECT_EQ(Row("Hero", "001")->GetComponent<engine::Image>()->color, chosen->colorFontButton);
    EXPECT_EQ(Row("Hero", kHero)->GetComponent<engine::Image>()->color, chosen->colorOriginButton);
    const float x1 = Row("Hero", "001")->GetComponent<engine::UiRect>()->anchoredPosition.x;
    const float x3 = Row("Hero", kHero)->GetComponent<engine::UiRect>()->anchoredPosition.x;
    // Hero 001 is at index 0 and hero 003 at index 2, so they stand two row widths apart, with no
    // gap between rows.
    EXPECT_FLOAT_EQ(x3 - x1, 2 * Row("Hero", "001")->GetComponent<engine::UiRect>()->sizeDelta.x);
}

TEST_F(HeroPageTest, ABoardCodeNoModelHasLeavesTheBoardTabAsItWas) {
    Modules::totalCoin = 5000;
    OpenPage();
    OpenBoardTab();
    const std::string note = Text(std::string(kCanvas) + "/PanelBuySkis/Card/TextNoteSkis");
    const engine::Object* shown = Page()->heroChooseShow.get();
    // Called directly, because a code without a model has no row to press.
    Page()->ButtonSkisClick("999");
    EXPECT_EQ(Page()->codeSkisChoose, "001");
    EXPECT_EQ(Page()->heroChooseShow.get(), shown);
    EXPECT_EQ(Text(std::string(kCanvas) + "/PanelBuySkis/Card/TextNoteSkis"), note);
    // The button still acts on board 001, which is owned and in use, so no coins are spent and the
    // unknown code does not become owned.
    PressBuy("Skis");
    EXPECT_EQ(Modules::codeSkisUse, "001");
    EXPECT_EQ(Modules::totalCoin, 5000);
    EXPECT_FALSE(Has(Modules::listSkisUnlock, "999"));
}

TEST_F(HeroPageTest, LeavingThePageGoesHomeOrStraightIntoARunWithTheChosenHero) {
    struct Case {
        const char* how;
        bool choose;  ///< select the other hero and board first
        bool run;
    };
    // The launch after a case starts from what it saved; the case that keeps the first hero comes first.
    for (const Case c : {Case{"ButHomeHero", false, false}, Case{"ButHomeHero", true, false}, Case{"back", true, false},
                         Case{"ButPlayHero", true, true}}) {
        SCOPED_TRACE(std::string(c.how) + (c.choose ? " after choosing" : " without choosing"));
        // Both heroes and both boards are owned from the start, so choosing them depends on no
        // coins.
        Modules::listHeroUnlock = {"001", kHero};
        Modules::listSkisUnlock = {"001", kBoard};
        OpenPage();
        if (c.choose) {
            PressRow("Hero", kHero);
            PressBuy("Hero");
            OpenBoardTab();
            PressRow("Skis", kBoard);
            PressBuy("Skis");
        }
        if (std::string(c.how) == "back") {
            // The key is held for a single frame and then released, or later frames would see it
            // as pressed again.
            engine::FrameInput().backKey = true;
            Frames(1);
            engine::FrameInput().backKey = false;
        } else {
            Press(std::string(kCanvas) + "/" + c.how);
        }
        // Two seconds let the run get going; going back to the menu needs only two frames.
        Frames(c.run ? 120 : 2);
        EXPECT_FALSE(At("/containHeroConstruct")->activeSelf());
        EXPECT_TRUE(At("/containMainGame")->activeSelf());
        HeroController* hero = PageMainGame::PlayingHero();
        ASSERT_NE(hero, nullptr);
        // The hero of the run is a copy of the chosen one's own model, riding the chosen board.
        const HeroController* model = HeroModel(c.choose ? kHero : "001");
        EXPECT_EQ(hero->idHero, model->idHero);
        EXPECT_EQ(hero->codeBody, model->codeBody);
        EXPECT_EQ(hero->aniIdleMenu.get(), model->aniIdleMenu.get());
        const std::string board = c.choose ? kBoard : "001";
        ASSERT_TRUE(hero->mySkis);
        EXPECT_EQ(hero->mySkis->GetComponent<SkisController>()->idSkis, board);
        if (!c.run) {  // on the menu the hero stands on it
            const engine::Object* ridden = hero->object().FindDescendant("Skis");
            ASSERT_NE(ridden, nullptr);
            EXPECT_EQ(ridden->GetComponent<SkisController>()->idSkis, board);
        }
        // The run may still be in its start phase after two seconds, so both states are accepted.
        if (c.run) EXPECT_TRUE(Modules::statusGame == StatusGame::start || Modules::statusGame == StatusGame::play);
        else EXPECT_EQ(Modules::statusGame, StatusGame::menu);
        EXPECT_EQ(At("/Canvas/Menu")->activeSelf(), !c.run);
        // Each case begins with a fresh launch, because the pages and the run leave the scene
        // changed.
        Relaunch();
    }
}

}  // namespace
