/*
 * Turns submitted form fields into a PlayerPost or a BoardQuery, checking values on the way. The
 * two public readers work field by field through small helpers and stop at the first broken rule,
 * returning its reason; an empty string means the form was accepted. Results are written as the
 * checks proceed, so after a refusal the output may be partly filled and must not be used.
 */
#include "servers/scores/requests.h"

#include "servers/scores/protocol/score_protocol.h"

namespace scores {
namespace {

using namespace scores::protocol;

std::string CheckTable(const FormFields& fields, std::string* table) {
    const std::string* value = FindField(fields, kFieldTable);
    if (value == nullptr) return "missing \"table\"";
    if (*value != kScoresTable) return "unknown table";
    *table = *value;
    return "";
}

// A text stored as given after cleaning, "Null" when nothing is left.
std::string StoredText(const FormFields& fields, std::string_view name, std::size_t maxCodePoints) {
    const std::string* value = FindField(fields, name);
    if (value == nullptr) return std::string(kNullText);
    std::string cleaned = CleanText(*value, maxCodePoints);
    return cleaned.empty() ? std::string(kNullText) : cleaned;
}

// Country codes are short runs of Latin letters ("VN", "Null"); anything else is refused so
// that a country board is never asked for text it could not have stored.
std::string ReadCountry(const FormFields& fields, std::string* country) {
    const std::string* value = FindField(fields, kFieldCountry);
    // An empty country counts as absent. "Null" itself passes the letter check below, so asking
    // for it by name reaches the same board.
    if (value == nullptr || value->empty()) {
        *country = kNullText;
        return "";
    }
    if (value->size() > kMaxCountryBytes) return "country too long";
    for (const char c : *value) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return "country is not a letter code";
    }
    *country = *value;
    return "";
}

// An absent counter is 0, which adds nothing to the stored total. A field that is present but
// empty is refused, because ReadCount rejects empty text.
std::string ReadCounter(const FormFields& fields, std::string_view name, std::int64_t* value) {
    const std::string* text = FindField(fields, name);
    if (text == nullptr) {
        *value = 0;
        return "";
    }
    if (!ReadCount(*text, kMaxRaceCounter, value)) return "bad \"" + std::string(name) + "\"";
    return "";
}

}  // namespace

bool ReadCount(std::string_view text, std::int64_t max, std::int64_t* value) {
    if (text.empty() || text.size() > 19) return false;
    std::int64_t result = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        result = result * 10 + (c - '0');
        // Checked after every digit, so result is at most max before the next multiplication: with
        // max 2147483647 it peaks at 21474836479, well within 64 bits. With max 100, "250" goes 2,
        // 25, 250 and fails. Leading zeros are accepted within the 19 characters, and value is
        // left alone on failure.
        if (result > max) return false;
    }
    *value = result;
    return true;
}

std::string ReadPlayerPost(const FormFields& fields, PlayerPost* post) {
    if (std::string error = CheckTable(fields, &post->table); !error.empty()) return error;

    const std::string* idUser = FindField(fields, kFieldIdUser);
    if (idUser == nullptr || idUser->empty()) return "missing \"idUser\"";
    if (idUser->size() > kMaxIdUserBytes) return "idUser too long";
    for (const char c : *idUser) {
        // Device identifiers are printable ASCII; ';' would break the board lines of others.
        if (c <= ' ' || c > '~' || c == ';') return "bad idUser";
    }
    post->idUser = *idUser;

    const std::string* score = FindField(fields, kFieldScore);
    if (score == nullptr) return "missing \"score\"";
    if (!ReadCount(*score, kMaxScore, &post->score)) return "bad \"score\"";

    if (std::string error = ReadCountry(fields, &post->country); !error.empty()) return error;
    for (const auto& [name, counter] : {std::pair{kFieldWin, &post->win}, std::pair{kFieldLose, &post->lose},
                                        std::pair{kFieldFail, &post->fail}}) {
        if (std::string error = ReadCounter(fields, name, counter); !error.empty()) return error;
    }
    // Name and avatar come last, as they cannot cause a refusal.
    post->name = StoredText(fields, kFieldName, kMaxNameCodePoints);
    post->avatar = StoredText(fields, kFieldAvatar, kMaxAvatarCodePoints);
    return "";
}

std::string ReadBoardQuery(const FormFields& fields, bool withCountry, BoardQuery* query) {
    if (std::string error = CheckTable(fields, &query->table); !error.empty()) return error;
    query->limit = kDefaultBoardLimit;
    if (const std::string* limit = FindField(fields, kFieldLimit); limit != nullptr) {
        std::int64_t value = 0;
        // ReadCount enforces just the upper bound, so "0" gets through it and is caught by the
        // second test.
        if (!ReadCount(*limit, kMaxBoardLimit, &value) || value < kMinBoardLimit) return "limit out of 1..100";
        query->limit = static_cast<int>(value);
    }
    if (withCountry) return ReadCountry(fields, &query->country);
    return "";
}

}  // namespace scores
