/*
 * Decides whether the game's score exchanges go to a server that already runs or to one the game
 * starts itself. OpenScoreServer reads the port out of a loopback address, probes it and, when
 * nothing answers, starts the embedded server on another thread, whose outcome waits in the
 * future. AwaitEmbedded moves that outcome into the link, and CloseEmbeddedBeside calls it first
 * so that a server still starting is closed too.
 */
#include "apps/trambolt/score_server_link.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <optional>

#include "engine/core/log.h"
#include "engine/platform/web_request.h"
#include "platform/scores/http_score_service.h"
#include "servers/scores/embedded_server.h"

namespace {

/// The port of "http://127.0.0.1:N/..." or "http://localhost:N/..."; none for any other address.
std::optional<uint16_t> LoopbackPort(const std::string& base) {
    for (const std::string prefix : {"http://127.0.0.1:", "http://localhost:"}) {
        if (base.rfind(prefix, 0) != 0) continue;
        const char* first = base.data() + prefix.size();
        const char* last = base.data() + base.size();
        unsigned port = 0;
        auto [end, ec] = std::from_chars(first, last, port);
        if (ec != std::errc() || port == 0 || port > 65535 || end == first || (end != last && *end != '/')) return {};
        return static_cast<uint16_t>(port);
    }
    return {};
}

/// Whether something accepts a connection on 127.0.0.1:port (loopback answers or refuses at once).
bool Answers(uint16_t port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // With no socket to try, the port counts as silent and OpenScoreServer goes on to start the
    // embedded server.
    if (fd < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

}  // namespace

// Defined here, where EmbeddedScoreServer is a complete type; the header only declares it, and
// unique_ptr needs the whole type to delete it.
ScoreServerLink::ScoreServerLink() = default;
ScoreServerLink::ScoreServerLink(ScoreServerLink&&) noexcept = default;
ScoreServerLink::~ScoreServerLink() = default;

void ScoreServerLink::AwaitEmbedded() {
    if (!starting.valid()) return;
    // get() leaves the future invalid, which is what makes a second call return at the check
    // above.
    Started started = starting.get();
    embedded = std::move(started.server);
    if (embedded)
        engine::Log::Info("score server: serving " + embeddedAddress);
    else
        engine::Log::Warning("score server: cannot serve " + embeddedAddress + " here: " + started.error);
}

std::jthread ScoreServerLink::CloseEmbeddedBeside() {
    AwaitEmbedded();
    if (!embedded) return {};
    // The thread owns the server from here. A jthread joins when destroyed, so a caller that drops
    // the result waits for the close on the spot.
    return std::jthread([server = std::move(embedded)]() mutable { server.reset(); });
}

ScoreServerLink OpenScoreServer(const std::string& base, const std::filesystem::path& dataFolder,
                                const std::filesystem::path& contentFolder) {
    ScoreServerLink link;
    if (base == "off") return link;
    if (std::optional<uint16_t> port = LoopbackPort(base); port && !Answers(*port)) {
        scores::EmbeddedSettings settings;
        settings.port = *port;
        settings.db = "sqlite://" + (dataFolder / "scores.db").string();
        settings.missionsPath = (contentFolder / "server" / "missions.json").string();
        link.embeddedAddress = base + " from " + (dataFolder / "scores.db").string();
        // The settings are copied into the task, which can outlive this call.
        link.starting = std::async(std::launch::async, [settings] {
            ScoreServerLink::Started started;
            started.server = scores::EmbeddedScoreServer::Start(
                // The serving thread writes its own lines: the game's log is the main thread's.
                settings, [](const std::string& line) { std::fprintf(stderr, "score server: %s\n", line.c_str()); },
                &started.error);
            return started;
        });
    }
    link.service = std::make_unique<platform::HttpScoreService>(engine::WebClient::Global(),
                                                                platform::ScoreServerAddresses::FromBase(base));
    return link;
}
