#pragma once
// A fixture for the game-state tests: fresh store statics, a settings store and a device identifier
// in a temporary folder, English as the system language, a fixed "today", a seeded generator and
// the text table.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/world.h"
#include "platform/services/fake_services.h"
#include "platform/services/world_services.h"
#include "tests/support/files.h"
#include "tests/support/game_statics.h"
#include "tests/support/text_table.h"
#include "engine/core/random.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/device.h"
#include "engine/platform/settings_store.h"
#include "game/state/languages.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "tests/engine/platform/test_support.h"

class StateTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::LoadTextTable();
        test::ResetGameStatics();
        SaveLoadData::ResetStaticsForTests();
        LanguageList::listSupport.fill(true);
        engine::SetUserDataFolder(folder_.Path());
        SetDeviceId("abcde0123456789");
        OpenStore();
        world.AddSystem(std::make_unique<platform::WorldServices>(WorldServiceBundle()));
        SetToday({2024, 3, 2, 10, 30, 0});
        engine::Random::Global().Seed(7);
    }
    void TearDown() override {
        SaveLoadData::UseStore(nullptr);
        engine::SetUserDataFolder({});
        engine::ResetDeviceIdentifierCacheForTests();
        test::ResetGameStatics();
        SaveLoadData::ResetStaticsForTests();
    }

    /// The services the world is handed: the fakes, unless a fixture brings real ones.
    virtual platform::Services& WorldServiceBundle() { return fakes.services; }

    /// Puts this identifier in the device-id file, as another installation would have it.
    void SetDeviceId(const std::string& id) {
        test::WriteText(folder_ / "device-id", id + "\n");
        engine::ResetDeviceIdentifierCacheForTests();
    }
    /// Opens the store file again, as the next launch does.
    void OpenStore() {
        store = std::make_unique<engine::SettingsStore>();
        store->Open(folder_ / "settings.store");
        SaveLoadData::UseStore(store.get());
    }
    /// A new launch: the store's fields back to their initial values, the file reread, then loaded.
    void Relaunch() {
        test::ResetGameStatics();
        OpenStore();
        Modules::LoadDataSave();
    }

    engine::test::TempFolder folder_;
    engine::test::ScopedEnv language_{"LC_ALL", "C"};
    std::unique_ptr<engine::SettingsStore> store;
    /// The fake clock's "now".
    void SetToday(const LocalDateTime& day) { fakes.clock.Set(day); }
    LocalDateTime Today() const { return fakes.clock.LocalNow(); }

    platform::FakeServices fakes = platform::MakeFakeServices();
    engine::World world;  // the world being run: the store reads the fake clock through it
};
