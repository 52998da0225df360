// The hero and board in use, on the real game over a restart: the chosen ones are the hero of the
// next run, with its own model and clips, riding the chosen board; a saved choice that is not owned
// or names no model goes back to "001" and is saved so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "game/hero/hero_controller.h"
#include "game/hero/skis_controller.h"
#include "game/state/modules.h"
#include "tests/game/ui/real_main_scene.h"

namespace {

using engine::Object;

class HeroChoice : public test::RealMainSceneTest {
protected:
    /// Saves a choice as the hero chooser does, then starts the game again.
    void ChooseAndRelaunch(const std::string& hero, const std::string& board, bool owned) {
        Modules::codeHeroUse = hero;
        Modules::codeSkisUse = board;
        if (owned) {
            Modules::listHeroUnlock.push_back(hero);
            Modules::listSkisUnlock.push_back(board);
        }
        Modules::SaveBodyHero();
        Modules::SaveSkisHero();
        Modules::SaveListHeroUnlock();
        Modules::SaveListSkisUnlock();
        Launch();
        Frames(10);  // the main page builds the hero of the run
    }
    HeroController* Playing() const {
        Object* hero = Modules::mainCharacter.get();
        return hero ? hero->GetComponent<HeroController>() : nullptr;
    }
};

TEST_F(HeroChoice, TheChosenHeroRunsInTheNextGameOnTheChosenBoard) {
    ChooseAndRelaunch("005", "004", true);
    HeroController* hero = Playing();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->idHero, "005");
    EXPECT_EQ(hero->codeBody, "N02");
    ASSERT_TRUE(hero->aniIdleMenu);
    EXPECT_EQ(hero->aniIdleMenu.Name(), "idleMenu005");
    EXPECT_NE(hero->object().FindDescendant("NemesFlapL"), nullptr);  // its own model

    // The board in use is the one ridden: on the menu and from the stock in the run.
    ASSERT_TRUE(hero->mySkis);
    EXPECT_EQ(hero->mySkis->GetComponent<SkisController>()->idSkis, "004");
    Object* ridden = hero->object().FindDescendant("Skis");
    ASSERT_NE(ridden, nullptr);
    EXPECT_EQ(ridden->GetComponent<SkisController>()->idSkis, "004");
    EXPECT_EQ(ridden->transform().parent()->object().name(), "BoardMount");
    EXPECT_NE(ridden->FindChild("Bolt"), nullptr);

    // In the run, the board taken from stock is that one too.
    hero->RemoveModelUseItem("Skis");
    Modules::statusGame = StatusGame::play;
    Modules::gameGuide = "NO";
    Modules::totalSkis = 1;
    hero->UseSkis();
    ASSERT_TRUE(hero->skisNow);
    EXPECT_EQ(hero->skisNow->GetComponent<SkisController>()->idSkis, "004");
    EXPECT_EQ(hero->skisNow->transform().parent()->object().name(), "BoardMount");
}

TEST_F(HeroChoice, ASavedChoiceNotOwnedOrOfNoModelFallsBackToTheFirst) {
    struct Case {
        const char* what;
        std::string hero, board;
        bool owned;
    } cases[] = {{"not owned", "003", "006", false}, {"no such model", "042", "077", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChooseAndRelaunch(c.hero, c.board, c.owned);
        EXPECT_EQ(Modules::codeHeroUse, "001");
        EXPECT_EQ(Modules::codeSkisUse, "001");
        ASSERT_NE(Playing(), nullptr);
        EXPECT_EQ(Playing()->idHero, "001");
        // Saved back: the next launch reads "001" without a fallback.
        Modules::codeHeroUse = Modules::codeSkisUse = "x";
        Modules::LoadDataSave();
        EXPECT_EQ(Modules::codeHeroUse, "001");
        EXPECT_EQ(Modules::codeSkisUse, "001");
        Modules::listHeroUnlock = {"001"};
        Modules::listSkisUnlock = {"001"};
        Modules::SaveListHeroUnlock();
        Modules::SaveListSkisUnlock();
    }
}

}  // namespace
