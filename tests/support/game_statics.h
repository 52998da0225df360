#pragma once
// The one reset of the game's process-wide state between tests: the store's fields and every
// receiver of the game's news.
#include "game/hero/run_news.h"
#include "game/state/modules.h"
#include "game/track/terrain_controller.h"

namespace test {

inline void ResetGameStatics() {
    Modules::ResetStaticsForTests();
    RunNews::ClearAll();
    TrackNews::bonusRoadBanner.Clear();
}

}  // namespace test
