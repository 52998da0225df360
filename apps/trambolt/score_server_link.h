#pragma once
// Where the game's score exchanges go: nowhere ("off"), or the score server at a base address.
// When that address is on this machine and nothing answers there, the game serves it itself with
// an embedded score server (an SQLite file in the data folder), so boards and daily missions work
// on a fresh install with no server set up.
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "platform/scores/score_service.h"

namespace scores {
class EmbeddedScoreServer;
}

struct ScoreServerLink {
    std::unique_ptr<platform::ScoreService> service;  ///< null: offline
    std::unique_ptr<scores::EmbeddedScoreServer> embedded;
    /// The embedded server while it starts (it opens its database, which may wait for the disk):
    /// beside the game's start-up rather than before it. Its outcome: the server, or why there is none.
    struct Started {
        std::unique_ptr<scores::EmbeddedScoreServer> server;
        std::string error;
    };
    std::future<Started> starting;
    std::string embeddedAddress;  ///< what the embedded server serves, for the log

    /// Waits until the embedded server, when one is starting, serves (or has failed, which is
    /// logged). Call before the first score exchange goes out; later calls return at once.
    void AwaitEmbedded();
    /// Stops the embedded server, when there is one, on a thread of its own (its database closes,
    /// which may wait for the disk, while the caller goes on); joining the thread waits for it.
    std::jthread CloseEmbeddedBeside();

    ScoreServerLink();
    ScoreServerLink(ScoreServerLink&&) noexcept;
    ~ScoreServerLink();
};

/// `base` is "off" or an http address ending in "/". A loopback base (127.0.0.1 or localhost with a
/// port) that refuses a connection gets the embedded server on that port. A failure to start it is
/// logged and the game goes on with the address as it is (its exchanges then fail as "no data").
/// The embedded server starts on a thread of its own: see AwaitEmbedded.
ScoreServerLink OpenScoreServer(const std::string& base, const std::filesystem::path& dataFolder,
                                const std::filesystem::path& contentFolder);
