#pragma once
// Today's mission and challenge, chosen from a content file by the UTC day.
//
// The file (content/server/missions.json) names the game's lists and the entries:
//   {"missionKinds": 4, "letters": "ABC...",
//    "missions":   [{"id": 1, "kind": 0, "amount": 10, "rewardKind": 0, "rewardAmount": 500}, ...],
//    "challenges": [{"id": 1, "word": "RUN", "rewardKind": 1, "min": 2, "max": 5}, ...]}
// A mission is served as "id;YYYYMMDD;kind;amount;rewardKind;rewardAmount" and a challenge as
// "id;YYYYMMDD;WORD;rewardKind;min,max" (max excluded). Every entry is checked at load, so every
// string served lies within the game's saved-data alphabet and its lists.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace scores {

/// The 67 characters a saved content string may hold: digits, Latin letters and ";-.,/".
bool InSavedAlphabet(char c);

inline constexpr int kRewardKinds = 5;  // coins, keys, hoverboards, head starts, score boosters
inline constexpr int kMaxMissionAmount = 1000;
inline constexpr int kMaxRewardAmount = 100000;
inline constexpr std::size_t kMaxWordLength = 16;

struct MissionEntry {
    int id = 0, kind = 0, amount = 0, rewardKind = 0, rewardAmount = 0;
};
struct ChallengeEntry {
    int id = 0;
    std::string word;
    int rewardKind = 0, min = 0, max = 0;
};

class DailyContent {
public:
    /// Reads and checks the JSON text. Returns "" or the first fault, naming the entry.
    std::string Load(std::string_view json);
    /// Reads and checks the file at `path`.
    std::string LoadFile(const std::string& path);

    /// The content strings for the UTC day `daysSinceEpoch`, or "null" when there are no entries.
    std::string Mission(std::int64_t daysSinceEpoch) const;
    std::string Challenge(std::int64_t daysSinceEpoch) const;

    /// The UTC day of now, as days since 1970-01-01.
    static std::int64_t Today();

private:
    std::vector<MissionEntry> missions_;
    std::vector<ChallengeEntry> challenges_;
};

}  // namespace scores
