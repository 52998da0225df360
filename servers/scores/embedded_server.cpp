/*
 * Runs the score server within the calling process. Start loads the daily content, opens a store
 * for the one shared writer, builds the HTTP server over both and starts it, giving up with null
 * and a reason at the first step that fails. The caller owns the result, and destroying it stops
 * the serving thread.
 */
#include "servers/scores/embedded_server.h"

#include "servers/scores/daily_content.h"
#include "servers/scores/post_writer.h"
#include "servers/scores/score_store.h"

namespace scores {

struct EmbeddedScoreServer::Parts {
    DailyContent daily;
    // Declared after `daily` so that it is destroyed before it: the request handlers keep a
    // reference to the daily content.
    std::unique_ptr<HttpServer> server;
};

EmbeddedScoreServer::~EmbeddedScoreServer() {
    if (parts_ && parts_->server) parts_->server->Stop();
}

std::unique_ptr<EmbeddedScoreServer> EmbeddedScoreServer::Start(const EmbeddedSettings& settings, LogSink log,
                                                                std::string* error) {
    std::unique_ptr<EmbeddedScoreServer> embedded(new EmbeddedScoreServer());
    embedded->parts_ = std::make_unique<Parts>();
    Parts& parts = *embedded->parts_;
    if (std::string fault = parts.daily.LoadFile(settings.missionsPath); !fault.empty()) {
        *error = "cannot load the daily missions: " + fault;
        return nullptr;
    }
    ServerOptions options;
    options.host = settings.host;
    options.port = settings.port;
    options.threads = 1;
    // One writer for the server's posts, on a connection of its own; the serving thread reads on
    // its own. The daily content lives in `parts`, which outlives the server.
    std::unique_ptr<ScoreStore> writerStore = OpenScoreStore(settings.db, error);
    if (!writerStore) return nullptr;
    auto writer = std::make_shared<GroupCommitter>(std::move(writerStore));
    parts.server = std::make_unique<HttpServer>(
        options, RouterHandlers(settings.db, writer, parts.daily, RouterSettings{settings.storePages}), std::move(log));
    if (std::string fault = parts.server->Start(); !fault.empty()) {
        *error = fault;
        // Dropping `embedded` here runs the destructor, which stops whatever the server had set up
        // before the fault.
        return nullptr;
    }
    return embedded;
}

std::uint16_t EmbeddedScoreServer::Port() const { return parts_->server->Port(); }

}  // namespace scores
