#pragma once
// The checked meaning of each script's form: what a post stores and what a board read asks for.
// A form that breaks a rule is refused with a reason; nothing is stored from it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "servers/scores/form.h"

namespace scores {

// Bounds of what is stored. Longer names and avatar addresses are cut, not refused: the client
// sends whatever the social network gave it.
inline constexpr std::size_t kMaxNameCodePoints = 64;
inline constexpr std::size_t kMaxAvatarCodePoints = 512;
inline constexpr std::size_t kMaxIdUserBytes = 128;
inline constexpr std::size_t kMaxCountryBytes = 8;
/// The highest score taken (the client's best score is a 32-bit float rounded to an integer).
inline constexpr std::int64_t kMaxScore = 2'147'483'647;
/// The most wins, losses or failures one post may add (they count races since the last post).
inline constexpr std::int64_t kMaxRaceCounter = 10'000;
inline constexpr int kMinBoardLimit = 1;
inline constexpr int kMaxBoardLimit = 100;
inline constexpr int kDefaultBoardLimit = 30;

/// One accepted score post. Texts are cleaned; absent or empty ones are "Null".
struct PlayerPost {
    std::string table;
    std::string idUser;
    std::string name;
    std::string avatar;
    std::string country;
    std::int64_t score = 0;
    std::int64_t win = 0;
    std::int64_t lose = 0;
    std::int64_t fail = 0;
};

/// One accepted board read.
struct BoardQuery {
    std::string table;
    int limit = kDefaultBoardLimit;
    std::string country;  ///< country board only; "Null" when absent
};

/// Reads a post form into `post`. Returns "" or the reason of the refusal.
std::string ReadPlayerPost(const FormFields& fields, PlayerPost* post);

/// Reads a board form. `withCountry` for the country board. Returns "" or the reason.
std::string ReadBoardQuery(const FormFields& fields, bool withCountry, BoardQuery* query);

/// Reads a plain decimal integer in [0, max]: digits only, no sign, no spaces, no fraction.
/// Returns false for anything else (empty, "-1", "1e3", "NaN", "12.5", beyond `max`).
bool ReadCount(std::string_view text, std::int64_t max, std::int64_t* value);

}  // namespace scores
