#pragma once
// Set-ups for runs of the game executable: a data folder whose saved values are already there (a
// player past the first-run guide, say), and a copy of the content whose first ordinary scene carries
// one test piece early on (tests/game/hero/content/item_run_pieces.json), so that a run meets its item
// within seconds.
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/data_folder.h"
#include "engine/platform/device.h"
#include "engine/platform/settings_store.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "tests/support/files.h"
#include "tests/support/json_file.h"

namespace test {

/// The device identifier the set-ups write; saved values are enciphered with its first five letters.
inline const std::string kSetupDevice = "runsetupdevice0000000000000000000";

/// Writes `values` (enciphered, as the game saves them) into the data folder `data`.
inline void SaveInDataFolder(const std::filesystem::path& data, const std::map<std::string, std::string>& values) {
    std::filesystem::create_directories(data);
    WriteText(data / "device-id", kSetupDevice);
    engine::SettingsStore store;
    store.Open(data / "settings.store");
    SaveLoadData::UseStore(&store);
    const std::string key = SaveLoadData::khoaBiMat;
    SaveLoadData::khoaBiMat = kSetupDevice.substr(0, 5);
    for (const auto& [name, value] : values) SaveLoadData::SaveData(name, value, true);
    SaveLoadData::khoaBiMat = key;
    SaveLoadData::UseStore(nullptr);
}

/// Opens the store of the data folder `data` as a launch does (the checked values carry the
/// device's identifier, which lives in the data folder) and loads Modules' saved values; then
/// `change(store)` changes (and saves) or reads them, the store is written, and Modules is reset.
template <class Change>
void WithSavedProgress(const std::filesystem::path& data, Change change) {
    std::filesystem::create_directories(data);
    engine::SetUserDataFolder(data);
    engine::ResetDeviceIdentifierCacheForTests();
    engine::SettingsStore store;
    store.Open(data / "settings.store");
    SaveLoadData::UseStore(&store);
    Modules::ResetStaticsForTests();
    Modules::LoadDataSave();
    change(store);
    store.Save();
    SaveLoadData::UseStore(nullptr);
    Modules::ResetStaticsForTests();
}

/// Copies the repository's content into `dir`/content with `piece` second in the first ordinary
/// scene's long row of plain pieces; returns the " --content DIR" option for it.
inline std::string ContentWithPieceEarly(const std::filesystem::path& dir, const std::string& piece) {
    namespace fs = std::filesystem;
    const fs::path source = TRAMBOLT_SOURCE_DIR;
    const fs::path content = dir / "content";
    fs::copy(source / "content", content, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy_file(source / "tests/game/hero/content/item_run_pieces.json", content / "templates" / "item_run_pieces.json",
                  fs::copy_options::overwrite_existing);
    const fs::path loadingFile = content / "scenes" / "Loading.json";
    nlohmann::json loading = ReadJson(loadingFile);
    for (nlohmann::json& o : loading["objects"]) {
        if (o["name"] != "PoolTerrains") continue;
        nlohmann::json& pool = o["components"][0];
        const nlohmann::json bonusScene = pool["listSceneTerrain"].back();
        std::vector<std::string> first(24, "RunPlain");
        first[1] = piece;
        const std::vector<std::string> plain(4, "RunPlain");
        pool["listTypeTerrain"].push_back("@RunPlain");
        pool["listTypeTerrain"].push_back("@" + piece);
        pool["listSceneTerrain"] = {{{"listTerrain", first}}, {{"listTerrain", plain}}, {{"listTerrain", plain}},
                                    bonusScene};
    }
    WriteText(loadingFile, loading.dump(1));
    return " --content " + content.string();
}

}  // namespace test
