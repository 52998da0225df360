/*
 * Turns one HTTP request into one reply. The target is split into path and query, the path picks a
 * script, and the query and a POST's body are gathered into one set of fields for that script's
 * handler. Board, mission, challenge, link and geocode replies are ready before Handle returns; a
 * valid score post is answered from the writer's callback. Board replies are kept in members
 * without a lock, so a router must be used by one thread at a time.
 */
#include "servers/scores/router.h"

#include <future>
#include <utility>

#include "servers/scores/country_borders.h"
#include "servers/scores/geocode.h"
#include "servers/scores/protocol/score_protocol.h"

namespace scores {
namespace {

using namespace scores::protocol;

HttpReply Refuse(int status, std::string reason) {
    HttpReply reply;
    reply.status = status;
    // The body copies the reason before the next line moves it away.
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
    // Refuse puts the reason into both body and refusal; overwriting the body leaves it in refusal
    // alone, for the log.
    HttpReply reply = Refuse(500, std::move(reason));
    reply.body = "Error: server";
    return reply;
}

}  // namespace

// The store, writer and daily content are held by reference and must outlive the router.
Router::Router(ScoreStore& store, PostWriter& writer, const DailyContent& daily, RouterSettings settings)
    : store_(store), writer_(writer), daily_(daily), settings_(std::move(settings)) {}

HttpReply Router::Handle(const HttpRequest& request) {
    std::promise<HttpReply> reply;
    // The callback may run on the writer's thread. Capturing the local promise by reference works
    // because the next line blocks until the reply is set.
    Handle(request, [&reply](HttpReply r) { reply.set_value(std::move(r)); });
    return reply.get_future().get();
}

void Router::Handle(const HttpRequest& request, ReplyDone done) {
    const std::size_t question = request.target.find('?');
    const std::string_view path = request.target.substr(0, question);
    // Without a '?' the position is npos, and npos + 1 wraps to 0, which would make the whole
    // target the query.
    const std::string_view query = question == std::string_view::npos ? std::string_view() : request.target.substr(question + 1);

    const bool post = request.method == "POST";
    if (!post && request.method != "GET") return done(Refuse(405, "method not allowed"));

    enum class Script { post, world, country, multiplayer, missions, challenge, changeLink, geocode, unknown };
    const Script script = path == kPostScorePath          ? Script::post
                          : path == kWorldBoardPath       ? Script::world
                          : path == kCountryBoardPath     ? Script::country
                          : path == kMultiplayerBoardPath ? Script::multiplayer
                          : path == kMissionsPath         ? Script::missions
                          : path == kChallengePath        ? Script::challenge
                          : path == kChangeLinkPath       ? Script::changeLink
                          : path == kGeocodePath          ? Script::geocode
                                                          : Script::unknown;
    // Path and method are settled before the form is read, so an unknown path gives 404 even with
    // a broken query.
    if (script == Script::unknown) return done(Refuse(404, "unknown path"));
    if (script == Script::post && !post) return done(Refuse(405, "a score post must be a POST"));

    // Fields may come in the query and in the body; one name may not appear in both.
    FormFields fields;
    if (std::string error = ParseForm(query, &fields); !error.empty()) return done(Refuse(400, error));
    // The body of a GET is ignored.
    if (post) {
        if (std::string error = ParseForm(request.body, &fields); !error.empty()) return done(Refuse(400, error));
    }

    switch (script) {
    case Script::post: return Post(fields, std::move(done));
    case Script::world: return done(Board(Board::world, fields));
    case Script::country: return done(Board(Board::country, fields));
    case Script::multiplayer: return done(Board(Board::multiplayer, fields));
    case Script::missions: return done(Daily(kMissionsTable, true, fields));
    case Script::challenge: return done(Daily(kChallengeTable, false, fields));
    case Script::changeLink: return done(ChangeLink(fields));
    case Script::geocode: return done(GeocodeReply(CountryBorders::World(), fields));
    case Script::unknown: break;
    }
    done(Refuse(404, "unknown path"));
}

void Router::Post(const FormFields& fields, ReplyDone done) {
    PlayerPost post;
    if (std::string error = ReadPlayerPost(fields, &post); !error.empty()) return done(Refuse(400, error));
    // The callback now owns the reply: an empty error means the post was stored, and any other
    // text becomes a 500 whose reason goes only to the log.
    writer_.Write(std::move(post), [done = std::move(done)](const std::string& error) {
        done(error.empty() ? Text(std::string(kPostAccepted)) : StoreFault(error));
    });
}

// The parameter is written scores::Board because inside the class plain Board finds this method
// first.
HttpReply Router::Board(scores::Board board, const FormFields& fields) {
    BoardQuery query;
    if (std::string error = ReadBoardQuery(fields, board == Board::country, &query); !error.empty()) {
        return Refuse(400, error);
    }
    // The writer's count is read before the store, so that a reply read while a post commits is
    // kept under the count from before it and dropped once the post is answered.
    const std::uint64_t writes = writer_.Writes();
    const std::uint64_t counter = store_.ChangeCounter();
    const bool timed = counter == 0;
    // A counter of 0 means the store cannot tell of changes, so replies are kept only if a
    // lifetime is set. With a working counter they are kept even when the lifetime is 0.
    const bool keep = !timed || settings_.boardLifetime.count() > 0;
    // Any change drops every kept board, since nothing tells which one it touched. While the
    // counter stays at 0, only this process's writes clear the cache here.
    if (!keep || counter != cacheCounter_ || writes != cacheWrites_) {
        boardCache_.clear();
        cacheCounter_ = counter;
        cacheWrites_ = writes;
    }
    std::string key;
    std::chrono::steady_clock::time_point now{};
    if (keep) {
        // The time is taken before the store is read, so a reply's age is never understated.
        if (timed) now = settings_.clock ? settings_.clock() : std::chrono::steady_clock::now();
        // The country board with limit 5 and country X gives "1;5;X". The free text goes last, so
        // a ';' inside it cannot be confused with the numbers.
        key = std::to_string(static_cast<int>(board)) + ";" + std::to_string(query.limit) + ";" + query.country;
        if (const auto it = boardCache_.find(key); it != boardCache_.end()) {
            if (!timed || now - it->second.read < settings_.boardLifetime) return Text(it->second.text);
            // The emplace below does not replace an existing key: an expired entry left here would
            // stay, and every later request would read the store again.
            boardCache_.erase(it);
        }
    }
    if (std::string error = store_.ReadBoard(board, query, &rows_); !error.empty()) return StoreFault(error);
    std::string text = BoardText(rows_);
    // A handful of keys in practice (board, limit, country); the bound only stops a flood of odd limits.
    if (keep && boardCache_.size() < 1024) boardCache_.emplace(std::move(key), KeptBoard{text, now});
    return Text(std::move(text));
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
    // The index counts from 0: with two pages, 0 and 1 redirect and 2 gives 404.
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
    // 48 bytes a row is only an estimate that saves regrowth; longer rows still fit.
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
