#pragma once
// What the player's level of effects (Modules::reducedEffect: 0 high, 1 medium, 2 low) leaves on
// screen. High draws everything. Medium draws every other particle of an effect (bursts and the
// flight's speed lines alike) and keeps the hero's shadow. Low draws no particles, no speed lines and
// no shadow (and, elsewhere, stops the sky and hides two-sided props). Effects keep their timing at
// every level, so pools and game logic see the same playing state.
#include <cstddef>

namespace EffectLevel {

/// Whether particle number `index` (in child order) of an effect is drawn at the current level.
bool ShowsParticle(size_t index);
/// Whether blob shadows are drawn at the current level.
bool ShowsShadows();

}  // namespace EffectLevel
