#include "game/boot/load_data_game.h"

#include <algorithm>

#include "engine/platform/settings_store.h"
#include "engine/scene/world.h"
#include "game/state/modules.h"

void LoadDataGame::OnCreate() {
    // The screen's sleep timeout is the system's own on a desktop; nothing to change here.
    world().clock().timeScale = 1;
    auto& store = engine::SettingsStore::Global();
    // A first launch writes its dates, its counter and every default in one save, which start-up
    // does not wait for.
    engine::SettingsStore::SaveGroup saveOnce(store, engine::SettingsStore::SaveGroup::Wait::no);
    Modules::totalUseGame = store.GetInt("SaveTotalUseGame", 0);
    if (Modules::totalUseGame == 0) {
        Modules::SaveNewDateTime("GetSkis");
        Modules::SaveNewDateTime("GetKey");
    }
    // A stored counter beyond the cap (a hand-edited store) comes back to the cap as well; it is
    // brought into range before the step, so even the largest stored value cannot overflow.
    Modules::totalUseGame = std::clamp(Modules::totalUseGame, 0, kMaxUseGame - 1) + 1;
    store.SetInt("SaveTotalUseGame", Modules::totalUseGame);
    store.Save();
    Modules::LoadDataSave();
    Modules::listResources = listResources;
}
