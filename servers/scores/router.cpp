#include "servers/scores/router.h"

#include <utility>

#include "servers/scores/protocol/score_protocol.h"

namespace scores {
namespace {

using namespace scores::protocol;

HttpReply Refuse(int status, std::string reason) {
    HttpReply reply;
    reply.status = status;
    reply.body = "Error: " + reason;
    reply.refusal = std::move(reason);
    return reply;
}

HttpReply Text(std::string body) {
    HttpReply reply;
    reply.body = std::move(body);
    return reply;
}

// A database fault is the server's, not the client's: the reply says so without its details.
HttpReply StoreFault(std::string reason) {
    HttpReply reply = Refuse(500, std::move(reason));
    reply.body = "Error: server";
    return reply;
}

}  // namespace

Router::Router(ScoreStore& store, const DailyContent& daily, RouterSettings settings)
    : store_(store), daily_(daily), settings_(std::move(settings)) {}

HttpReply Router::Handle(const HttpRequest& request) {
    const std::size_t question = request.target.find('?');
    const std::string_view path = request.target.substr(0, question);
    const std::string_view query = question == std::string_view::npos ? std::string_view() : request.target.substr(question + 1);

    const bool post = request.method == "POST";
    if (!post && request.method != "GET") return Refuse(405, "method not allowed");

    enum class Script { post, world, country, multiplayer, missions, challenge, changeLink, unknown };
    const Script script = path == kPostScorePath          ? Script::post
                          : path == kWorldBoardPath       ? Script::world
                          : path == kCountryBoardPath     ? Script::country
                          : path == kMultiplayerBoardPath ? Script::multiplayer
                          : path == kMissionsPath         ? Script::missions
                          : path == kChallengePath        ? Script::challenge
                          : path == kChangeLinkPath       ? Script::changeLink
                                                          : Script::unknown;
    if (script == Script::unknown) return Refuse(404, "unknown path");
    if (script == Script::post && !post) return Refuse(405, "a score post must be a POST");

    // Fields may come in the query and in the body; one name may not appear in both.
    FormFields fields;
    if (std::string error = ParseForm(query, &fields); !error.empty()) return Refuse(400, error);
    if (post) {
        if (std::string error = ParseForm(request.body, &fields); !error.empty()) return Refuse(400, error);
    }

    switch (script) {
    case Script::post: return Post(fields);
    case Script::world: return Board(Board::world, fields);
    case Script::country: return Board(Board::country, fields);
    case Script::multiplayer: return Board(Board::multiplayer, fields);
    case Script::missions: return Daily(kMissionsTable, true, fields);
    case Script::challenge: return Daily(kChallengeTable, false, fields);
    case Script::changeLink: return ChangeLink(fields);
    case Script::unknown: break;
    }
    return Refuse(404, "unknown path");
}

HttpReply Router::Post(const FormFields& fields) {
    PlayerPost post;
    if (std::string error = ReadPlayerPost(fields, &post); !error.empty()) return Refuse(400, error);
    if (std::string error = store_.Post(post); !error.empty()) return StoreFault(error);
    return Text(std::string(kPostAccepted));
}

HttpReply Router::Board(scores::Board board, const FormFields& fields) {
    BoardQuery query;
    if (std::string error = ReadBoardQuery(fields, board == Board::country, &query); !error.empty()) {
        return Refuse(400, error);
    }
    if (std::string error = store_.ReadBoard(board, query, &rows_); !error.empty()) return StoreFault(error);
    return Text(BoardText(rows_));
}

HttpReply Router::Daily(std::string_view table, bool mission, const FormFields& fields) {
    const std::string* value = FindField(fields, kFieldTable);
    if (value == nullptr) return Refuse(400, "missing \"table\"");
    if (*value != table) return Refuse(400, "unknown table");
    const std::int64_t today = DailyContent::Today();
    return Text(mission ? daily_.Mission(today) : daily_.Challenge(today));
}

HttpReply Router::ChangeLink(const FormFields& fields) {
    const std::string* index = FindField(fields, kFieldIndex);
    std::int64_t value = 0;
    if (index == nullptr || !ReadCount(*index, 1000, &value)) return Refuse(400, "bad \"index\"");
    if (static_cast<std::size_t>(value) >= settings_.storePages.size()) return Refuse(404, "no store page for this index");
    HttpReply reply;
    reply.status = 302;
    reply.location = settings_.storePages[static_cast<std::size_t>(value)];
    reply.body = reply.location;
    return reply;
}

std::string BoardText(const std::vector<BoardRow>& rows) {
    if (rows.empty()) return std::string(kNoContent);
    std::string text;
    text.reserve(rows.size() * 48);
    for (const BoardRow& row : rows) {
        text += row.name;
        text += kFieldSeparator;
        text += row.avatar;
        text += kFieldSeparator;
        text += std::to_string(row.score);
        text += kLineSeparator;
    }
    return text;
}

}  // namespace scores
