#pragma once
// Today's mission and challenge as the server sends them, checked before they are offered.
//
// A mission is six ";"-fields: two the game does not read, then the mission kind (an index of
// `listMissions`), the number of items, the reward kind and the reward amount. A challenge is five:
// two unread, the word (each character a letter of `listChallenge`), the reward kind and the reward
// range "min,max" (max excluded). Content is refused unless every character lies in the saved-data
// alphabet (it is saved enciphered, and a character outside it would never read back), the numbers
// are plain digits within their bounds and the kinds and letters exist in the game's lists.
#include <string>
#include <string_view>

namespace DailyContent {

inline constexpr int kRewardKinds = 5;        ///< 0 coins, 1 keys, 2 hoverboards, 3 head starts, 4 score boosters
inline constexpr int kMaxItems = 999;         ///< items a mission may ask for
inline constexpr int kMaxReward = 100000;     ///< the largest reward amount
inline constexpr size_t kMaxWordLength = 12;  ///< letters a challenge word may have

/// Why `body` cannot be today's mission; "" when it can.
std::string MissionProblem(std::string_view body);
/// Why `body` cannot be today's challenge; "" when it can.
std::string ChallengeProblem(std::string_view body);

}  // namespace DailyContent
