// The store's saved data: the loader's defaults, formats and order, and the save operations.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/audio/source/audio_source.h"
#include "engine/audio/source/sound_clip.h"
#include "tests/support/game_statics.h"
#include "game/state/country_codes.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "tests/game/state/state_test_support.h"

namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::MatchesRegex;

using StateSavedDataTest = StateTest;

// Loading with nothing saved must set the fields, not just leave the statics as they stand:
// totalKey, for one, starts at 10 there and has to come out as 0.
TEST_F(StateSavedDataTest, FirstLaunchTakesTheDefaults) {
    Modules::LoadDataSave();
    // The key is the first five characters of the device id. The test that changes devices shows
    // the same rule: the id zyxwv0123456789 gives zyxwv.
    EXPECT_EQ(SaveLoadData::khoaBiMat, "abcde");
    EXPECT_EQ(Modules::totalKey, 0);
    EXPECT_EQ(Modules::totalSkis, 5);
    EXPECT_EQ(Modules::totalHeadStart, 3);
    EXPECT_EQ(Modules::totalScoreBooster, 0);
    EXPECT_EQ(Modules::totalCoin, 0);
    EXPECT_FLOAT_EQ(Modules::totalScore, 100);
    EXPECT_EQ(Modules::codeHeroUse, "001");
    EXPECT_EQ(Modules::codeSkisUse, "001");
    EXPECT_THAT(Modules::listHeroUnlock, ElementsAre("001"));
    EXPECT_THAT(Modules::listSkisUnlock, ElementsAre("001"));
    EXPECT_EQ(Modules::bonusFacebook, "No");
    EXPECT_EQ(Modules::indexLanguage, 0);  // English device: "US" is no column, so the saved "EN"
    EXPECT_EQ(Modules::autoCheckLang, 1);
    EXPECT_EQ(Modules::fbName, "No name");
    EXPECT_EQ(Modules::valueSensitivity, 60);
    EXPECT_EQ(Modules::coinMaxInvite, 5000);
    EXPECT_EQ(Modules::gameGuide, "YES");
    EXPECT_TRUE(Modules::newMissions);
    EXPECT_TRUE(Modules::newChallenge);
    // Only the shape of the name is checked, not the number. MatchesRegex has to match the whole
    // string, so Play7 and Play123 pass while Play and Play1234 fail.
    EXPECT_THAT(Modules::namePlayOnline, MatchesRegex("Play[0-9]{1,3}"));
    EXPECT_THAT(Modules::nameRoomOnline, MatchesRegex("Room[0-9]{1,3}"));
    EXPECT_FALSE(store->HasKey("NetworkNamePlay"));  // not saved until the player edits it
    EXPECT_EQ(Modules::bonusFirst + Modules::bonusWin + Modules::totalWin, 0);
    EXPECT_EQ(store->GetInt("SaveVersionCode", 0), 2);
    // The stamp is day;month;year without leading zeros, so the fixture's 2 March 2024 reads
    // 2;3;2024. The first load already saves it, which lets a second launch on the same day keep
    // its missions.
    EXPECT_EQ(SaveLoadData::LoadData("SaveOldDay", true), "2;3;2024");
}

TEST_F(StateSavedDataTest, SavedValuesComeBackAtTheNextLaunch) {
    Modules::LoadDataSave();
    Modules::totalCoin = 1234;
    Modules::totalKey = 6;
    Modules::totalScore = 4567.5f;  // saved rounded to the nearest integer (half to even)
    Modules::codeHeroUse = "004";
    Modules::levelUpgradeMagnet = 7;
    Modules::listHeroUnlock = {"001", "003"};
    Modules::listSkisUnlock = {};
    Modules::gameGuide = "NO";
    Modules::bonusFirst = 1;
    Modules::bonusWin = 2;
    Modules::totalWin = 13;
    Modules::namePlayOnline = "Ann";
    Modules::dataMissionsUse = "1;2;3;4;0;500";
    Modules::SaveCoin();
    Modules::SaveKey();
    Modules::SaveScore();
    Modules::SaveBodyHero();
    Modules::SaveLevelMagnet();
    Modules::SaveListHeroUnlock();
    Modules::SaveListSkisUnlock();
    Modules::SaveGameGuide();
    // Three counters share one record, so this single call stores bonusFirst, bonusWin and
    // totalWin together.
    Modules::SaveBonusWinFirst();
    Modules::SaveNetworkNamePlay();
    Modules::SaveDataMissions();
    // GetString reads the raw text past SaveLoadData, which pins the stored format: entries joined
    // by semicolons, with none at the end.
    EXPECT_EQ(store->GetString("SaveHeroUnlock"), "001;003");
    EXPECT_EQ(store->GetString("SaveSkisUnlock"), "");
    EXPECT_EQ(store->GetString("SaveBonusWinFirst"), "1;2;13");

    Relaunch();
    EXPECT_EQ(Modules::totalCoin, 1234);
    EXPECT_EQ(Modules::totalKey, 6);
    // 4567.5 fits a float exactly, so it is a true tie between 4567 and 4568, and the even
    // neighbour wins.
    EXPECT_FLOAT_EQ(Modules::totalScore, 4568);
    EXPECT_EQ(Modules::codeHeroUse, "004");
    EXPECT_EQ(Modules::levelUpgradeMagnet, 7);
    EXPECT_THAT(Modules::listHeroUnlock, ElementsAre("001", "003"));
    EXPECT_THAT(Modules::listSkisUnlock, ElementsAre("001"));  // "" reads as missing
    EXPECT_EQ(Modules::gameGuide, "NO");
    EXPECT_EQ(Modules::bonusFirst, 1);
    EXPECT_EQ(Modules::bonusWin, 2);
    EXPECT_EQ(Modules::totalWin, 13);
    EXPECT_EQ(Modules::namePlayOnline, "Ann");
    EXPECT_EQ(Modules::dataMissionsUse, "1;2;3;4;0;500");
    EXPECT_FALSE(Modules::newMissions);  // same day as the first launch
}

TEST_F(StateSavedDataTest, ScaledFloatsKeepTheirSignAndThreeDecimals) {
    Modules::LoadDataSave();
    // Stored as a whole number of thousandths: -12.3456 times 1000 is -12345.6, which rounds to
    // -12346. Cutting the fraction off would leave -12345 and fail the check below.
    Modules::pointRunTerrain = -12.3456f;
    Modules::pointHeroTerrain = 2.5f;
    Modules::SavePointRunTerrain();
    Modules::SavePointHeroTerrain();
    EXPECT_EQ(store->GetString("SavePointRunTerrain"), "-12346");
    EXPECT_EQ(store->GetString("SavePointHeroTerrain"), "2500");
    Relaunch();
    // What returns is the stored number divided by 1000, so the fourth decimal is lost: -12.3456
    // went in and -12.346 comes out.
    EXPECT_THAT(Modules::pointRunTerrain, FloatNear(-12.346f, 1e-5f));
    EXPECT_THAT(Modules::pointHeroTerrain, FloatNear(2.5f, 1e-6f));
}

TEST_F(StateSavedDataTest, DeletingTheTwinLoadsTheDefaultUntilTheNextSave) {
    Modules::LoadDataSave();
    Modules::totalCoin = 800;
    Modules::SaveCoin();
    // The twin is a second entry under the key plus "mh". The entry for the coins itself stays in
    // the store, yet without its twin it no longer counts and the load gives 0 instead of 800.
    store->DeleteKey("SaveCoinmh");
    store->Save();
    Relaunch();
    EXPECT_EQ(Modules::totalCoin, 0);
    Modules::totalCoin = 15;
    // A normal save writes the twin again along with the value, so the entry is whole once more
    // and 15 survives the relaunch.
    Modules::SaveCoin();
    Relaunch();
    EXPECT_EQ(Modules::totalCoin, 15);
}

TEST_F(StateSavedDataTest, AStoreCopiedToAnotherDeviceFallsBackToDefaults) {
    Modules::LoadDataSave();
    Modules::totalCoin = 900;
    Modules::levelUpgradeSkis = 4;
    Modules::SaveCoin();
    Modules::SaveLevelSkis();
    // A new id gives a new key, zyxwv instead of abcde. The entries are still in the store, but
    // what was written under the old key is not accepted under the new one, so coins and level
    // both load as 0.
    SetDeviceId("zyxwv0123456789");
    Relaunch();
    EXPECT_EQ(SaveLoadData::khoaBiMat, "zyxwv");
    EXPECT_EQ(Modules::totalCoin, 0);
    EXPECT_EQ(Modules::levelUpgradeSkis, 0);
}

TEST_F(StateSavedDataTest, ANewDataVersionDropsTheTrackPositionButNotTheGroundHeight) {
    Modules::LoadDataSave();
    Modules::indexTypeTerrain = 2;
    Modules::indexRunTerrain = 9;
    Modules::pointRunTerrain = 40;
    Modules::pointHeroTerrain = 1.5f;
    Modules::listCodeTerrain = "A00;A01";
    Modules::SaveIndexTypeTerrain();
    Modules::SaveIndexRunTerrain();
    Modules::SavePointRunTerrain();
    Modules::SavePointHeroTerrain();
    Modules::SaveCodeRunTerrain();

    // This first relaunch is the control: it shows that the position does survive, so the zeros
    // further down come from the version change and not from a failed save.
    Relaunch();  // same version: all kept
    EXPECT_EQ(Modules::indexRunTerrain, 9);
    EXPECT_EQ(Modules::listCodeTerrain, "A00;A01");

    // The version is a plain integer without a twin, so the test can set it directly. Any stored
    // number other than the current 2 would do to stand for older data; 1 is used.
    store->SetInt("SaveVersionCode", 1);
    store->Save();
    Relaunch();
    EXPECT_EQ(Modules::indexTypeTerrain, 0);
    EXPECT_EQ(Modules::indexRunTerrain, 0);
    EXPECT_FLOAT_EQ(Modules::pointRunTerrain, 0);
    EXPECT_EQ(Modules::listCodeTerrain, "");
    EXPECT_FLOAT_EQ(Modules::pointHeroTerrain, 1.5f);
    // The twin has to go together with its value; checking only the loaded 0 would not show
    // whether entries were left behind.
    EXPECT_FALSE(store->HasKey("SaveIndexRunTerrainmh"));
    EXPECT_TRUE(store->HasKey("SavePointHeroTerrain"));
    // The current version is written back, so the position is dropped once and the next launch
    // keeps what is saved from then on.
    EXPECT_EQ(store->GetInt("SaveVersionCode", 0), 2);
}

TEST_F(StateSavedDataTest, ANewDayRenewsMissionsAndInvitations) {
    struct Case {
        const char* what;
        std::string oldDay;
        bool newDay;
    };
    // Today is 2;3;2024. The first three rows each change one part of that stamp, so a comparison
    // that looked at the day alone would miss the rows for the year and the month.
    const Case cases[] = {
        {"only the year differs", "2;3;2023", true},
        {"only the month differs", "2;4;2024", true},
        {"only the day differs", "1;3;2024", true},
        {"same day", "2;3;2024", false},
        {"short stamp reads as the default", "2;3", true},
        {"garbled stamp", "x;;", true},
    };
    for (const Case& c : cases) {
        // All rows run in one test, so the statics are reset here to keep newMissions or
        // coinMaxInvite of one row from passing for the result of the next.
        test::ResetGameStatics();
        // The rows are seeded before the loader has run, so the key is set by hand to the one the
        // loader will derive. Under another key the seeded entries would read as missing.
        SaveLoadData::khoaBiMat = "abcde";
        SaveLoadData::SaveData("SaveOldDay", c.oldDay, true);
        // 1200 is neither the default nor a full allowance, so a kept allowance can be told from a
        // renewed one, which is 5000.
        SaveLoadData::SaveData("SaveCheckInviteFB", "1200", true);
        Modules::LoadDataSave();
        EXPECT_EQ(Modules::newMissions, c.newDay) << c.what;
        EXPECT_EQ(Modules::newChallenge, c.newDay) << c.what;
        EXPECT_EQ(Modules::coinMaxInvite, c.newDay ? 5000 : 1200) << c.what;
        // A new day replaces the stamp, even a garbled one. On the same day both choices are the
        // same text, 2;3;2024.
        EXPECT_EQ(SaveLoadData::LoadData("SaveOldDay", true), c.newDay ? "2;3;2024" : c.oldDay) << c.what;
    }
}

TEST_F(StateSavedDataTest, ShortWinBonusRecordReadsAsMissing) {
    SaveLoadData::khoaBiMat = "abcde";
    // The record counts as a whole or not at all: reading "1;2" piece by piece would give
    // bonusFirst 1 and bonusWin 2, but both must be 0. ";;" has three fields, all of them empty.
    for (const char* text : {"1;2", "7", ";;"}) {
        SaveLoadData::SaveData("SaveBonusWinFirst", text, true);
        Modules::LoadDataSave();
        EXPECT_EQ(Modules::bonusFirst, 0) << text;
        EXPECT_EQ(Modules::bonusWin, 0) << text;
    }
}

// ---- Settings ----

// The scene's sound output straight into a mixer, so a test can read what would be heard.
struct MixerOutput final : engine::AudioSource::Output {
    engine::Mixer mixer;
    // Links the plain numbers the audio sources hold to the mixer's own handles. Entries stay
    // after a stop, which is harmless because Start never reuses a number.
    std::map<int, engine::VoiceHandle> voices;
    int next = 1;
    int Start(const engine::SoundClip& clip, float volume, float pitch, bool loop, engine::AudioGroup group) override {
        voices[next] = mixer.Play(clip.Samples(), {volume, pitch, loop, group});
        return next++;
    }
    void Stop(int voice) override { mixer.Stop(voices[voice]); }
    // Only the volume is passed on; pitch and the last argument are dropped, so this output suits
    // tests that change nothing but loudness.
    void Update(int voice, float volume, float, bool) override { mixer.SetVolume(voices[voice], volume); }
    void SetGroupMuted(engine::AudioGroup group, bool muted) override { mixer.SetGroupMuted(group, muted); }
    // One sample is enough because the test's clip has the same value, 0.25, throughout: the
    // result is 0.25 for each voice that can be heard at full volume.
    float Level() {
        std::vector<float> out(64);
        mixer.Mix(out.data(), 64);
        return out[32];
    }
};

TEST_F(StateSavedDataTest, SavedSoundSwitchesMuteTheMixerGroupsAtLaunch) {
    MixerOutput output;
    engine::AudioSource::SetOutput(&output);
    engine::SoundClip clip("tone", 0);
    auto samples = std::make_shared<engine::AudioClip>();
    samples->samples.assign(44100, 0.25f);
    clip.SetSamples(samples);
    engine::Object* page = world.CreateObject("Page");
    auto* effect = world.CreateObject("Effect")->AddComponent<engine::AudioSource>();
    effect->SetClip(&clip);
    // Looping keeps the effect sounding through the whole test, so a lower level can only mean
    // muting and not the end of the clip.
    effect->loop = true;

    Modules::LoadDataSave();
    Modules::PlayAudioClipLoop(&clip, &page->transform());
    effect->Play();
    // Two voices at 0.25 each add up to 0.5; from here on each group that is muted takes 0.25
    // away.
    EXPECT_FLOAT_EQ(output.Level(), 0.5f);  // music and a sound

    // Music off, saved: the next launch mutes the music group, playing voices included.
    Modules::volumeBackground = 0;
    Modules::SaveSettingValue();
    Relaunch();
    EXPECT_EQ(Modules::volumeBackground, 0);
    EXPECT_FLOAT_EQ(output.Level(), 0.25f);
    // Starting the music again must not get round the switch. PlayAudioClipLoop also gives the
    // source volumeBackground as its volume, now 0, on top of the muted group.
    Modules::PlayAudioClipLoop(&clip, &page->transform());
    EXPECT_FLOAT_EQ(output.Level(), 0.25f);

    // Sounds off as well: silence, though both sources still play.
    Modules::volumeAction = 0;
    Modules::SaveSettingValue();
    Relaunch();
    EXPECT_EQ(output.Level(), 0.0f);
    // Muting works on the group and does not stop the source, which is why the sound is heard
    // again below without another Play call.
    EXPECT_TRUE(effect->isPlaying());

    // Sounds back on: heard again at once, while the music stays muted.
    Modules::volumeAction = 1;
    Modules::ApplySoundSwitches();
    EXPECT_FLOAT_EQ(output.Level(), 0.25f);
    // Music back on, restarted as the settings dialog does.
    Modules::volumeBackground = 1;
    Modules::ApplySoundSwitches();
    // Unmuting the group is not enough: the source still has volume 0 from being started while the
    // music was off. Playing it again sets the volume to 1.
    Modules::PlayAudioClipLoop(&clip, &page->transform());
    EXPECT_FLOAT_EQ(output.Level(), 0.5f);
    // The output is a local variable, so the pointer to it must be cleared before the test
    // returns. The checks above are EXPECTs, which do not leave the test early, so this line is
    // reached even after a failure.
    engine::AudioSource::SetOutput(nullptr);
}

TEST_F(StateSavedDataTest, OutOfRangeSettingsAreRepairedWithAWarning) {
    struct Setting {
        const char* key;
        int* field;
        const char* saved;
        int loaded;
    };
    // Two kinds of repair are covered. Volumes, effects and sensitivity go to the nearest bound,
    // so 250 becomes 100 and -30 becomes 0. The last two settings fall to a fixed side instead: a
    // country value of 5 becomes 0, and a curved world of -1 becomes 1.
    const Setting cases[] = {
        {"SaveSetVolumeBG", &Modules::volumeBackground, "5", 1},
        {"SaveSetVolumeBG", &Modules::volumeBackground, "-2", 0},
        {"SaveSetVolumeAT", &Modules::volumeAction, "9", 1},
        {"SaveSetVolumeAT", &Modules::volumeAction, "-1", 0},
        {"SaveReducedEffect", &Modules::reducedEffect, "3", 2},
        {"SaveReducedEffect", &Modules::reducedEffect, "-4", 0},
        {"SaveSensitivity", &Modules::valueSensitivity, "250", 100},
        {"SaveSensitivity", &Modules::valueSensitivity, "-30", 0},
        {"SaveCountryEnemy", &Modules::countryEnemy, "5", 0},  // only 1 means the same country
        {"SaveCountryEnemy", &Modules::countryEnemy, "-1", 0},
        {"SaveCurvedWorld", &Modules::curvedWorld, "7", 1},  // only 0 means a flat world
        {"SaveCurvedWorld", &Modules::curvedWorld, "-1", 1},
    };
    for (const Setting& c : cases) {
        Relaunch();  // a clean, saved set of settings
        // SaveData writes the twin as well, so the bad value is accepted as saved data and reaches
        // the range check instead of being replaced by the default.
        SaveLoadData::SaveData(c.key, c.saved, true);
        engine::test::LogCapture log;
        Relaunch();
        EXPECT_EQ(*c.field, c.loaded) << c.key << " " << c.saved;
        EXPECT_EQ(log.Count(engine::LogLevel::warning), 1u) << c.key << " " << c.saved;
        // Written back repaired: the warning comes once.
        EXPECT_EQ(SaveLoadData::LoadData(c.key, true), std::to_string(c.loaded)) << c.key;
        engine::test::LogCapture again;
        Relaunch();
        EXPECT_EQ(again.Count(engine::LogLevel::warning), 0u) << c.key;
    }
    // In-range values and the bounds themselves are kept without a word.
    SaveLoadData::SaveData("SaveSensitivity", "100", true);
    SaveLoadData::SaveData("SaveReducedEffect", "2", true);
    engine::test::LogCapture log;
    Relaunch();
    EXPECT_EQ(Modules::valueSensitivity, 100);
    EXPECT_EQ(Modules::reducedEffect, 2);
    EXPECT_EQ(log.Count(engine::LogLevel::warning), 0u);
}

// ---- Language ----

TEST_F(StateSavedDataTest, SupportedDeviceLanguageIsChosenOnceAndSaved) {
    engine::test::ScopedEnv french("LC_ALL", "fr_FR.UTF-8");
    SaveLoadData::khoaBiMat = "abcde";
    SaveLoadData::SaveData("SaveSetVolumeBG", "0", true);  // an earlier choice of the player survives

    Modules::LoadDataSave();
    EXPECT_EQ(Modules::indexLanguage, 2);
    EXPECT_EQ(Modules::autoCheckLang, 0);
    EXPECT_EQ(Modules::fbName, AllLanguages::TextAt(AllLanguages::topNoName, 2));  // the no-name text follows the chosen language
    EXPECT_EQ(Modules::volumeBackground, 0);
    EXPECT_EQ(SaveLoadData::LoadData("SaveCheckLanguage", true), "0");
    EXPECT_EQ(SaveLoadData::LoadData("SaveSetLanguage", true), "FR");
    // SaveSettingValue writes all the settings at once, so a save made before the volume was
    // loaded would replace the player's 0. This check keeps that order.
    EXPECT_EQ(SaveLoadData::LoadData("SaveSetVolumeBG", true), "0");

    // Later the player picks Vietnamese; a device language change no longer matters.
    Modules::indexLanguage = 10;
    Modules::SaveSettingValue();
    // The saved autoCheckLang of 0 is what protects the choice: Russian is now the device
    // language, but the check is not made again.
    engine::test::ScopedEnv russian("LC_ALL", "ru_RU.UTF-8");
    Relaunch();
    EXPECT_EQ(Modules::indexLanguage, 10);
}

TEST_F(StateSavedDataTest, UnmatchedDeviceLanguageFallsBackToTheSavedChoice) {
    struct Case {
        const char* what;
        const char* locale;
        const char* saved;  // "SaveSetLanguage", or null
        int expected;
    };
    // The order is device language first, then the saved code, then English. For "es_ES" with "CN"
    // saved, Spanish is switched off, so the device gives no match and the saved code leads to 9.
    const Case cases[] = {
        {"English device, nothing saved", "en_GB.UTF-8", nullptr, 0},
        {"English device, Japanese saved", "en_US.UTF-8", "JP", 7},
        {"unknown language", "xx_XX", "KR", 8},
        {"language without a column, saved code without one", "it_IT", "ZZ", 0},
        {"device language switched off", "es_ES", "CN", 9},
        {"saved language switched off", "it_IT", "ES", 0},
    };
    for (const Case& c : cases) {
        test::ResetGameStatics();
        LanguageList::listSupport.fill(true);
        LanguageList::listSupport[4] = false;  // Spanish
        SaveLoadData::khoaBiMat = "abcde";
        // Clears what an earlier row left in the store, so a row with a null code starts with
        // nothing saved wherever it stands in the table.
        store->DeleteKey("SaveSetLanguage");
        if (c.saved) SaveLoadData::SaveData("SaveSetLanguage", c.saved, true);
        engine::test::ScopedEnv locale("LC_ALL", c.locale);
        Modules::LoadDataSave();
        EXPECT_EQ(Modules::indexLanguage, c.expected) << c.what;
        EXPECT_EQ(Modules::autoCheckLang, 1) << c.what;  // the device check repeats at every start
    }
}

TEST_F(StateSavedDataTest, AnUnknownSavedLanguageStartsInEnglishWithAWarningAndIsSavedBack) {
    engine::test::ScopedEnv english("LC_ALL", "en_US.UTF-8");
    // A code must match a column exactly: "en" has the wrong case, "E" is only part of a code, and
    // "11" and "-1" must not be taken for column numbers.
    for (const char* saved : {"ZZ", "11", "-1", "en", "E"}) {
        test::ResetGameStatics();
        SaveLoadData::khoaBiMat = "abcde";
        SaveLoadData::SaveData("SaveSetLanguage", saved, true);
        SaveLoadData::SaveData("SaveSensitivity", "85", true);  // the other settings survive the save
        // Starts from a language other than English, so the 0 expected below has to be written by
        // the loader.
        Modules::indexLanguage = 4;
        {
            engine::test::LogCapture log;
            Modules::LoadDataSave();
            EXPECT_EQ(Modules::indexLanguage, 0) << saved;
            // ASSERT rather than EXPECT, because the next check reads lines[0], which exists only
            // if something was logged.
            ASSERT_EQ(log.Count(engine::LogLevel::warning), 1u) << saved;
            EXPECT_THAT(log.lines[0].text, ::testing::HasSubstr(std::string("\"") + saved + "\"")) << saved;
        }
        EXPECT_EQ(SaveLoadData::LoadData("SaveSetLanguage", true), "EN") << saved;
        EXPECT_EQ(SaveLoadData::LoadData("SaveSensitivity", true), "85") << saved;

        engine::test::LogCapture again;
        Relaunch();
        EXPECT_EQ(Modules::indexLanguage, 0) << saved;
        EXPECT_EQ(again.Count(engine::LogLevel::warning), 0u) << saved;
    }
}

TEST_F(StateSavedDataTest, SettingsAreSavedAsEightValues) {
    Modules::indexLanguage = 6;
    Modules::volumeBackground = 0;
    Modules::volumeAction = 1;
    Modules::reducedEffect = 2;
    Modules::skyEffect = 1;
    Modules::valueSensitivity = 85;
    Modules::countryEnemy = 0;
    Modules::curvedWorld = 0;
    SaveLoadData::khoaBiMat = "abcde";
    Modules::SaveSettingValue();
    // The language is saved as its code, "SA" for index 6, while the other seven settings are
    // saved as numbers in text.
    const std::pair<const char*, const char*> saved[] = {
        {"SaveSetLanguage", "SA"}, {"SaveSetVolumeBG", "0"}, {"SaveSetVolumeAT", "1"}, {"SaveReducedEffect", "2"},
        {"SaveSkyEffect", "1"},    {"SaveSensitivity", "85"}, {"SaveCountryEnemy", "0"}, {"SaveCurvedWorld", "0"},
    };
    for (auto [key, value] : saved) EXPECT_EQ(SaveLoadData::LoadData(key, true), value) << key;

    Relaunch();
    EXPECT_EQ(Modules::indexLanguage, 6);
    EXPECT_EQ(Modules::reducedEffect, 2);
    EXPECT_EQ(Modules::valueSensitivity, 85);
    EXPECT_EQ(Modules::skyEffect, 0);  // never loaded
}

// ---- Date stamps ----

TEST_F(StateSavedDataTest, RewardClockStampsRoundTripAndDefaultToNow) {
    // Nothing is stored under this prefix yet, so every part of the result comes from the current
    // clock.
    EXPECT_EQ(Modules::LoadOldDateTime("GetSkis"), Today());
    Modules::SaveNewDateTime("GetSkis");
    EXPECT_EQ(store->GetInt("GetSkisYear", 0), 2024);
    EXPECT_EQ(store->GetInt("GetSkisMinute", 0), 30);
    // Each part of the new date differs from the saved one, so a part that wrongly came from the
    // clock would show in the comparison.
    SetToday({2025, 12, 31, 23, 59, 58});
    OpenStore();
    EXPECT_EQ(Modules::LoadOldDateTime("GetSkis"), (LocalDateTime{2024, 3, 2, 10, 30, 0}));
    store->DeleteKey("GetSkisHour");
    // Each part falls back by itself: with the hour missing, 23 comes from the current time while
    // the date and the 30 minutes are still the saved ones.
    EXPECT_EQ(Modules::LoadOldDateTime("GetSkis"), (LocalDateTime{2024, 3, 2, 23, 30, 0}));
}

TEST(StateCountryCodes, LanguagesMapToTheTablesCodes) {
    // These codes are the game's own and are compared as they stand. Several languages may share
    // one, as Catalan takes Spanish's "ES", and an unknown language gives the text "Null" rather
    // than an empty string.
    const std::pair<engine::SystemLanguage, const char*> cases[] = {
        {engine::SystemLanguage::french, "FR"},   {engine::SystemLanguage::czech, "HK"},
        {engine::SystemLanguage::english, "US"},  {engine::SystemLanguage::greek, "JR"},
        {engine::SystemLanguage::catalan, "ES"},  {engine::SystemLanguage::chineseTraditional, "CN"},
        {engine::SystemLanguage::vietnamese, "VN"}, {engine::SystemLanguage::unknown, "Null"},
    };
    for (auto [language, code] : cases) EXPECT_EQ(ToCountryCode(language), code);
}

}  // namespace
