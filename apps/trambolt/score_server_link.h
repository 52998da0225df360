#pragma once
// Where the game's score exchanges go: nowhere ("off"), or the score server at a base address.
// When that address is on this machine and nothing answers there, the game serves it itself with
// an embedded score server (an SQLite file in the data folder), so boards and daily missions work
// on a fresh install with no server set up.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/scores/score_service.h"

namespace scores {
class EmbeddedScoreServer;
}

struct ScoreServerLink {
    std::unique_ptr<platform::ScoreService> service;  ///< null: offline
    std::unique_ptr<scores::EmbeddedScoreServer> embedded;
    ScoreServerLink();
    ScoreServerLink(ScoreServerLink&&) noexcept;
    ~ScoreServerLink();
};

/// `base` is "off" or an http address ending in "/". A loopback base (127.0.0.1 or localhost with a
/// port) that refuses a connection gets the embedded server on that port. A failure to start it is
/// logged and the game goes on with the address as it is (its exchanges then fail as "no data").
ScoreServerLink OpenScoreServer(const std::string& base, const std::filesystem::path& dataFolder,
                                const std::filesystem::path& contentFolder);
