#pragma once
// The one reset of the game's process-wide state between tests: the store's fields and every
// receiver of the game's news.
#include "engine/audio/source/audio_source.h"
#include "engine/platform/settings_store.h"
#include "game/hero/run_news.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "game/track/terrain_controller.h"

namespace test {

inline void ResetGameStatics() {
    Modules::ResetStaticsForTests();
    engine::AudioSource::SetGroupMuted(engine::AudioGroup::music, false);
    engine::AudioSource::SetGroupMuted(engine::AudioGroup::sounds, false);
    RunNews::ClearAll();
    TrackNews::bonusRoadBanner.Clear();
}

/// The reset, then the game saves into `store` rather than the global store, until
/// ReleaseGameStatics(). `store` must outlive that.
inline void ResetGameStatics(engine::SettingsStore& store) {
    ResetGameStatics();
    SaveLoadData::UseStore(&store);
}

/// The end of a test that began with ResetGameStatics(store): the game lets go of the store, then
/// the reset.
inline void ReleaseGameStatics() {
    SaveLoadData::UseStore(nullptr);
    ResetGameStatics();
}

}  // namespace test
