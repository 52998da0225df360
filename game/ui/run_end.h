#pragma once
// The end of a run, until the end-of-run page takes it over.
//
// HandleGameOver: the run's coins added to totalCoin and saved, a better score saved as the best, the
// track's resume point saved, and the main page reset to the menu after `RunEnd::kPauseToMenu` seconds
// of game time when the run is still over then. The main page calls it when the hero's runOver news
// arrives.
//
// Revive: stands in for the paid revival of the save-me dialog (HandleReborn): the item models off the
// hero, RebornGame, and the hero running again from the middle lane.
//
// Main thread only.
class HeroController;

namespace RunEnd {
inline constexpr float kPauseToMenu = 1.5f;
void HandleGameOver();
void Revive(HeroController& hero);
}  // namespace RunEnd
