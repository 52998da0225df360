#include "game/state/effect_level.h"

#include "game/state/modules.h"

namespace EffectLevel {

namespace {
// Out-of-range values read as the nearest level, the way the saved-data loader repairs them.
bool Low() { return Modules::reducedEffect >= 2; }
bool Medium() { return Modules::reducedEffect == 1; }
}  // namespace

bool ShowsParticle(size_t index) {
    if (Low()) return false;
    return !Medium() || index % 2 == 0;
}

bool ShowsShadows() { return !Low(); }

}  // namespace EffectLevel
