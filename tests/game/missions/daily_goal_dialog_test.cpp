// The mission and challenge dialogs on the real main page, answered by a scripted score server.
#include <gtest/gtest.h>

#include "engine/content/content_library.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "game/state/modules.h"
#include "tests/game/state/state_test_support.h"
#include "tests/support/boot_real_game.h"

namespace {

// Read field by field: item index 1, three to collect, reward kind 0 and an amount of 500. The
// dialog captions x3 and x500 and the total of 3 checked below all come from this string.
constexpr const char* kMission = "7;day;1;3;0;500";

// A test first saves whatever an earlier launch left behind, then boots, opens the dialog and
// clicks by object name. The order matters, because booting loads the saved values and the first
// reset uses up the scripted answers.
class DailyGoalDialogTest : public StateTest {
protected:
    /// Saves a value as an earlier launch on this device did (enciphered with the device's key).
    void SavedEarlier(const std::string& key, const std::string& value) {
        // SaveData is asked to encipher the value, so the key has to be in place before the call.
        // The game has not booted yet at this point and cannot have set it.
        SaveLoadData::khoaBiMat = engine::DeviceUniqueIdentifier().substr(0, 5);
        SaveLoadData::SaveData(key, value, true);
    }
    /// Boots to the main page, whose first reset asks for today's mission, then today's challenge.
    void Boot(const std::string& mission, const std::string& challenge = "null") {
        // Both answers are queued before the boot, mission first, because the two requests take
        // them in the order they are sent.
        fakes.scores.dailies.Script({mission, ""});
        fakes.scores.dailies.Script({challenge, ""});
        std::string error;
        ASSERT_TRUE(test::BootRealGame(world, content, error)) << error;
        Frames(0.5f);
    }
    void Frames(float seconds) {
        // The time is cut into steps of 1/60 s, so half a second is about thirty frames and
        // animations and replies advance as they do in play.
        for (float t = 0; t < seconds; t += 1.0f / 60) world.Frame(1.0f / 60);
    }
    // An absent dialog, child or label gives a readable text, so a failed comparison shows what
    // was wrong instead of crashing on null.
    std::string Caption(const char* box, const char* child) {
        engine::Object* dialog = world.Find(box);
        engine::Object* o = dialog ? dialog->FindDescendant(child) : nullptr;
        auto* label = o ? o->GetComponent<engine::Label>() : nullptr;
        return label ? label->text : "<missing>";
    }
    // False covers a missing dialog or child as well as one that is switched off.
    bool Shown(const char* box, const char* child) {
        engine::Object* dialog = world.Find(box);
        engine::Object* o = dialog ? dialog->FindDescendant(child) : nullptr;
        return o && o->activeSelf();
    }
    void OpenMissions() {
        ASSERT_TRUE(engine::ClickByName(world, "ButMissions"));
        Frames(0.4f);
        ASSERT_NE(world.Find("MissionsBox"), nullptr);
    }
    size_t MissionFetches() const {
        size_t n = 0;
        // The comparison adds 1 for a mission request and 0 for a challenge request.
        for (platform::DailyContent which : fakes.scores.dailies.Calls()) n += which == platform::DailyContent::mission;
        return n;
    }

    engine::ContentLibrary content{engine::DefaultContentFolder()};
};

TEST_F(DailyGoalDialogTest, TheFirstRefreshAppliesTodaysMissionAndLaterOnesWaitForApply) {
    Boot(kMission);
    EXPECT_EQ(Modules::dataMissionsUse, kMission);
    EXPECT_EQ(SaveLoadData::LoadData("SaveDataMissions", true), kMission);
    EXPECT_EQ(Modules::totalItemMissions, 3);
    OpenMissions();
    EXPECT_EQ(Caption("MissionsBox", "TextApplyCancel"), "Cancel");
    EXPECT_EQ(Caption("MissionsBox", "NumRequire"), "x3");
    EXPECT_EQ(Caption("MissionsBox", "NumResult"), "x500");

    // Cancel drops the mission, saved, and asks again; what comes back now waits for Apply.
    fakes.scores.dailies.Script({kMission, ""});
    ASSERT_TRUE(engine::ClickByName(world, "ButtonApplyCancel"));
    Frames(0.3f);
    // One request came from the boot and one from Cancel.
    EXPECT_EQ(MissionFetches(), 2u);
    EXPECT_EQ(Modules::dataMissionsUse, "");
    EXPECT_EQ(SaveLoadData::LoadData("SaveDataMissions", true), "");
    EXPECT_EQ(Caption("MissionsBox", "TextApplyCancel"), "Apply");
    EXPECT_FALSE(Shown("MissionsBox", "TextNoContent"));

    // A leftover count is planted so that the reset done by Apply can be seen; a count already at
    // 0 would prove nothing.
    Modules::runItemMissions = 2;
    ASSERT_TRUE(engine::ClickByName(world, "ButtonApplyCancel"));
    EXPECT_EQ(Modules::dataMissionsUse, kMission);
    EXPECT_EQ(Modules::runItemMissions, 0) << "applied again, the count starts from nothing";
    EXPECT_EQ(Caption("MissionsBox", "TextApplyCancel"), "Cancel");
}

TEST_F(DailyGoalDialogTest, TodaysCompletedMissionIsNotOfferedAgainUntilTheNextDay) {
    SavedEarlier("SaveDataMissionsOld", kMission);
    SavedEarlier("SaveOldDay", "2;3;2024");  // the fixture's today: no new day
    Boot(kMission);
    EXPECT_EQ(Modules::dataMissionsUse, "");
    OpenMissions();
    EXPECT_TRUE(Shown("MissionsBox", "TextNoContent"));
    EXPECT_EQ(Caption("MissionsBox", "TextNoContent"), "No missions");
    ASSERT_TRUE(engine::ClickByName(world, "ButtonApplyCancel"));  // nothing offered: it only closes
    Frames(0.5f);
    EXPECT_EQ(Modules::dataMissionsUse, "");
    EXPECT_EQ(world.Find("MissionsBox"), nullptr);
}

TEST_F(DailyGoalDialogTest, ANewDayAcceptsTheSameMissionAndBadContentIsNeverSaved) {
    SavedEarlier("SaveDataMissionsOld", kMission);
    // The completed mission is the same as the one offered, so only the changed day lets it
    // through.
    SavedEarlier("SaveOldDay", "1;3;2024");  // yesterday
    Boot(kMission, "1;day;R\xC3\x9CN;0;2,5");
    EXPECT_EQ(Modules::dataMissionsUse, kMission);
    EXPECT_EQ(Modules::dataChallengeUse, "") << "a letter outside the alphabet is refused";
    // The store is read directly with a default, which tells a key that was never written from one
    // saved as an empty text.
    EXPECT_EQ(store->GetString("SaveDataChallenge", "unset"), "unset");
}

}  // namespace
