// The hero and hoverboard chooser through the real content: what its button shows and does with
// the player's coins and owned codes, what is saved and comes back after a restart, the display
// model on both tabs, the turning board thumbnails, the lists built a row a step, and the ways off
// the page. A second hero and a second board, copies of the content's first ones with other codes,
// stand beside them so that choosing has something to choose.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/source/audio_source.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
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

constexpr const char* kPage = "/containHeroConstruct/MainCamera";
constexpr const char* kCanvas = "/containHeroConstruct/CanvasHero";
constexpr int kHeroCost = 500;
constexpr int kBoardCost = 300;

bool Has(const std::vector<std::string>& list, const std::string& code) {
    return std::ranges::find(list, code) != list.end();
}

// Whether two rotations turn alike (q and -q are the same turn).
bool SameTurn(engine::Quat a, engine::Quat b) {
    return std::fabs(std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w) - 1) < 1e-4f;
}

class HeroPageTest : public test::RealMainSceneTest {
protected:
    void SetUp() override {
        store.Open(dir / "settings.store");
        RealMainSceneTest::SetUp();
        Settle();
    }

    /// The main scene's first frames (the main page's first tick resets the game), then the second
    /// hero and board beside the content's.
    void Settle() {
        Frames(2);
        AddSecondModels();
    }

    /// A new launch on what was written to disk, as after the process was killed.
    void Relaunch() {
        world.reset();
        test::ReleaseGameStatics();
        store.Close();
        store.Open(dir / "settings.store");
        Launch();
        Settle();
    }

    void AddSecondModels() {
        // Kept inactive, as templates are: only their copies take part.
        engine::Object* shelf = world->CreateObject("SecondModels");
        shelf->SetActive(false);
        ASSERT_FALSE(Modules::listHeroUse.empty());
        ASSERT_FALSE(Modules::listSkisUse.empty());
        engine::Object* hero = world->Instantiate(*Modules::listHeroUse[0], &shelf->transform());
        auto* code = hero->GetComponent<HeroController>();
        code->idHero = "002";
        code->costHero = kHeroCost;
        engine::Object* cap = world->CreateObject("Cap", &hero->transform());
        code->listObjectHide = {engine::ObjectRef(cap)};
        Modules::listHeroUse.push_back(engine::ObjectRef(hero));

        engine::Object* board = world->Instantiate(*Modules::listSkisUse[0], &shelf->transform());
        auto* skis = board->GetComponent<SkisController>();
        skis->idSkis = "002";
        skis->costSkis = kBoardCost;
        Modules::listSkisUse.push_back(engine::ObjectRef(board));
    }

    PageConstructHero* Page() const { return At(kPage)->GetComponent<PageConstructHero>(); }
    /// The main page's hero button, then time for both lists' rows.
    void OpenPage() {
        Press("/Canvas/Menu/ButHero");
        Frames(20);
        ASSERT_TRUE(At("/containHeroConstruct")->activeSelf());
        ASSERT_FALSE(At("/Canvas/Menu")->activeSelf());  // its canvas would cover the page
    }
    std::string Value(const char* tab) const {
        return Caption(std::string(kCanvas) + "/PanelBuy" + tab + "/ButBuy" + tab + "/TextValue" + tab);
    }
    engine::Object* Row(const std::string& list, const std::string& code) const {
        return At(std::string(kCanvas) + "/PanelBuy" + list + "/List/Content/Row" + list + code);
    }
    void PressRow(const std::string& list, const std::string& code) {
        ASSERT_NE(Row(list, code), nullptr) << list << code;
        Press(std::string(kCanvas) + "/PanelBuy" + list + "/List/Content/Row" + list + code);
    }
    void PressBuy(const char* tab) { Press(std::string(kCanvas) + "/PanelBuy" + tab + "/ButBuy" + tab); }
    static std::string Text(const AllLanguages::Entry& entry) { return Modules::Text(entry); }

    test::TempFolder dir;
};

TEST_F(HeroPageTest, InitialDataShowsTheHeroInUseAsSelectedAndPressingKeepsIt) {
    OpenPage();
    EXPECT_EQ(Value("Hero"), Text(AllLanguages::heroSelected));
    EXPECT_TRUE(At(std::string(kCanvas) + "/PanelBuyHero")->activeSelf());
    EXPECT_FALSE(At(std::string(kCanvas) + "/PanelBuySkis")->activeSelf());
    ASSERT_NE(Page()->ShownHero(), nullptr);
    EXPECT_EQ(Page()->ShownHero()->idHero, "001");
    EXPECT_EQ(Caption(std::string(kCanvas) + "/TopBar/TextCoin"), "0");

    PressBuy("Hero");
    EXPECT_EQ(Modules::codeHeroUse, "001");
    EXPECT_EQ(Modules::totalCoin, 0);
    EXPECT_EQ(Modules::statusGame, StatusGame::over);
}

TEST_F(HeroPageTest, AHeroIsBoughtWithExactlyItsPriceAndRefusedOneCoinShort) {
    struct Case {
        int coins;
        bool bought;
    };
    for (const Case c : {Case{kHeroCost, true}, Case{kHeroCost - 1, false}}) {
        SCOPED_TRACE(c.coins);
        Modules::totalCoin = c.coins;
        Modules::listHeroUnlock = {"001"};
        Modules::codeHeroUse = "001";
        Modules::statusGame = StatusGame::menu;
        OpenPage();
        PressRow("Hero", "002");
        ASSERT_EQ(Value("Hero"), std::to_string(kHeroCost));
        PressBuy("Hero");
        if (c.bought) {
            EXPECT_EQ(Modules::totalCoin, 0);
            EXPECT_TRUE(Has(Modules::listHeroUnlock, "002"));
            EXPECT_EQ(Modules::codeHeroUse, "002");
            EXPECT_EQ(Value("Hero"), Text(AllLanguages::heroSelected));
            EXPECT_EQ(Caption(std::string(kCanvas) + "/TopBar/TextCoin"), "0");
            EXPECT_EQ(Modules::statusGame, StatusGame::over);
        } else {
            EXPECT_EQ(Modules::totalCoin, kHeroCost - 1);
            EXPECT_FALSE(Has(Modules::listHeroUnlock, "002"));
            EXPECT_EQ(Modules::codeHeroUse, "001");
            EXPECT_EQ(Value("Hero"), Text(AllLanguages::heroNotEnough));
            EXPECT_EQ(Modules::statusGame, StatusGame::menu);
        }
        Press(std::string(kCanvas) + "/ButHomeHero");
        Frames(70);  // past the error's second
    }
}

TEST_F(HeroPageTest, TheErrorLastsOneSecondAndPressesDuringItDoNothing) {
    Modules::totalCoin = 10;
    OpenPage();
    PressRow("Hero", "002");
    const engine::Label* label = At(std::string(kCanvas) + "/PanelBuyHero/ButBuyHero/TextValueHero")
                                     ->GetComponent<engine::Label>();
    const engine::Color normal = label->color;
    PressBuy("Hero");
    EXPECT_EQ(label->color, Page()->colorError);
    Frames(36);  // 0.6 s
    PressBuy("Hero");  // would restart the second if it were taken
    EXPECT_EQ(label->text, Text(AllLanguages::heroNotEnough));
    Frames(30);  // 1.1 s after the first press
    EXPECT_EQ(label->text, std::to_string(kHeroCost));
    EXPECT_EQ(label->color, normal);
    EXPECT_FALSE(Page()->showErrorHero);
    EXPECT_EQ(Modules::totalCoin, 10);
}

TEST_F(HeroPageTest, ReopeningThePageDuringAnErrorStartsWithTheButtonsOwnColour) {
    Modules::totalCoin = 10;
    OpenPage();
    const engine::Label* label = At(std::string(kCanvas) + "/PanelBuyHero/ButBuyHero/TextValueHero")
                                     ->GetComponent<engine::Label>();
    const engine::Color normal = label->color;
    PressRow("Hero", "002");
    PressBuy("Hero");
    Press(std::string(kCanvas) + "/ButHomeHero");
    OpenPage();
    EXPECT_EQ(label->color, normal);
    EXPECT_EQ(Page()->colorOriginButBuyHero, normal);
    EXPECT_EQ(label->text, Text(AllLanguages::heroSelected));
    Frames(70);
    EXPECT_EQ(label->color, normal);
}

TEST_F(HeroPageTest, TheShownHeroSpeaksWithItsRowsVoiceAndWearsItsSaleBadge) {
    engine::Sprite* sale = At(std::string(kCanvas) + "/TopBar/IconCoin")->GetComponent<engine::Image>()->sprite.get();
    ASSERT_NE(sale, nullptr);
    Modules::listHeroUse[1]->GetComponent<HeroController>()->iconSale.Set(sale->name, sale);
    OpenPage();
    const auto* voice = At(kPage)->GetComponent<engine::AudioSource>();
    const auto* badge = At(std::string(kCanvas) + "/PanelBuyHero/IconHeroSale")->GetComponent<engine::Image>();
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->clip.get(), Page()->audioHero.at(0).get());
    EXPECT_EQ(badge->color.a, 0);
    auto rowBadge = [this](const char* code) {
        return Row("Hero", code)->transform().children().at(0)->object().GetComponent<engine::Image>();
    };
    EXPECT_EQ(rowBadge("001")->color.a, 0);
    EXPECT_EQ(rowBadge("002")->color.a, 1);
    EXPECT_EQ(rowBadge("002")->sprite.get(), sale);

    PressRow("Hero", "002");
    EXPECT_EQ(voice->clip.get(), Page()->audioHero.at(1).get());
    EXPECT_EQ(badge->color.a, 1);
    EXPECT_EQ(badge->sprite.get(), sale);
}

TEST_F(HeroPageTest, AnOwnedHeroNotInUseShowsUnlockedAndIsSelectedFree) {
    Modules::listHeroUnlock.push_back("002");
    Modules::totalCoin = 5000;
    OpenPage();
    PressRow("Hero", "002");
    EXPECT_EQ(Value("Hero"), Text(AllLanguages::heroUnlocked));
    PressBuy("Hero");
    EXPECT_EQ(Modules::codeHeroUse, "002");
    EXPECT_EQ(Modules::totalCoin, 5000);
    EXPECT_EQ(Value("Hero"), Text(AllLanguages::heroSelected));
}

TEST_F(HeroPageTest, BoughtHeroAndBoardAreOwnedAndInUseAfterARestart) {
    Modules::totalCoin = kHeroCost + kBoardCost;
    OpenPage();
    PressRow("Hero", "002");
    PressBuy("Hero");
    Press(std::string(kCanvas) + "/ButTabSkis");
    Frames(10);
    PressRow("Skis", "002");
    PressBuy("Skis");
    ASSERT_EQ(Modules::totalCoin, 0);
    Relaunch();  // at once: what the purchases wrote is all there is
    EXPECT_EQ(Modules::totalCoin, 0);
    EXPECT_TRUE(Has(Modules::listHeroUnlock, "002"));
    EXPECT_EQ(Modules::codeHeroUse, "002");
    EXPECT_TRUE(Has(Modules::listSkisUnlock, "002"));
    EXPECT_EQ(Modules::codeSkisUse, "002");
}

TEST_F(HeroPageTest, TheBoardTabShowsTheLastHeroRidingTheChosenBoardWithItsHiddenPartsOff) {
    OpenPage();
    PressRow("Hero", "002");
    const engine::Object* shown = Page()->heroChooseShow.get();
    ASSERT_NE(shown, nullptr);
    Press(std::string(kCanvas) + "/ButTabSkis");
    Frames(10);
    EXPECT_EQ(Page()->heroChooseShow.get(), shown);
    ASSERT_NE(Page()->ShownHero(), nullptr);
    EXPECT_EQ(Page()->ShownHero()->idHero, "002");
    EXPECT_NE(Modules::GetChildObject(Page()->heroChooseShow.get(), "Skis"), nullptr);
    const engine::Object* cap = Modules::GetChildObject(Page()->heroChooseShow.get(), "Cap");
    ASSERT_NE(cap, nullptr);
    EXPECT_FALSE(cap->activeSelf());
    EXPECT_EQ(Value("Skis"), Text(AllLanguages::heroSelected));

    PressRow("Skis", "002");
    EXPECT_EQ(Value("Skis"), std::to_string(kBoardCost));
    EXPECT_EQ(Page()->ShownHero()->mySkis.get(), Modules::listSkisUse[1].get());

    // Back on the hero tab the hero is a fresh copy, without the board.
    Press(std::string(kCanvas) + "/ButTabHero");
    EXPECT_NE(Page()->heroChooseShow.get(), shown);
    EXPECT_EQ(Modules::GetChildObject(Page()->heroChooseShow.get(), "Skis"), nullptr);
    EXPECT_TRUE(Modules::GetChildObject(Page()->heroChooseShow.get(), "Cap")->activeSelf());
}

TEST_F(HeroPageTest, ABoardThumbnailTurnsOnlyWhileChosenAndSnapsBack) {
    OpenPage();
    Press(std::string(kCanvas) + "/ButTabSkis");
    Frames(10);
    const engine::Quat rest = engine::Quat::Euler({50, -215, -10});
    auto thumb = [this](const char* code) { return &Row("Skis", code)->transform().children().at(1)->object(); };
    EXPECT_TRUE(thumb("001")->GetComponent<RotateZModels>()->startStatus);
    EXPECT_FALSE(thumb("002")->GetComponent<RotateZModels>()->startStatus);
    EXPECT_FALSE(SameTurn(thumb("001")->transform().localRotation(), rest));
    EXPECT_TRUE(SameTurn(thumb("002")->transform().localRotation(), rest));

    PressRow("Skis", "002");
    Frames(10);
    EXPECT_FALSE(thumb("001")->GetComponent<RotateZModels>()->startStatus);
    EXPECT_TRUE(SameTurn(thumb("001")->transform().localRotation(), rest));
    EXPECT_TRUE(thumb("002")->GetComponent<RotateZModels>()->startStatus);
    EXPECT_FALSE(SameTurn(thumb("002")->transform().localRotation(), rest));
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

    page->LoadListHero();
    page->LoadListSkis();
    EXPECT_EQ(rows(heroes), 0u);
    EXPECT_EQ(page->runLoadListHero, 0);
    world->Frame(0.02f);
    EXPECT_EQ(rows(heroes), 1u);
    EXPECT_EQ(rows(boards), 1u);  // both lists grow in the same step
    world->Frame(0.02f);
    EXPECT_EQ(rows(heroes), 2u);
    EXPECT_TRUE(page->mesLoadListHero);
    world->Frame(0.02f);
    EXPECT_FALSE(page->mesLoadListHero);
    EXPECT_EQ(rows(heroes), 2u);
    const auto* chosen = Row("Hero", "001")->GetComponent<ChangeImageClick>();
    EXPECT_EQ(Row("Hero", "001")->GetComponent<engine::Image>()->color, chosen->colorFontButton);
    EXPECT_EQ(Row("Hero", "002")->GetComponent<engine::Image>()->color, chosen->colorOriginButton);
}

TEST_F(HeroPageTest, ABoardCodeNoModelHasLeavesTheBoardTabAsItWas) {
    Modules::totalCoin = 5000;
    OpenPage();
    Press(std::string(kCanvas) + "/ButTabSkis");
    Frames(10);
    const std::string note = Caption(std::string(kCanvas) + "/PanelBuySkis/Card/TextNoteSkis");
    const engine::Object* shown = Page()->heroChooseShow.get();
    Page()->ButtonSkisClick("999");
    EXPECT_EQ(Page()->codeSkisChoose, "001");
    EXPECT_EQ(Page()->heroChooseShow.get(), shown);
    EXPECT_EQ(Caption(std::string(kCanvas) + "/PanelBuySkis/Card/TextNoteSkis"), note);
    PressBuy("Skis");
    EXPECT_EQ(Modules::codeSkisUse, "001");
    EXPECT_EQ(Modules::totalCoin, 5000);
    EXPECT_FALSE(Has(Modules::listSkisUnlock, "999"));
}

TEST_F(HeroPageTest, LeavingThePageGoesHomeOrStraightIntoARunWithTheChosenHero) {
    struct Case {
        const char* how;
        bool choose;  ///< select the second hero first
        bool run;
    };
    // The launch after a case starts from what it saved; the case that keeps the first hero comes first.
    for (const Case c : {Case{"ButHomeHero", false, false}, Case{"ButHomeHero", true, false}, Case{"back", true, false},
                         Case{"ButPlayHero", true, true}}) {
        SCOPED_TRACE(std::string(c.how) + (c.choose ? " after choosing" : " without choosing"));
        Modules::listHeroUnlock = {"001", "002"};
        OpenPage();
        if (c.choose) {
            PressRow("Hero", "002");
            PressBuy("Hero");
        }
        if (std::string(c.how) == "back") {
            engine::FrameInput().backKey = true;
            Frames(1);
            engine::FrameInput().backKey = false;
        } else {
            Press(std::string(kCanvas) + "/" + c.how);
        }
        Frames(c.run ? 120 : 2);
        EXPECT_FALSE(At("/containHeroConstruct")->activeSelf());
        EXPECT_TRUE(At("/containMainGame")->activeSelf());
        HeroController* hero = PageMainGame::PlayingHero();
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->idHero, c.choose ? "002" : "001");
        if (c.run) EXPECT_TRUE(Modules::statusGame == StatusGame::start || Modules::statusGame == StatusGame::play);
        else EXPECT_EQ(Modules::statusGame, StatusGame::menu);
        EXPECT_EQ(At("/Canvas/Menu")->activeSelf(), !c.run);
        Relaunch();
    }
}

}  // namespace
