// trambolt-scores: the game's score server as a program of its own.
#include <csignal>
#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "servers/scores/daily_content.h"
#include "servers/scores/http_server.h"
#include "servers/scores/post_writer.h"
#include "servers/scores/router.h"
#include "servers/scores/score_store.h"
#include "servers/scores/server_config.h"

namespace {

// Keeps lines whole when several serving threads log at once.
std::mutex logMutex;

void Log(const std::string& line) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // gmtime_r fills a local struct; plain gmtime shares one buffer between threads.
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    const std::lock_guard lock(logMutex);
    std::fprintf(stderr, "%s trambolt-scores: %s\n", stamp, line.c_str());
}

// The database address without its password, for the log.
std::string Redacted(const std::string& url) {
    const std::size_t scheme = url.find("://");
    const std::size_t at = url.find('@');
    // Without a scheme or a user part there is nothing to hide, so the address is returned as it
    // is.
    if (scheme == std::string::npos || at == std::string::npos || at < scheme) return url;
    const std::size_t colon = url.find(':', scheme + 3);
    if (colon == std::string::npos || colon > at) return url;
    return url.substr(0, colon) + ":***" + url.substr(at);
}

}  // namespace

int main(int argc, char** argv) {
    scores::ServerConfig config;
    // Exit code 2 marks a bad command line or configuration, and 1 a failure to start.
    if (std::string error = scores::ReadServerConfig(argc, argv, &config); !error.empty()) {
        std::fprintf(stderr, "trambolt-scores: %s\n%s", error.c_str(), scores::ServerUsage().c_str());
        return 2;
    }
    if (config.help) {
        std::fputs(scores::ServerUsage().c_str(), stdout);
        return 0;
    }
    const std::string missionsPath = config.missions.empty() ? scores::DefaultMissionsPath() : config.missions;
    scores::DailyContent daily;
    if (std::string error = daily.LoadFile(missionsPath); !error.empty()) {
        Log("cannot load the missions: " + error);
        return 1;
    }

    // The signals are taken by this thread alone (sigwait below); the serving threads inherit
    // the blocked mask.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Must come before the server starts its threads, as a thread takes its mask from its creator.
    // With SIGTERM left open in one of them, the default action would end the process before the
    // orderly stop below.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    scores::ServerOptions options;
    options.host = config.host;
    options.port = config.port;
    // Zero or less means one thread per usable core.
    options.threads = config.threads > 0 ? config.threads : scores::UsableCores();
    options.timeout = std::chrono::seconds(config.timeoutSeconds);
    options.logServed = config.logRequests;
    const scores::RouterSettings settings{config.storePages, std::chrono::milliseconds(config.boardCacheMs), nullptr};

    // The process's writers, each on a connection of its own; each serving thread reads on its own.
    std::vector<std::unique_ptr<scores::PostWriter>> committers;
    // The first store has to be open before it can say how many writers are useful. If it answers
    // 3, two more rounds follow; if it answers 1 or less, the loop ends with one writer.
    for (int wanted = 1; static_cast<int>(committers.size()) < wanted;) {
        std::string openError;
        std::unique_ptr<scores::ScoreStore> writerStore = scores::OpenScoreStore(config.db, &openError);
        if (!writerStore) {
            Log(openError);
            return 1;
        }
        wanted = writerStore->UsefulWriters();
        committers.push_back(std::make_unique<scores::GroupCommitter>(std::move(writerStore)));
    }
    auto writer = std::make_shared<scores::PartitionedWriter>(std::move(committers));
    // Declared after `daily`, so on any return the server is destroyed first, while the content
    // its handlers refer to still exists.
    scores::HttpServer server(options, scores::RouterHandlers(config.db, writer, daily, settings), Log);
    writer.reset();  // the handlers hold it now, and drop it when the server stops
    if (std::string error = server.Start(); !error.empty()) {
        Log(error);
        return 1;
    }
    Log("serving on " + config.host + ":" + std::to_string(server.Port()) + " with " + std::to_string(options.threads) +
        " threads, database " + Redacted(config.db) + ", missions " + missionsPath);

    // Once a minute, a line of what was served since the last one.
    std::uint64_t servedBefore = 0, refusedBefore = 0;
    const timespec period{60, 0};
    for (;;) {
        // Waits up to a minute and returns the signal's number, or -1 when the time runs out.
        const int signal = sigtimedwait(&signals, nullptr, &period);
        const std::uint64_t served = server.Served(), refused = server.Refused();
        // Quiet minutes print nothing unless a signal came. With 120 served at the last line and
        // 150 now, the line says 30 requests and a total of 150.
        if (served != servedBefore || refused != refusedBefore || signal > 0) {
            Log("served " + std::to_string(served - servedBefore) + " requests, refused " +
                std::to_string(refused - refusedBefore) + " (total " + std::to_string(served) + " served, " +
                std::to_string(refused) + " refused)");
            servedBefore = served;
            refusedBefore = refused;
        }
        // Checked after the report, so the requests since the last line are still logged before
        // the stop.
        if (signal > 0) break;
    }
    server.Stop();
    Log("stopped");
    return 0;
}
