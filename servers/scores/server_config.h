#pragma once
// The server's settings from its command line and environment. A flag wins over its variable.
//
//   --listen HOST:PORT   TRAMBOLT_SCORES_LISTEN   default 127.0.0.1:48700
//   --db URL             TRAMBOLT_SCORES_DB       default sqlite://scores.db (in the working folder)
//   --store-page URL     TRAMBOLT_SCORES_STORE_PAGE (several, space-separated); repeatable flag
//   --missions PATH      TRAMBOLT_SCORES_MISSIONS default content/server/missions.json
//   --threads N          TRAMBOLT_SCORES_THREADS  default: the cores this process may run on
//   --timeout SECONDS    TRAMBOLT_SCORES_TIMEOUT  default 10
//   --board-cache-ms MS  TRAMBOLT_SCORES_BOARD_CACHE_MS default 250 (PostgreSQL only; 0 = off)
//   --log-requests       a log line per served request too
#include <cstdint>
#include <string>
#include <vector>

namespace scores {

struct ServerConfig {
    std::string host = "127.0.0.1";
    std::uint16_t port = 48700;
    std::string db = "sqlite://scores.db";
    std::vector<std::string> storePages = {"https://example.com/trambolt"};
    std::string missions;  ///< "" = the default content file
    int threads = 0;       ///< 0 = one per usable core
    int timeoutSeconds = 10;
    int boardCacheMs = 250;  ///< how long a board reply is kept over PostgreSQL; 0 = never
    bool logRequests = false;
    bool help = false;
};

/// Reads the environment, then the flags. Returns "" or the reason for refusing them.
std::string ReadServerConfig(int argc, const char* const* argv, ServerConfig* config);

/// The text printed by --help.
std::string ServerUsage();

/// content/server/missions.json: under $TRAMBOLT_CONTENT, else in the first "content" folder
/// found above the executable, else in the source tree.
std::string DefaultMissionsPath();

/// The number of cores the process may run on (taskset is honoured).
int UsableCores();

}  // namespace scores
