#pragma once
// From one HTTP request to its reply: the script path chooses the exchange, the form is read and
// checked, the store is asked. Knows nothing of sockets, so tests and the fuzz target call it
// directly. One router per serving thread (its store is that thread's connection).
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "servers/scores/daily_content.h"
#include "servers/scores/post_writer.h"
#include "servers/scores/score_store.h"

namespace scores {

struct HttpRequest {
    std::string_view method;  ///< "GET", "POST", ...
    std::string_view target;  ///< path and query, "/GetScoreQJ.php?limit=5"
    std::string_view body;
};

struct HttpReply {
    int status = 200;
    std::string body;      ///< plain UTF-8 text
    std::string location;  ///< the redirect target of a 302
    std::string refusal;   ///< why the request was refused, for the log ("" when served)
    std::string contentType;  ///< "" is plain UTF-8 text
};

using SteadyClock = std::function<std::chrono::steady_clock::time_point()>;

struct RouterSettings {
    /// ChangeLink.php?index=N redirects to the N-th address.
    std::vector<std::string> storePages;
    /// How long a board reply may be kept when the store cannot tell when it changes (over
    /// PostgreSQL). Boards then lag at most this long behind posts of other processes; a post of
    /// this process drops the kept replies at once. 0 keeps nothing.
    std::chrono::milliseconds boardLifetime{0};
    /// The time for that lifetime; null is the steady clock.
    SteadyClock clock;
};

/// Receives the reply; called once, on the calling thread or, for a score post, on the writer's.
using ReplyDone = std::function<void(HttpReply reply)>;

class Router {
public:
    /// Boards are read from `store` (this thread's connection); posts go to `writer`.
    Router(ScoreStore& store, PostWriter& writer, const DailyContent& daily, RouterSettings settings);

    /// Answers `request` through `done`. The request may be dropped once this returns.
    void Handle(const HttpRequest& request, ReplyDone done);
    /// The same, waiting for the reply.
    HttpReply Handle(const HttpRequest& request);

private:
    void Post(const FormFields& fields, ReplyDone done);
    HttpReply Board(Board board, const FormFields& fields);
    HttpReply Daily(std::string_view table, bool mission, const FormFields& fields);
    HttpReply ChangeLink(const FormFields& fields);

    ScoreStore& store_;
    PostWriter& writer_;
    const DailyContent& daily_;
    RouterSettings settings_;
    std::vector<BoardRow> rows_;  // reused between board reads
    // Board replies kept while the store's change counter and the writer's count stay the same;
    // over PostgreSQL, whose store cannot tell, for at most the settings' board lifetime.
    struct KeptBoard {
        std::string text;
        std::chrono::steady_clock::time_point read;
    };
    std::unordered_map<std::string, KeptBoard> boardCache_;
    std::uint64_t cacheCounter_ = 0;
    std::uint64_t cacheWrites_ = 0;
};

/// The board reply: "name;avatar;score\n" per row, or "null" when there are none.
std::string BoardText(const std::vector<BoardRow>& rows);

}  // namespace scores
