/*
 * Decides whether a text from the server can serve as today's mission or challenge, returning a
 * reason for refusal or an empty string. Both checks run from the outside in: the characters
 * first, then the field count, then the single fields, and the first problem found ends the check.
 * The field count has to come first because the later steps index the fields directly.
 */
#include "game/missions/daily_content.h"

#include <vector>

#include "engine/core/strings.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"

namespace DailyContent {
namespace {

std::string Alphabet(std::string_view body) {
    if (body.empty() || body == "null") return "no content";
    for (char c : body)
        if (SaveLoadData::banKyTu.find(c) == std::string_view::npos)
            return "a character outside the saved-data alphabet";
    return {};
}

/// The field as a number when it is 1 to 6 digits within [low, high]; -1 otherwise.
int Number(const std::string& field, int low, int high) {
    // Six digits at most keep the value far inside an int. Signs and spaces are refused too, so -1
    // can't be confused with a parsed value; "007" passes as 7.
    if (field.empty() || field.size() > 6) return -1;
    for (char c : field)
        if (c < '0' || c > '9') return -1;
    const int value = Modules::IntParseFast(field);
    return value >= low && value <= high ? value : -1;
}

std::string Reward(const std::string& kind) {
    return Number(kind, 0, kRewardKinds - 1) < 0 ? "reward kind '" + kind + "' is not 0 to 4" : "";
}

bool IsLetter(const std::string& letter) {
    for (const ListChallengeClass& entry : Modules::listChallenge)
        if (entry.value == letter) return true;
    return false;
}

}  // namespace

std::string MissionProblem(std::string_view body) {
    if (std::string problem = Alphabet(body); !problem.empty()) return problem;
    const std::vector<std::string> fields = engine::Split(body, ';');
    if (fields.size() != 6) return std::to_string(fields.size()) + " fields, not 6";
    // The size becomes an int before 1 is taken off, so an empty list gives an upper bound of -1
    // and refuses any kind instead of wrapping round to a huge limit.
    if (Number(fields[2], 0, static_cast<int>(Modules::listMissions.size()) - 1) < 0)
        return "mission kind '" + fields[2] + "' names no mission item";
    if (Number(fields[3], 1, kMaxItems) < 0) return "item count '" + fields[3] + "' is not 1 to 999";
    if (std::string problem = Reward(fields[4]); !problem.empty()) return problem;
    if (Number(fields[5], 1, kMaxReward) < 0) return "reward amount '" + fields[5] + "' is out of range";
    return {};
}

std::string ChallengeProblem(std::string_view body) {
    if (std::string problem = Alphabet(body); !problem.empty()) return problem;
    const std::vector<std::string> fields = engine::Split(body, ';');
    if (fields.size() != 5) return std::to_string(fields.size()) + " fields, not 5";
    const std::string& word = fields[2];
    if (word.empty() || word.size() > kMaxWordLength) return "the word has " + std::to_string(word.size()) + " letters";
    for (char c : word)
        if (!IsLetter(std::string(1, c))) return std::string("letter '") + c + "' has no collectible";
    if (std::string problem = Reward(fields[3]); !problem.empty()) return problem;
    const std::vector<std::string> range = engine::Split(fields[4], ',');
    const int low = range.size() == 2 ? Number(range[0], 1, kMaxReward) : -1;
    const int high = range.size() == 2 ? Number(range[1], 2, kMaxReward) : -1;
    // A missing or bad part arrives here as -1 and fails one of the two tests. "5,10" passes;
    // "5,5" fails because the excluded maximum would leave nothing to draw; "5" alone gives -1 for
    // both.
    if (low < 0 || high <= low) return "reward range '" + fields[4] + "' is not min,max with min < max";
    return {};
}

}  // namespace DailyContent
