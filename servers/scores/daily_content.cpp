/*
 * Loads the lists of daily missions and challenges from JSON and gives the entry of a day as
 * separated text. Load() checks everything before it replaces the lists, so Mission() and
 * Challenge() can format entries without checking them again. The day number both picks the entry,
 * cycling through the list, and supplies the date in the text.
 */
#include "servers/scores/daily_content.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <sstream>

#include "servers/scores/protocol/score_protocol.h"

namespace scores {
namespace {

using nlohmann::json;

// Reads an integer member within [low, high]; sets `error` (naming `where`) otherwise.
int ReadInt(const json& object, const char* member, int low, int high, const std::string& where, std::string* error) {
    // The first error sticks: later calls do nothing, so a caller can read several members in a
    // row and check once. The 0 returned on failure is only a filler.
    if (!error->empty()) return 0;
    const auto it = object.find(member);
    // A number written with a fraction, even 3.0, is not an integer here.
    if (it == object.end() || !it->is_number_integer()) {
        *error = where + ": \"" + member + "\" must be an integer";
        return 0;
    }
    // Read at 64 bits so that a value too large for int meets the range check before it is
    // narrowed.
    const std::int64_t value = it->get<std::int64_t>();
    if (value < low || value > high) {
        *error = where + ": \"" + member + "\" must be within " + std::to_string(low) + ".." + std::to_string(high);
        return 0;
    }
    return static_cast<int>(value);
}

// "YYYYMMDD" of a UTC day.
std::string DateText(std::int64_t daysSinceEpoch) {
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{daysSinceEpoch}}};
    // Day 0 is 1970-01-01: 19700000 + 100 + 1 = 19700101. The multipliers keep month and day two
    // digits wide.
    const int stamp = static_cast<int>(date.year()) * 10000 + static_cast<int>(static_cast<unsigned>(date.month())) * 100 +
                      static_cast<int>(static_cast<unsigned>(date.day()));
    return std::to_string(stamp);
}

// `count` must not be 0; both callers return early on an empty list. The remainder of a negative
// day is negative in C++, hence the added n: for day -1 and 3 entries, -1 + 3 = 2, the last entry.
std::size_t DayIndex(std::int64_t daysSinceEpoch, std::size_t count) {
    const auto n = static_cast<std::int64_t>(count);
    return static_cast<std::size_t>(((daysSinceEpoch % n) + n) % n);
}

}  // namespace

// Spelled out as ASCII ranges, so the answer does not vary with the locale as std::isalnum would.
bool InSavedAlphabet(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ';' || c == '-' ||
           c == '.' || c == ',' || c == '/';
}

// Returns "" on success, otherwise the first problem found. On failure the content loaded earlier
// stays in force.
std::string DailyContent::Load(std::string_view text) {
    // With exceptions turned off, malformed text comes back as a discarded value.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return "not a JSON object";
    std::string error;
    const int missionKinds = ReadInt(root, "missionKinds", 1, 1000, "missions file", &error);
    if (!error.empty()) return error;
    const auto letters = root.find("letters");
    if (letters == root.end() || !letters->is_string() || letters->get<std::string>().empty()) {
        return "missions file: \"letters\" must be a non-empty text";
    }
    const std::string letterSet = letters->get<std::string>();
    for (const char c : letterSet) {
        // Letters are single characters of the alphabet other than the separators of the string.
        if (!InSavedAlphabet(c) || c == ';' || c == ',') return "missions file: letter '" + std::string(1, c) + "' is not allowed";
    }

    std::vector<MissionEntry> missions;
    // A missing list counts as empty and is no error; a member of another type is refused.
    const json& missionList = root.value("missions", json::array());
    if (!missionList.is_array()) return "missions file: \"missions\" must be an array";
    for (std::size_t i = 0; i < missionList.size(); ++i) {
        const json& entry = missionList[i];
        const std::string where = "mission " + std::to_string(i);
        if (!entry.is_object()) return where + ": not an object";
        MissionEntry mission;
        mission.id = ReadInt(entry, "id", 0, 999999, where, &error);
        // The bound comes from the file itself: with "missionKinds" 4, kinds 0 to 3 pass.
        mission.kind = ReadInt(entry, "kind", 0, missionKinds - 1, where, &error);
        mission.amount = ReadInt(entry, "amount", 1, kMaxMissionAmount, where, &error);
        mission.rewardKind = ReadInt(entry, "rewardKind", 0, kRewardKinds - 1, where, &error);
        mission.rewardAmount = ReadInt(entry, "rewardAmount", 1, kMaxRewardAmount, where, &error);
        // One check covers the five reads above, before the entry can enter the list.
        if (!error.empty()) return error;
        missions.push_back(mission);
    }

    std::vector<ChallengeEntry> challenges;
    const json& challengeList = root.value("challenges", json::array());
    if (!challengeList.is_array()) return "missions file: \"challenges\" must be an array";
    for (std::size_t i = 0; i < challengeList.size(); ++i) {
        const json& entry = challengeList[i];
        const std::string where = "challenge " + std::to_string(i);
        if (!entry.is_object()) return where + ": not an object";
        ChallengeEntry challenge;
        challenge.id = ReadInt(entry, "id", 0, 999999, where, &error);
        challenge.rewardKind = ReadInt(entry, "rewardKind", 0, kRewardKinds - 1, where, &error);
        challenge.min = ReadInt(entry, "min", 1, kMaxRewardAmount - 1, where, &error);
        challenge.max = ReadInt(entry, "max", 2, kMaxRewardAmount, where, &error);
        if (!error.empty()) return error;
        // Since max is excluded, min 5 and max 8 stand for 5, 6 or 7; equal bounds would leave no
        // amount at all.
        if (challenge.min >= challenge.max) return where + ": \"min\" must be below \"max\" (max is excluded)";
        const auto word = entry.find("word");
        if (word == entry.end() || !word->is_string()) return where + ": \"word\" must be a text";
        challenge.word = word->get<std::string>();
        if (challenge.word.empty() || challenge.word.size() > kMaxWordLength) {
            return where + ": \"word\" must have 1.." + std::to_string(kMaxWordLength) + " letters";
        }
        for (const char c : challenge.word) {
            // This also keeps ';' and ',' out of words, because "letters" cannot contain them, so
            // a word never breaks the fields of Challenge().
            if (letterSet.find(c) == std::string::npos) return where + ": letter '" + std::string(1, c) + "' is not in \"letters\"";
        }
        challenges.push_back(std::move(challenge));
    }
    // Reached only when both lists passed, so they are replaced together.
    missions_ = std::move(missions);
    challenges_ = std::move(challenges);
    return "";
}

std::string DailyContent::LoadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return "cannot read " + path;
    std::ostringstream text;
    text << file.rdbuf();
    std::string error = Load(text.str());
    // Puts the path before the message, since Load() knows only the text.
    return error.empty() ? "" : path + ": " + error;
}

std::string DailyContent::Mission(std::int64_t daysSinceEpoch) const {
    if (missions_.empty()) return std::string(protocol::kNoContent);
    const MissionEntry& m = missions_[DayIndex(daysSinceEpoch, missions_.size())];
    // Six fields: id 7 on day 0 with kind 2, amount 3, reward kind 0 and reward amount 5 gives
    // "7;19700101;2;3;0;5".
    return std::to_string(m.id) + ";" + DateText(daysSinceEpoch) + ";" + std::to_string(m.kind) + ";" +
           std::to_string(m.amount) + ";" + std::to_string(m.rewardKind) + ";" + std::to_string(m.rewardAmount);
}

std::string DailyContent::Challenge(std::int64_t daysSinceEpoch) const {
    if (challenges_.empty()) return std::string(protocol::kNoContent);
    const ChallengeEntry& c = challenges_[DayIndex(daysSinceEpoch, challenges_.size())];
    // Five fields split by ';', the last holding both reward bounds split by ','.
    return std::to_string(c.id) + ";" + DateText(daysSinceEpoch) + ";" + c.word + ";" + std::to_string(c.rewardKind) +
           ";" + std::to_string(c.min) + "," + std::to_string(c.max);
}

std::int64_t DailyContent::Today() {
    // Whole days since 1970 in UTC, so the content changes at midnight UTC whatever the server's
    // time zone.
    return std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()).time_since_epoch().count();
}

}  // namespace scores
