// The saved-data side of the store: the loader and one save operation per saved value.
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/platform/device.h"
#include "engine/platform/settings_store.h"
#include "game/state/country_codes.h"
#include "game/state/languages.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "platform/services/world_services.h"
#include "game/text/all_languages.h"

namespace {


// The checked read with the value's default in place of "".
std::string LoadOr(const std::string& key, const std::string& fallback) {
    std::string value = SaveLoadData::LoadData(key, true);
    return value.empty() ? fallback : value;
}

int LoadInt(const std::string& key, const std::string& fallback) {
    return Modules::IntParseFast(LoadOr(key, fallback));
}

// One setting of the settings dialog and the values the game gives a meaning to.
struct SettingRange {
    const char* key;
    const char* fallback;
    int low, high;
    // What an out-of-range value becomes: the bound next to it (none), or the value the game's own
    // readers already take it for (a switch tested against one value).
    std::optional<int> outside;
};

// Reads a setting; a value outside its range (a damaged or edited save) is replaced with a warning
// and `fixed` is set, so the caller writes the repaired settings back.
int LoadSetting(const SettingRange& range, bool& fixed) {
    const int value = LoadInt(range.key, range.fallback);
    if (value >= range.low && value <= range.high) return value;
    const int kept = range.outside ? *range.outside : std::clamp(value, range.low, range.high);
    engine::Log::Warning(std::string("saved ") + range.key + " " + std::to_string(value) + " is outside " +
                         std::to_string(range.low) + ".." + std::to_string(range.high) + "; " +
                         std::to_string(kept) + " is used");
    fixed = true;
    return kept;
}

void Save(const std::string& key, const std::string& value) { SaveLoadData::SaveData(key, value, true); }
void Save(const std::string& key, int value) { Save(key, std::to_string(value)); }

// Scaled floats are kept as the nearest integer to value × 1000, with a leading "-" when negative.
std::string ScaledFloatText(float value) { return std::to_string(engine::RoundToInt(value * 1000.0f)); }

float ParseScaledFloat(const std::string& text) {
    if (engine::StartsWith(text, "-"))
        return -(static_cast<float>(Modules::IntParseFast(engine::RemoveAll(text, '-'))) / 1000.0f);
    return static_cast<float>(Modules::IntParseFast(text)) / 1000.0f;
}

std::vector<std::string> LoadList(const std::string& key) { return engine::Split(LoadOr(key, "001"), ';'); }

// A ";"-list of at least three fields; anything shorter is not what the game writes and reads as the
// default instead.
std::vector<std::string> LoadTriple(const std::string& key, const std::string& fallback) {
    std::vector<std::string> parts = engine::Split(LoadOr(key, fallback), ';');
    if (parts.size() < 3) parts = engine::Split(fallback, ';');
    return parts;
}

std::string LoadOnlineName(const std::string& key, const std::string& prefix) {
    std::string name = engine::RemoveAll(SaveLoadData::LoadData(key, true), ' ');
    if (name.empty()) name = prefix + std::to_string(engine::Random::Global().Range(0, 1000));
    return name;
}

std::string NoNameText(int languageIndex) { return AllLanguages::TextAt(AllLanguages::topNoName, languageIndex); }

std::string DateText(const LocalDateTime& t) {
    return std::to_string(t.day) + ";" + std::to_string(t.month) + ";" + std::to_string(t.year);
}

}  // namespace

LocalDateTime Modules::LocalNow() { return platform::ServicesOf(nullptr).Clock().LocalNow(); }

void Modules::LoadDataSave() {
    // 1. Every checked value is tied to this device.
    SaveLoadData::khoaBiMat = engine::DeviceUniqueIdentifier().substr(0, 5);

    // 2. Totals. The score's default is the current best, written the way the saver writes it.
    totalScore = static_cast<float>(LoadInt("SaveScore", std::to_string(engine::RoundToInt(totalScore))));
    totalCoin = LoadInt("SaveCoin", "0");
    totalKey = LoadInt("SaveKey", "0");
    totalSkis = LoadInt("SaveSkis", "5");
    totalHeadStart = LoadInt("SaveHeadStart", "3");
    totalScoreBooster = LoadInt("SaveScoreBooster", "0");

    // 3. Chosen hero and hoverboard.
    codeHeroUse = LoadOr("SaveBodyHero", "001");
    codeSkisUse = LoadOr("SaveSkisHero", "001");

    // 4. Upgrade levels.
    levelUpgradeRocket = LoadInt("SaveLevelRocket", "0");
    levelUpgradePower = LoadInt("SaveLevelPower", "0");
    levelUpgradeMagnet = LoadInt("SaveLevelMagnet", "0");
    levelUpgradeXPoint = LoadInt("SaveLevelXPoint", "0");
    levelUpgradeCable = LoadInt("SaveLevelCable", "0");
    levelUpgradeSkis = LoadInt("SaveLevelSkis", "0");

    // 5. Unlocked heroes and hoverboards.
    listHeroUnlock = LoadList("SaveHeroUnlock");
    listSkisUnlock = LoadList("SaveSkisUnlock");

    // 6.
    bonusFacebook = LoadOr("SaveBonusFacebook", "No");

    // 7. Language: from the device language while it has never been matched, else the saved choice.
    // The settings are saved once the saved ones are loaded (after step 9), so that choosing the
    // language from the device does not overwrite them with their initial values; a setting repaired
    // in step 9 is written back the same way.
    bool saveSettings = false;
    autoCheckLang = LoadInt("SaveCheckLanguage", "1");
    if (autoCheckLang == 1) {
        int index = LanguageList::IndexOfCode(ToCountryCode(engine::DeviceSystemLanguage()));
        if (LanguageList::IsSupported(index)) {
            indexLanguage = index;
            autoCheckLang = 0;
            SaveCheckLanguage();
            saveSettings = true;
        }
    }
    if (!saveSettings) {
        const std::string saved = LoadOr("SaveSetLanguage", "EN");
        int index = LanguageList::IndexOfCode(saved);
        if (index < 0) {
            // A damaged or foreign value: play in English and write English back, so the warning
            // comes once.
            engine::Log::Warning("saved language \"" + saved + "\" is none of the game's; English is used");
            index = 0;
            saveSettings = true;
        }
        if (LanguageList::IsSupported(index)) indexLanguage = index;
    }
    if (indexLanguage < 0 || indexLanguage >= LanguageList::count) indexLanguage = 0;

    // 8.
    if (fbName == "Null") fbName = NoNameText(indexLanguage);

    // 9. Settings.
    volumeBackground = LoadSetting({"SaveSetVolumeBG", "1", 0, 1, {}}, saveSettings);
    volumeAction = LoadSetting({"SaveSetVolumeAT", "1", 0, 1, {}}, saveSettings);
    reducedEffect = LoadSetting({"SaveReducedEffect", "0", 0, 2, {}}, saveSettings);
    valueSensitivity = LoadSetting({"SaveSensitivity", "60", 0, 100, {}}, saveSettings);
    // Only 1 means rivals from the same country, and only 0 a flat world.
    countryEnemy = LoadSetting({"SaveCountryEnemy", "1", 0, 1, 0}, saveSettings);
    curvedWorld = LoadSetting({"SaveCurvedWorld", "1", 0, 1, 1}, saveSettings);
    ApplySoundSwitches();
    clickRate = LoadInt("SaveRateGame", "0");
    coinMaxInvite = LoadInt("SaveCheckInviteFB", "5000");
    if (saveSettings) SaveSettingValue();

    // 10. A new data version drops the saved track position (the ground height stays).
    engine::SettingsStore& store = SaveLoadData::Store();
    if (store.GetInt("SaveVersionCode", 0) != versionCode) {
        store.SetInt("SaveVersionCode", versionCode);
        SaveLoadData::DeleteVar("SaveIndexTypeTerrain");
        SaveLoadData::DeleteVar("SaveIndexRunTerrain");
        SaveLoadData::DeleteVar("SavePointRunTerrain");
        SaveLoadData::DeleteVar("SaveCodeRunTerrain");
    }

    // 11. Track resume point.
    indexTypeTerrain = LoadInt("SaveIndexTypeTerrain", "0");
    indexRunTerrain = LoadInt("SaveIndexRunTerrain", "0");
    pointRunTerrain = ParseScaledFloat(LoadOr("SavePointRunTerrain", "0"));
    pointHeroTerrain = ParseScaledFloat(LoadOr("SavePointHeroTerrain", "0"));
    listCodeTerrain = SaveLoadData::LoadData("SaveCodeRunTerrain", true);

    // 12.
    gameGuide = LoadOr("SaveGameGuide", "YES");

    // 13. New day: new mission and challenge, and the invitation allowance is renewed.
    std::vector<std::string> oldDay = LoadTriple("SaveOldDay", "1;1;2000");
    const LocalDateTime today = LocalNow();
    if (today.year != IntParseFast(oldDay[2]) || today.day != IntParseFast(oldDay[0]) ||
        today.month != IntParseFast(oldDay[1])) {
        newMissions = true;
        newChallenge = true;
        Save("SaveOldDay", DateText(today));
        coinMaxInvite = 5000;
        SaveCheckInviteFB();
    } else {
        newMissions = false;
        newChallenge = false;
    }

    // 14. Mission and challenge contents.
    dataMissionsUse = SaveLoadData::LoadData("SaveDataMissions", true);
    dataChallengeUse = SaveLoadData::LoadData("SaveDataChallenge", true);
    dataMissionsOld = SaveLoadData::LoadData("SaveDataMissionsOld", true);
    dataChallengeOld = SaveLoadData::LoadData("SaveDataChallengeOld", true);

    // 15. Two-player names; a made-up one is saved only once the player edits it.
    namePlayOnline = LoadOnlineName("NetworkNamePlay", "Play");
    nameRoomOnline = LoadOnlineName("NetworkNameRoom", "Room");

    // 16.
    std::vector<std::string> bonus = LoadTriple("SaveBonusWinFirst", "0;0;0");
    bonusFirst = IntParseFast(bonus[0]);
    bonusWin = IntParseFast(bonus[1]);
    totalWin = IntParseFast(bonus[2]);
}

void Modules::SaveScore() { Save("SaveScore", engine::RoundToInt(totalScore)); }
void Modules::SaveCoin() { Save("SaveCoin", totalCoin); }
void Modules::SaveKey() { Save("SaveKey", totalKey); }
void Modules::SaveSkis() { Save("SaveSkis", totalSkis); }
void Modules::SaveHeadStart() { Save("SaveHeadStart", totalHeadStart); }
void Modules::SaveScoreBooster() { Save("SaveScoreBooster", totalScoreBooster); }
void Modules::SaveBodyHero() { Save("SaveBodyHero", codeHeroUse); }
void Modules::SaveSkisHero() { Save("SaveSkisHero", codeSkisUse); }
void Modules::SaveLevelRocket() { Save("SaveLevelRocket", levelUpgradeRocket); }
void Modules::SaveLevelPower() { Save("SaveLevelPower", levelUpgradePower); }
void Modules::SaveLevelMagnet() { Save("SaveLevelMagnet", levelUpgradeMagnet); }
void Modules::SaveLevelXPoint() { Save("SaveLevelXPoint", levelUpgradeXPoint); }
void Modules::SaveLevelCable() { Save("SaveLevelCable", levelUpgradeCable); }
void Modules::SaveLevelSkis() { Save("SaveLevelSkis", levelUpgradeSkis); }
void Modules::SaveListHeroUnlock() { Save("SaveHeroUnlock", engine::Join(listHeroUnlock, ";")); }
void Modules::SaveListSkisUnlock() { Save("SaveSkisUnlock", engine::Join(listSkisUnlock, ";")); }
void Modules::SaveGameGuide() { Save("SaveGameGuide", gameGuide); }
void Modules::SaveDataMissions() { Save("SaveDataMissions", dataMissionsUse); }
void Modules::SaveDataChallenge() { Save("SaveDataChallenge", dataChallengeUse); }
void Modules::SaveDataMissionsOld() { Save("SaveDataMissionsOld", dataMissionsOld); }
void Modules::SaveDataChallengeOld() { Save("SaveDataChallengeOld", dataChallengeOld); }
void Modules::SaveRateGame() { Save("SaveRateGame", clickRate); }
void Modules::SaveCheckLanguage() { Save("SaveCheckLanguage", autoCheckLang); }
void Modules::SaveCheckInviteFB() { Save("SaveCheckInviteFB", coinMaxInvite); }
void Modules::SaveIndexTypeTerrain() { Save("SaveIndexTypeTerrain", indexTypeTerrain); }
void Modules::SaveIndexRunTerrain() { Save("SaveIndexRunTerrain", indexRunTerrain); }
void Modules::SavePointRunTerrain() { Save("SavePointRunTerrain", ScaledFloatText(pointRunTerrain)); }
void Modules::SavePointHeroTerrain() { Save("SavePointHeroTerrain", ScaledFloatText(pointHeroTerrain)); }
void Modules::SaveCodeRunTerrain() { Save("SaveCodeRunTerrain", listCodeTerrain); }
void Modules::SaveNetworkNamePlay() { Save("NetworkNamePlay", namePlayOnline); }
void Modules::SaveNetworkNameRoom() { Save("NetworkNameRoom", nameRoomOnline); }
void Modules::SaveBonusFacebook() { Save("SaveBonusFacebook", bonusFacebook); }

void Modules::SaveBonusWinFirst() {
    Save("SaveBonusWinFirst",
         std::to_string(bonusFirst) + ";" + std::to_string(bonusWin) + ";" + std::to_string(totalWin));
}

void Modules::SaveSettingValue() {
    const int language = indexLanguage >= 0 && indexLanguage < LanguageList::count ? indexLanguage : 0;
    engine::SettingsStore::SaveGroup saveOnce(SaveLoadData::Store(), engine::SettingsStore::SaveGroup::Wait::no);
    Save("SaveSetLanguage", std::string(LanguageList::listLangShort[static_cast<size_t>(language)]));
    Save("SaveSetVolumeBG", volumeBackground);
    Save("SaveSetVolumeAT", volumeAction);
    Save("SaveReducedEffect", reducedEffect);
    Save("SaveSkyEffect", skyEffect);
    Save("SaveSensitivity", valueSensitivity);
    Save("SaveCountryEnemy", countryEnemy);
    Save("SaveCurvedWorld", curvedWorld);
}

void Modules::SaveNewDateTime(const std::string& firstSave) {
    const LocalDateTime now = LocalNow();
    engine::SettingsStore& store = SaveLoadData::Store();
    store.SetInt(firstSave + "Year", now.year);
    store.SetInt(firstSave + "Month", now.month);
    store.SetInt(firstSave + "Day", now.day);
    store.SetInt(firstSave + "Hour", now.hour);
    store.SetInt(firstSave + "Minute", now.minute);
    store.SetInt(firstSave + "Second", now.second);
    store.Save();
}

LocalDateTime Modules::LoadOldDateTime(const std::string& firstSave) {
    const LocalDateTime now = LocalNow();
    const engine::SettingsStore& store = SaveLoadData::Store();
    return {store.GetInt(firstSave + "Year", now.year),     store.GetInt(firstSave + "Month", now.month),
            store.GetInt(firstSave + "Day", now.day),       store.GetInt(firstSave + "Hour", now.hour),
            store.GetInt(firstSave + "Minute", now.minute), store.GetInt(firstSave + "Second", now.second)};
}
