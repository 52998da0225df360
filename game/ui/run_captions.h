#pragma once
// The in-run captions over the track, coloured by their labels' Gradient.
//
//   ShowMessageBonusRoad(type)   panelTextEffectBonus, two lines: 0 a win (green), 1 a loss (red),
//                                any other type the bonus road (orange). A bonus-road caption asked
//                                for while a win or loss caption is shown is dropped.
//   ShowMessageWinLose(type, title, bonus)   panelTextEffectWinLose: the result line (1 loss, red;
//                                0 win, green; other types keep what it shows), and with a title and
//                                a bonus of 1 or more the title and "+bonus coins" lines, the bonus
//                                paid into totalCoin and saved; otherwise those lines are hidden.
//
// Main thread only.
#include <string>

namespace RunCaptions {

void ShowMessageBonusRoad(int typeMessage);
void ShowMessageWinLose(int typeMessage, const std::string& textTitle, int valueBonus);

}  // namespace RunCaptions
