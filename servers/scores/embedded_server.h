#pragma once
// The score server inside another program: the game starts one on its own loopback address when
// nothing answers there, so a fresh install has working boards and daily missions. One serving
// thread and an SQLite file; it stops when destroyed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "servers/scores/http_server.h"

namespace scores {

struct EmbeddedSettings {
    std::string host = "127.0.0.1";
    std::uint16_t port = 0;
    std::string db;            ///< a database URL ("sqlite:///path/scores.db")
    std::string missionsPath;  ///< the daily content file
    std::vector<std::string> storePages = {"https://example.com/trambolt"};
};

class EmbeddedScoreServer {
public:
    ~EmbeddedScoreServer();
    /// Loads the daily content, opens the database and serves. Null, with `error` set, when any of
    /// it fails (the port taken, the file unreadable, ...).
    static std::unique_ptr<EmbeddedScoreServer> Start(const EmbeddedSettings& settings, LogSink log, std::string* error);
    std::uint16_t Port() const;

private:
    EmbeddedScoreServer() = default;
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace scores
