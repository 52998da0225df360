#pragma once
// The end of a single-player run and the paid revival, on top of the main page.
//
//   HandleReborn    the save-me revival: 2^timeSaveMe keys spent (false, and nothing changed, when
//                   the player has fewer), the item models off the hero, Modules::RebornGame, the
//                   hero restarted, the revival's particles and sound, the track cleared around the
//                   hero, the chaser set back, the hero running
//   EndPath         what follows a refused or timed-out offer: the first-game bonus while it has
//                   not been granted, otherwise HandleGameOver
//   ShowBonusFirst  5000 coins, the reward hoverboard unlocked (once), bonusFirst = 1, all saved;
//                   its dialog is shown and its close button leads on to HandleGameOver
//   HandleGameOver  the interstitial, the track's resume point, showScorePlay, the run's coins
//                   saved; then a better score (strictly) is saved and the high-score page opens,
//                   or else the mystery-box page when boxes were found, or else the achievement page.
//                   Each page is shown in place of the main page and started by "CallStart" on its
//                   "MainCamera"; a page where nothing answers that leaves the main page to reset to
//                   the menu. The dialogs that lead here each do so once.
//
// The hero's fall out of the world reaches HandleGameOver through RunNews::runOver. Main thread only.
#include "engine/scene/fields.h"

namespace RunEnd {

/// Keys the next revival costs: 2 to the power Modules::timeSaveMe (held at the largest int).
int RevivalPrice();
bool HandleReborn();
void EndPath();
void ShowBonusFirst();
void HandleGameOver();
/// Shows page root `to` in place of `from` and starts its page ("CallStart" on its "MainCamera").
/// False, changing nothing, when nothing there answers CallStart.
bool OpenPage(const engine::ObjectRef& to, const engine::ObjectRef& from);

/// The track's resume point (Modules::UpdateIndexRunTerrain) at the ground under the hero.
void SaveResumePoint();

/// The first-game bonus's coins.
inline constexpr int kBonusFirstCoins = 5000;

}  // namespace RunEnd
