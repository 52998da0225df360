/*
 * Translates between the score types and the server's text: the field builders make the form of
 * each post, and the readers turn a reply into a result. A transport error is passed on before the
 * body is looked at. The readers keep no state and report bad input in their results.
 */
#include "platform/scores/score_wire.h"

#include <charconv>

namespace platform {
namespace {

constexpr const char* kScoresTable = "useTrambolt";

std::string OrNull(const std::string& value) { return value.empty() ? "Null" : value; }

// A decimal integer with an optional leading minus that fits 64 bits, and nothing else.
bool ParseScore(std::string_view text, int64_t& value) {
    if (text.empty() || text == "-") return false;
    const char* end = text.data() + text.size();
    // Parsing stops at the first character that does not fit, so "12x" leaves `at` short of the
    // end and is refused; a number too large for 64 bits sets the error.
    auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end;
}

// The parts are views into `text`, which must outlive them. Empty parts are kept: "a;;b" gives
// three, and an empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

}  // namespace

ScoreServerAddresses ScoreServerAddresses::FromBase(const std::string& base) {
    // The names are appended as they are, so `base` has to end with its own separator.
    return {base + "PostScoreQJ.php",      base + "GetScoreQJ.php", base + "GetScoreCountryQJ.php",
            base + "GetDataMultiplayerQJ.php", base + "GetMissions.php", base + "GetChallenge.php"};
}

FormFields PostFields(const ScorePost& post) {
    return {{"table", kScoresTable},
            {"idUser", post.idUser},
            {"name", post.name},
            {"avatar", OrNull(post.avatar)},
            {"score", std::to_string(post.score)},
            {"country", OrNull(post.country)},
            {"win", std::to_string(post.win)},
            {"lose", std::to_string(post.lose)},
            {"fail", std::to_string(post.fail)}};
}

FormFields BoardFields(ScoreBoard board, const std::string& country) {
    FormFields fields{{"table", kScoresTable}, {"limit", std::to_string(kBoardLimit)}};
    if (board == ScoreBoard::country) fields.emplace_back("country", OrNull(country));
    return fields;
}

FormFields DailyFields(DailyContent which) {
    return {{"table", which == DailyContent::mission ? "MissionsiRun" : "ChallengeiRun"}};
}

PostResult ReadPostReply(const WireReply& reply) {
    if (!reply.error.empty()) return {false, reply.error};
    // The match is exact: "Done" followed by a line break counts as refused.
    if (reply.body == "Done") return {true, ""};
    return {false, "refused"};
}

BoardResult ReadBoardReply(const WireReply& reply) {
    BoardResult result;
    if (!reply.error.empty()) {
        result.error = reply.error;
        return result;
    }
    // Without this check, "null" would be read as a line with a single field and counted as
    // skipped. An empty body needs no check, as its one empty line is passed over below.
    if (reply.body == "null") return result;
    for (std::string_view line : Split(reply.body, '\n')) {
        // A server behind a proxy may end its lines with CR LF.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        std::vector<std::string_view> fields = Split(line, ';');
        int64_t score = 0;
        // Fields are name, avatar and score; further ones are ignored. The size is tested first,
        // so fields[2] exists when it is parsed.
        if (fields.size() < 3 || !ParseScore(fields[2], score)) {
            ++result.skippedLines;
            continue;
        }
        // The rank counts the rows kept, not the lines read: if the second of three lines is
        // skipped, the third gets rank 2. The fields are copied because they are views into the
        // reply's body.
        result.rows.push_back({static_cast<int>(result.rows.size()) + 1, std::string(fields[0]),
                               std::string(fields[1]), std::string(fields[2]), score});
    }
    return result;
}

DailyResult ReadDailyReply(const WireReply& reply) {
    if (!reply.error.empty()) return {"", reply.error};
    return {std::string(reply.body), ""};
}

}  // namespace platform
