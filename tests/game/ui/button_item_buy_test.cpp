// The in-run item buttons on a real hero: what a press spends, what it starts, and the guide's last step.
#include <string>

#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/state/save_load_data.h"
#include "game/ui/button_item_buy.h"
#include "tests/game/hero/hero_fixture.h"

namespace {

using namespace hero_test;

// Sets two item buttons and a guide panel beside the hero of the base fixture. The tests press
// through ClickButton directly, so stock, label and flags can be checked without running a frame.
class ItemButtonTest : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        Modules::mainCharacter = ObjectRef(heroObject);
        Object* container = world.CreateObject("ContainButtonBuy");
        Modules::containButtonBuy = ObjectRef(container);
        headStart = MakeButton(*container, "headStart");
        booster = MakeButton(*container, "scoreBooster");

        Object* guide = world.CreateObject("PanelGameGuide");
        Modules::panelGameGuide = ObjectRef(guide);
        guideText = world.CreateObject("TextGuide", &guide->transform())->AddComponent<Label>();
        guideIcon = world.CreateObject("IconItemBuy", &guide->transform())->AddComponent<Image>();
        guideIcon->SetEnabled(true);

        // Two head starts let a press leave one in stock; the single booster makes its first press
        // the last.
        Modules::totalHeadStart = 2;
        Modules::totalScoreBooster = 1;
        Modules::allowUseHoverbike = true;
    }
    ButtonItemBuy* MakeButton(Object& parent, const std::string& code) {
        Object* button = world.CreateObject(code, &parent.transform());
        world.CreateObject("Number", &button->transform())->AddComponent<Label>();
        // The Number label exists before the component is added, while codeItem, which tells the
        // button what it spends, is set just after, so it is not yet known while the component is
        // being added.
        auto* item = button->AddComponent<ButtonItemBuy>();
        item->codeItem = code;
        return item;
    }
    std::string Number(ButtonItemBuy* button) {
        // Needs a button from MakeButton, which creates the Number child and its label.
        return button->object().FindChild("Number")->GetComponent<Label>()->text;
    }
    void InGuideAt(int step) {
        Modules::gameGuide = "YES";
        Modules::stepGuide = step;
    }

    ButtonItemBuy* headStart = nullptr;
    ButtonItemBuy* booster = nullptr;
    Label* guideText = nullptr;
    Image* guideIcon = nullptr;
};

TEST_F(ItemButtonTest, AHeadStartSpendsOneFromStockAndStartsTheHoverbike) {
    headStart->ClickButton();
    EXPECT_EQ(Modules::totalHeadStart, 1);
    EXPECT_EQ(Number(headStart), "1");
    EXPECT_TRUE(Modules::useCable);
    EXPECT_EQ(SaveLoadData::LoadData("SaveHeadStart", true), "1") << "the new stock is saved";

    // useCable is already true and the press still spends one; the third press meets a stock of 0
    // and must not take it to -1.
    headStart->ClickButton();
    EXPECT_EQ(Modules::totalHeadStart, 0);
    headStart->ClickButton();
    EXPECT_EQ(Modules::totalHeadStart, 0) << "no stock: nothing is spent";
}

TEST_F(ItemButtonTest, OnlyTheHeadStartShowsItsPadlockWhileTheHeadStartIsForbidden) {
    // Both parts of the padlock start hidden, the icon by a disabled image and the chain by an
    // inactive object, so the test sees each being switched on.
    auto padlock = [&](ButtonItemBuy* button) {
        Object* lock = world.CreateObject("IconLock", &button->object().transform());
        lock->AddComponent<Image>()->SetEnabled(false);
        world.CreateObject("Chain", &lock->transform())->SetActive(false);
        return lock;
    };
    Object* headLock = padlock(headStart);
    Object* boosterLock = padlock(booster);
    // Goes through the setter, not the bare flag as in the other tests, because the padlocks must
    // follow the change at once.
    Modules::SetAllowHoverbike(false);
    EXPECT_TRUE(headLock->GetComponent<Image>()->enabled());
    EXPECT_TRUE(headLock->FindChild("Chain")->activeSelf());
    EXPECT_FALSE(boosterLock->GetComponent<Image>()->enabled());
    Modules::SetAllowHoverbike(true);
    EXPECT_FALSE(headLock->GetComponent<Image>()->enabled());
    EXPECT_FALSE(headLock->FindChild("Chain")->activeSelf());
}

TEST_F(ItemButtonTest, APressThatIsNotAllowedSpendsNothing) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool onHeadStart;
    };
    const Case cases[] = {
        {"outside play", [] { Modules::statusGame = StatusGame::over; }, true},
        {"head start locked", [] { Modules::allowUseHoverbike = false; }, true},
        {"guide at another step", [this] { InGuideAt(3); }, true},
        {"booster during the guide", [this] { InGuideAt(5); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The settings are global and outlast a case, so they are put back before the next one is
        // arranged; the lock left by the second case would otherwise refuse the third press for
        // the wrong reason.
        Modules::statusGame = StatusGame::play;
        Modules::allowUseHoverbike = true;
        Modules::gameGuide = "NO";
        c.arrange();
        (c.onHeadStart ? headStart : booster)->ClickButton();
        EXPECT_EQ(Modules::totalHeadStart, 2);
        EXPECT_EQ(Modules::totalScoreBooster, 1);
        EXPECT_FALSE(Modules::useCable);
    }
}

TEST_F(ItemButtonTest, TheHeadStartAtTheGuidesLastStepEndsTheGuideForGood) {
    // Step 5 is where the guide lets the head start through; the test above shows it refused at
    // step 3.
    InGuideAt(5);
    headStart->ClickButton();
    EXPECT_EQ(Modules::stepGuide, 6);
    EXPECT_EQ(Modules::gameGuide, "NO");
    EXPECT_EQ(guideText->text, "Gorgeous moves!\n<color=lime>Let's GO!</color>");
    EXPECT_FALSE(guideIcon->enabled());
    EXPECT_EQ(Modules::totalHeadStart, 1) << "the taught head start is a real one";
    EXPECT_TRUE(Modules::useCable);

    EXPECT_EQ(SaveLoadData::LoadData("SaveGameGuide", true), "NO") << "the end of the guide is saved";

    // The panel must go after frame 30 and by frame 70 from the press, which leaves time to read
    // the closing text.
    Frames(30);
    EXPECT_TRUE(Modules::panelGameGuide.get()->activeSelf()) << "the guide panel stays a moment";
    Frames(40);
    EXPECT_FALSE(Modules::panelGameGuide.get()->activeSelf());
}

TEST_F(ItemButtonTest, TheLastBoosterAddsToTheMultiplierAndClosesTheButton) {
    // Just the direction is checked below, so the size of the bonus may change without touching
    // this test.
    const int before = Modules::xPointPlayer;
    booster->ClickButton();
    EXPECT_EQ(Modules::totalScoreBooster, 0);
    EXPECT_GT(Modules::xPointPlayer, before);
    EXPECT_EQ(Number(booster), "0");
}

}  // namespace
