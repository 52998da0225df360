// The settings dialog in the real main scene, reached as the player reaches it: the menu's settings
// button, then its controls pressed by name. Each step shows the new value and saves it.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/slider.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "game/text/all_languages.h"
#include "game/ui/page_main_game.h"
#include "tests/game/ui/real_main_scene.h"

namespace {

constexpr const char* kSetting = "/CanvasDialogs/MesSetting";

// Adds the way into the settings and two separate readings, the value a button shows and the value
// in the store, since a control could update one without the other.
class SettingsDialogTest : public test::RealMainSceneTest {
protected:
    // A failed ASSERT returns from this helper only, so the calling test still runs its next
    // lines.
    void OpenSettings() {
        Press("/Canvas/Menu/ButSetting");
        Frames(20);
        ASSERT_TRUE(At(kSetting)->activeSelf());
    }
    std::string Value(const char* button) const { return Text(std::string(kSetting) + "/" + button + "/Value"); }
    std::string Saved(const char* key) const { return SaveLoadData::LoadData(key, true); }
};

TEST_F(SettingsDialogTest, TheLanguageIsChosenFromTheMenusSettingsAndEveryCaptionFollows) {
    OpenSettings();
    EXPECT_EQ(Text(std::string(kSetting) + "/Title"), "SETTINGS");
    EXPECT_EQ(Value("ButLanguage"), "English");
    Press(std::string(kSetting) + "/ButLanguage");
    Frames(20);
    ASSERT_TRUE(At(test::kBox)->activeSelf());
    Press(std::string(test::kRows) + "/ItemFR");
    EXPECT_EQ(Modules::indexLanguage, 2);
    EXPECT_EQ(Saved("SaveSetLanguage"), "FR");
    EXPECT_EQ(Text(std::string(kSetting) + "/Title"), "PARAMÈTRES") << "the settings dialog is refreshed";
    EXPECT_EQ(Value("ButLanguage"), "Français");
    EXPECT_EQ(Text("/Canvas/Menu/TapToPlay"), AllLanguages::TextAt(AllLanguages::menuTapToPlay, 2));
    Frames(30);
    EXPECT_FALSE(At(test::kBox)->activeSelf());
    EXPECT_TRUE(At(kSetting)->activeSelf()) << "the settings stay open under the language list";
}

TEST_F(SettingsDialogTest, EachButtonStepsItsSettingShowsItAndSavesIt) {
    // Effects from the saved 0: Low, Medium, High, and so on.
    OpenSettings();
    EXPECT_EQ(Value("ButLevelEffect"), "High");
    // The stored number runs against the wording: 0 shows High and 2 shows Low. This press goes
    // from 0 to 2, and two more complete the cycle back to 0.
    Press(std::string(kSetting) + "/ButLevelEffect");
    EXPECT_EQ(Value("ButLevelEffect"), "Low");
    EXPECT_EQ(Saved("SaveReducedEffect"), "2");
    Press(std::string(kSetting) + "/ButLevelEffect");
    Press(std::string(kSetting) + "/ButLevelEffect");
    EXPECT_EQ(Modules::reducedEffect, 0);
    EXPECT_EQ(Value("ButLevelEffect"), "High");

    // A competitor value the dialog does not know shows friends and becomes 0.
    Modules::countryEnemy = 5;
    // The value was changed behind the open dialog, so the dialog is told to prepare itself again
    // before its caption is read.
    At(kSetting)->SendMessage("StartShowMessage");
    EXPECT_EQ(Value("ButCompetitor"), "Friend");
    Press(std::string(kSetting) + "/ButCompetitor");
    // The unknown 5 is not stepped on to 6; the press brings it back into the known range at 0.
    EXPECT_EQ(Modules::countryEnemy, 0);
    EXPECT_EQ(Saved("SaveCountryEnemy"), "0");

    Press(std::string(kSetting) + "/ButBGMusic");
    // One press is expected to reach 0, which relies on the music being on when the test starts.
    EXPECT_EQ(Modules::volumeBackground, 0);
    EXPECT_EQ(Value("ButBGMusic"), "Off");
    Press(std::string(kSetting) + "/ButAGMusic");
    EXPECT_EQ(Saved("SaveSetVolumeAT"), "0");

    // The button toggles, so the starting state must be known: from a hidden object the two checks
    // below would come out reversed.
    ASSERT_TRUE(At("/CurvedWorld")->activeSelf());
    Press(std::string(kSetting) + "/ButCurvedWorld");
    EXPECT_EQ(Saved("SaveCurvedWorld"), "0");
    EXPECT_FALSE(At("/CurvedWorld")->activeSelf());
    Press(std::string(kSetting) + "/ButCurvedWorld");
    EXPECT_TRUE(At("/CurvedWorld")->activeSelf());
}

TEST_F(SettingsDialogTest, TheSensitivitySliderMovesTheSwipeThresholds) {
    OpenSettings();
    auto* slider = At(std::string(kSetting) + "/SliderSensitivity")->GetComponent<engine::Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.6f) << "the saved default 60";
    // Held by reference, so each case reads the live thresholds and not a copy taken before the
    // slider moved.
    const SwipeInput& swipe = PageMainGame::OnMainCamera()->swipe;
    struct Case {
        float fraction;
        int sensitivity;
        float shift;  // of the thresholds from their base values
    };
    // The expected shifts fit (50 - sensitivity) / 5 rounded to the nearest whole number: 53 gives
    // -0.6 and so -1, while 52 gives -0.4 and so 0. The two ends give -10 and 10, so a higher
    // sensitivity means a shorter swipe is enough.
    for (const Case& c : {Case{0.55f, 55, -1}, Case{0.53f, 53, -1}, Case{0.52f, 52, 0}, Case{1.0f, 100, -10},
                          Case{0.0f, 0, 10}}) {
        slider->SetNormalizedValue(c.fraction);
        EXPECT_EQ(Modules::valueSensitivity, c.sensitivity) << c.fraction;
        EXPECT_EQ(Saved("SaveSensitivity"), std::to_string(c.sensitivity)) << c.fraction;
        // Measured from the base value, not from the previous case, so shifts that piled up from
        // one slider move to the next would fail here.
        EXPECT_FLOAT_EQ(swipe.minSwipeDistX, swipe.originSwipeDistX + c.shift) << c.fraction;
        EXPECT_FLOAT_EQ(swipe.minSwipeDistY, swipe.originSwipeDistY + c.shift) << c.fraction;
    }
}

TEST_F(SettingsDialogTest, TheBackKeyClosesTheSettingsAndQuitEndsTheGame) {
    OpenSettings();
    engine::FrameInput().backKey = true;
    Frames(1);
    // The key is held for a single frame; clearing the input keeps the frames that follow from
    // handling it again.
    engine::FrameInput() = {};
    Frames(30);
    EXPECT_FALSE(At(kSetting)->activeSelf());

    // The back key has just closed the dialog, and the quit button sits inside it, so it has to be
    // opened again.
    OpenSettings();
    Press(std::string(kSetting) + "/ButQuitGame");
    // Quitting shows up as a request flag in the input state, which lets the test check it while
    // its own process goes on.
    EXPECT_TRUE(engine::FrameInput().quitRequested);
}

}  // namespace
