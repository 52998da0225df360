// Fuzz target for the score server's form reader and router: any request must be answered with
// a status and a body, a refusal must store nothing, and whatever was stored must read back as
// board lines of exactly three fields.
//
// Input: the first line is "METHOD TARGET", the rest is the body, e.g.
//   POST /PostScoreQJ.php
//   table=useTrambolt&idUser=d1&name=Ann&score=10
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "servers/scores/daily_content.h"
#include "servers/scores/router.h"
#include "servers/scores/sqlite_store.h"

namespace {

struct Server {
    std::unique_ptr<scores::ScoreStore> store;
    std::unique_ptr<scores::DirectPostWriter> writer;
    scores::DailyContent daily;
    std::unique_ptr<scores::Router> router;

    Server() {
        std::string error;
        store = scores::OpenSqliteStore(":memory:", &error);
        if (!store) std::abort();
        writer = std::make_unique<scores::DirectPostWriter>(*store);
        const char* content = R"({"missionKinds": 2, "letters": "RUN",
            "missions": [{"id": 1, "kind": 1, "amount": 5, "rewardKind": 0, "rewardAmount": 100}],
            "challenges": [{"id": 1, "word": "RUN", "rewardKind": 1, "min": 1, "max": 3}]})";
        if (!daily.Load(content).empty()) std::abort();
        router = std::make_unique<scores::Router>(*store, *writer, daily, scores::RouterSettings{{"https://example.com/store"}});
    }
};

std::string WorldBoard(scores::Router& router) {
    return router.Handle({"POST", "/GetScoreQJ.php", "table=useTrambolt&limit=100"}).body;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Server server;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = input.find('\n');
    const std::string_view line = input.substr(0, lineEnd);
    const std::string_view body = lineEnd == std::string_view::npos ? std::string_view() : input.substr(lineEnd + 1);
    const std::size_t space = line.find(' ');
    const std::string_view method = line.substr(0, space);
    const std::string_view target = space == std::string_view::npos ? std::string_view("/") : line.substr(space + 1);

    const std::string before = WorldBoard(*server.router);
    const scores::HttpReply reply = server.router->Handle({method, target, body});
    if (reply.status < 200 || reply.status > 599 || reply.body.empty()) std::abort();
    if (!reply.refusal.empty() && WorldBoard(*server.router) != before) std::abort();  // a refusal stored something

    const std::string after = WorldBoard(*server.router);
    if (!scores::IsValidUtf8(after)) std::abort();
    if (after != "null") {
        std::size_t start = 0;
        while (start < after.size()) {
            const std::size_t end = after.find('\n', start);
            if (end == std::string::npos) std::abort();  // every line ends in a line feed
            const std::string_view row = std::string_view(after).substr(start, end - start);
            std::size_t separators = 0;
            for (const char c : row) separators += c == ';' ? 1 : 0;
            if (separators != 2) std::abort();
            start = end + 1;
        }
    }
    return 0;
}
