// The label effects of the run's pages: the counting label, the two-colour gradient and the in-run
// captions that use it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/settings_store.h"
#include "engine/scene/world.h"
#include "engine/ui/label.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "game/ui/effect_up_score.h"
#include "game/ui/gradient.h"
#include "game/ui/run_captions.h"
#include "tests/support/game_statics.h"

using engine::Color;
using engine::Object;

namespace {

// Compares channel by channel with a tolerance of 1e-3, because blended colours are float results
// and need not match exactly.
void ExpectColor(Color a, Color b) {
    EXPECT_NEAR(a.r, b.r, 1e-3);
    EXPECT_NEAR(a.g, b.g, 1e-3);
    EXPECT_NEAR(a.b, b.b, 1e-3);
    EXPECT_NEAR(a.a, b.a, 1e-3);
}

// Gives each test its own settings store and an empty world, so labels and caption panels are
// built by hand instead of loaded from a scene.
class LabelEffects : public ::testing::Test {
protected:
    void SetUp() override { test::ResetGameStatics(store); }
    // Runs while `store` is still alive, since the fixture's members are destroyed after TearDown.
    void TearDown() override { test::ReleaseGameStatics(); }

    // A null parent makes the label's object a root of the world.
    engine::Label* LabelOn(Object* parent, const char* name) {
        Object* o = world.CreateObject(name, parent ? &parent->transform() : nullptr);
        return o->AddComponent<engine::Label>();
    }
    /// A caption panel as the scene has it: child 0 a backdrop, child 1 the lines (with gradients).
    Object* CaptionPanel(int lines) {
        Object* panel = world.CreateObject("Caption");
        world.CreateObject("Back", &panel->transform());
        Object* holder = world.CreateObject("Lines", &panel->transform());
        // Every line gets a Gradient because EndColor() dereferences it without a check.
        for (int i = 0; i < lines; ++i) LabelOn(holder, "Line")->object().AddComponent<Gradient>();
        // Starts hidden, so a test can tell that showing a message is what activates the panel.
        panel->SetActive(false);
        return panel;
    }
    // `i` counts lines inside the holder, child 1 of the panel, and must be below the number given
    // to CaptionPanel().
    static engine::Label* Line(Object* panel, size_t i) {
        return panel->transform().GetChild(1)->GetChild(i)->object().GetComponent<engine::Label>();
    }
    static Color EndColor(Object* panel, size_t i) { return Line(panel, i)->object().GetComponent<Gradient>()->EndColor; }

    engine::SettingsStore store;
    engine::World world;
};

TEST_F(LabelEffects, TheCountGrowsTurnsShrinksAndSettlesInTwelveSteps) {
    engine::Label* label = LabelOn(nullptr, "Score");
    label->color = {1, 1, 1, 1};
    label->fontSize = 20;
    auto* effect = label->object().AddComponent<EffectUpScore>();
    effect->StartEffect(100);
    const Color yellow = effect->colorEffect;
    for (int step = 1; step <= 12; ++step) {
        SCOPED_TRACE(step);
        EXPECT_TRUE(effect->mesEffect);
        effect->OnStep();
        // Halfway through the count, at 50 of 100, the label has fully taken the effect's colour
        // and grown from size 20 to 25.
        if (step == 5) {
            ExpectColor(label->color, yellow);
            EXPECT_EQ(label->fontSize, 25);
        }
        // The number climbs by a tenth of the target per step and reaches 100 at step 10. Steps 11
        // and 12 still belong to the effect, so the final text is checked after the loop.
        if (step <= 10) {
            EXPECT_EQ(label->text, std::to_string(step * 10));
        }
    }
    EXPECT_FALSE(effect->mesEffect);
    EXPECT_EQ(label->text, "100");
    ExpectColor(label->color, {1, 1, 1, 1});
    EXPECT_EQ(label->fontSize, 20);
    effect->StartEffect(7);  // a restart counts from 0 again
    // A tenth of 7 is 0.7, which the label shows as the whole number 1.
    effect->OnStep();
    EXPECT_EQ(label->text, "1");
}

TEST_F(LabelEffects, AGradientRunsFromTheEndColourAtTheBottomToTheStartColourAtTheTop) {
    Gradient gradient;
    gradient.StartColor = {1, 1, 1, 1};
    gradient.EndColor = {0, 0, 0, 1};
    // Window pixels, y down: a glyph at the top, one in the middle, one at the bottom.
    std::vector<engine::UiQuad> quads(3);
    // Together the glyphs span y 0 to 100 with centres at 5, 50 and 95. Each takes one colour from
    // its centre: 1 - 5/100 = 0.95 of the start colour at the top, 0.5 in the middle, 0.05 at the
    // bottom.
    quads[0].rect = {0, 0, 10, 10};
    quads[1].rect = {0, 45, 10, 10};
    quads[2].rect = {0, 90, 10, 10};
    gradient.ModifyQuads(quads);
    ExpectColor(quads[0].color, {0.95f, 0.95f, 0.95f, 1});
    ExpectColor(quads[1].color, {0.5f, 0.5f, 0.5f, 1});
    ExpectColor(quads[2].color, {0.05f, 0.05f, 0.05f, 1});
    // Across, with the offset moving the blend toward the right edge.
    gradient.GradientType = Gradient::Type::Horizontal;
    // The centres now lie at 0.05 and 0.95 of the width. Subtracting the offset gives -0.45, held
    // at 0, and 0.45. The second quad still carries 0.5 grey from the first pass, so 0.45 also
    // shows that a pass replaces the old colour instead of multiplying it.
    gradient.Offset = 0.5f;
    quads[0].rect = {0, 0, 10, 10};
    quads[1].rect = {90, 0, 10, 10};
    quads.resize(2);
    gradient.ModifyQuads(quads);
    ExpectColor(quads[0].color, {0, 0, 0, 1});
    ExpectColor(quads[1].color, {0.45f, 0.45f, 0.45f, 1});
}

TEST_F(LabelEffects, ABonusRoadCaptionGivesWayToAResultOnScreenButReplacesItsOwn) {
    Object* panel = CaptionPanel(2);
    Modules::panelTextEffectBonus = engine::ObjectRef(panel);
    // The argument picks the message: 0 is the win, 1 the loss and 2 the bonus road.
    RunCaptions::ShowMessageBonusRoad(0);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(Line(panel, 0)->text, Modules::Text(AllLanguages::playWinTop));
    ExpectColor(EndColor(panel, 1), {0, 1, 0, 1});
    RunCaptions::ShowMessageBonusRoad(2);  // dropped: the win stays
    EXPECT_EQ(Line(panel, 1)->text, Modules::Text(AllLanguages::playWinDown));
    // Hiding the panel is what lets the same call through: type 2 was dropped while the win was
    // showing.
    panel->SetActive(false);
    RunCaptions::ShowMessageBonusRoad(2);
    EXPECT_EQ(Line(panel, 0)->text, Modules::Text(AllLanguages::playBonus));
    ExpectColor(EndColor(panel, 0), Color::FromBytes(255, 150, 0));
    RunCaptions::ShowMessageBonusRoad(1);  // a bonus road on screen is replaced
    EXPECT_EQ(Line(panel, 1)->text, Modules::Text(AllLanguages::playLoseDown));
    ExpectColor(EndColor(panel, 0), {1, 0, 0, 1});
    // Holds the type of the last message shown, here the loss.
    EXPECT_EQ(Modules::oldTypeMessage, 1);
}

TEST_F(LabelEffects, ARaceResultPaysItsBonusOnlyWithATitleAndABonusOfOneOrMore) {
    Object* panel = CaptionPanel(3);
    Modules::panelTextEffectWinLose = engine::ObjectRef(panel);
    struct Case {
        int type;
        std::string title;
        int bonus;
        bool paid;
    };
    Modules::totalCoin = 10;
    // The expected balance, kept apart from the game's own: 10 + 50 = 60 after the first case,
    // then unchanged by the two unpaid ones.
    int coins = 10;
    // The paid case is a loss, so payment does not hinge on winning. It runs first, which makes
    // the later cases prove that the title and bonus lines are hidden again after being shown.
    for (const Case& c : {Case{1, "Race", 50, true}, Case{0, "", 50, false}, Case{0, "Race", 0, false}}) {
        SCOPED_TRACE(c.bonus);
        RunCaptions::ShowMessageWinLose(c.type, c.title, c.bonus);
        EXPECT_EQ(Line(panel, 0)->text, Modules::Text(c.type == 1 ? AllLanguages::playYouLose : AllLanguages::playYouWin));
        ExpectColor(EndColor(panel, 0), c.type == 1 ? Color{1, 0, 0, 1} : Color{0, 1, 0, 1});
        EXPECT_EQ(Line(panel, 1)->object().activeSelf(), c.paid);
        EXPECT_EQ(Line(panel, 2)->object().activeSelf(), c.paid);
        if (c.paid) {
            coins += c.bonus;
            EXPECT_EQ(Line(panel, 1)->text, c.title);
            EXPECT_EQ(Line(panel, 2)->text, "+50 " + Modules::Text(AllLanguages::playCoins));
            // The new balance is already in the save data when the call returns, with no separate
            // save by the caller.
            EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), std::to_string(coins));
        }
        EXPECT_EQ(Modules::totalCoin, coins);
    }
}

}  // namespace
