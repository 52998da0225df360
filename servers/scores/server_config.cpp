/*
 * Builds the server's settings in layers: the defaults already in the config, then the
 * environment, then the flags, each overwriting the one before. Variables and valued flags pass
 * through the same Apply, so both obey the same checks. The first error ends the reading and may
 * leave the config partly changed, so it should be used only after an empty result. Two helpers
 * supply values found at run time: the missions file and the core count.
 */
#include "servers/scores/server_config.h"

#include <sched.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string_view>

#include "servers/scores/requests.h"

namespace scores {
namespace {

std::string ReadListen(std::string_view text, ServerConfig* config) {
    // The last colon splits host from port, so "[::1]:80" gives "[::1]" and "80".
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return "--listen wants HOST:PORT";
    std::int64_t port = 0;
    if (!ReadCount(text.substr(colon + 1), 65535, &port)) return "bad port in --listen";
    std::string_view host = text.substr(0, colon);
    // The brackets only set an IPv6 address apart from its port and are not part of the host:
    // "[::1]" becomes "::1".
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    config->host = std::string(host);
    config->port = static_cast<std::uint16_t>(port);
    return "";
}

std::string ReadPositive(std::string_view text, const char* what, int max, int* value) {
    std::int64_t number = 0;
    // The number is looked at only after it was read; on failure the setting keeps its former
    // value.
    if (!ReadCount(text, max, &number) || number < 1) return std::string("bad ") + what;
    *value = static_cast<int>(number);
    return "";
}

// The address becomes the location of a redirect, where a space or line break would spoil the
// reply's header.
std::string CheckStorePage(const std::string& url) {
    if (!(url.starts_with("https://") || url.starts_with("http://"))) return "store page must be an http(s) address";
    for (const char c : url) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters without the cast.
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) return "store page holds a space or control character";
    }
    return "";
}

std::string Apply(std::string_view name, const std::string& value, ServerConfig* config) {
    if (name == "listen") return ReadListen(value, config);
    if (name == "db") {
        config->db = value;
        return "";
    }
    if (name == "missions") {
        config->missions = value;
        return "";
    }
    if (name == "threads") return ReadPositive(value, "--threads", 256, &config->threads);
    if (name == "timeout") return ReadPositive(value, "--timeout", 3600, &config->timeoutSeconds);
    if (name == "board-cache-ms") {
        std::int64_t ms = 0;
        // Unlike the settings read by ReadPositive, this one may be 0, which turns keeping off.
        if (!ReadCount(value, 60'000, &ms)) return "bad --board-cache-ms";
        config->boardCacheMs = static_cast<int>(ms);
        return "";
    }
    if (name == "store-page") {
        if (std::string error = CheckStorePage(value); !error.empty()) return error;
        // Pages are appended in the order given, which sets their index; clearing earlier ones is
        // the caller's task.
        config->storePages.push_back(value);
        return "";
    }
    return "unknown option --" + std::string(name);
}

}  // namespace

std::string ReadServerConfig(int argc, const char* const* argv, ServerConfig* config) {
    // The store pages are not in this table because their variable holds several values and
    // replaces a list.
    const std::pair<const char*, const char*> variables[] = {
        {"TRAMBOLT_SCORES_LISTEN", "listen"},   {"TRAMBOLT_SCORES_DB", "db"},
        {"TRAMBOLT_SCORES_MISSIONS", "missions"}, {"TRAMBOLT_SCORES_THREADS", "threads"},
        {"TRAMBOLT_SCORES_TIMEOUT", "timeout"}, {"TRAMBOLT_SCORES_BOARD_CACHE_MS", "board-cache-ms"},
    };
    for (const auto& [variable, name] : variables) {
        // A variable set to nothing counts as unset. One with a bad value is refused even when a
        // flag would have replaced it.
        if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') {
            if (std::string error = Apply(name, value, config); !error.empty()) return std::string(variable) + ": " + error;
        }
    }
    bool pagesFromFlags = false;
    if (const char* pages = std::getenv("TRAMBOLT_SCORES_STORE_PAGE"); pages != nullptr && *pages != '\0') {
        // The default page goes as soon as the variable is not empty, so a value of spaces alone
        // leaves no pages.
        config->storePages.clear();
        std::istringstream words(pages);
        for (std::string page; words >> page;) {
            if (std::string error = Apply("store-page", page, config); !error.empty()) return "TRAMBOLT_SCORES_STORE_PAGE: " + error;
        }
    }
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            // Reading goes on after the help flag, so a later bad argument still returns an error.
            config->help = true;
            continue;
        }
        if (arg == "--log-requests") {
            config->logRequests = true;
            continue;
        }
        if (!arg.starts_with("--")) return "unexpected argument \"" + std::string(arg) + "\"";
        arg.remove_prefix(2);
        std::string value;
        if (const std::size_t equals = arg.find('='); equals != std::string_view::npos) {
            value = std::string(arg.substr(equals + 1));
            arg = arg.substr(0, equals);
        } else if (i + 1 < argc) {
            // The next argument is the value whatever it looks like: "--db --help" sets the
            // database to "--help".
            value = argv[++i];
        } else {
            return "--" + std::string(arg) + " needs a value";
        }
        // Only the first page flag clears the list; the following ones add to it.
        if (arg == "store-page" && !pagesFromFlags) {
            config->storePages.clear();  // the flags replace the default and the variable
            pagesFromFlags = true;
        }
        if (std::string error = Apply(arg, value, config); !error.empty()) return error;
    }
    return "";
}

// The defaults in this text are written by hand and must be changed together with those in
// ServerConfig.
std::string ServerUsage() {
    return "usage: trambolt-scores [options]\n"
           "The game's score server: boards, score posts, today's mission and challenge.\n"
           "\n"
           "  --listen HOST:PORT  address to serve on (default 127.0.0.1:48700)     TRAMBOLT_SCORES_LISTEN\n"
           "  --db URL            sqlite:///path/scores.db or postgresql://...     TRAMBOLT_SCORES_DB\n"
           "                      (default sqlite://scores.db in the working folder)\n"
           "  --store-page URL    target of ChangeLink.php?index=N, N-th given     TRAMBOLT_SCORES_STORE_PAGE\n"
           "  --missions PATH     missions and challenges (default content/server/missions.json)\n"
           "                                                                       TRAMBOLT_SCORES_MISSIONS\n"
           "  --threads N         serving threads (default: usable cores)          TRAMBOLT_SCORES_THREADS\n"
           "  --timeout SECONDS   time for a request to arrive whole (default 10)  TRAMBOLT_SCORES_TIMEOUT\n"
           "  --board-cache-ms MS how long a board reply is kept over PostgreSQL    TRAMBOLT_SCORES_BOARD_CACHE_MS\n"
           "                      (default 250; boards lag that much behind other\n"
           "                      processes' posts; 0 reads the database every time)\n"
           "  --log-requests      log every served request, not only refusals\n"
           "  --help              this text\n";
}

std::string DefaultMissionsPath() {
    namespace fs = std::filesystem;
    const fs::path relative = fs::path("server") / "missions.json";
    // The folder named by the variable wins without a check that the file exists.
    if (const char* content = std::getenv("TRAMBOLT_CONTENT"); content != nullptr && *content != '\0') {
        return (fs::path(content) / relative).string();
    }
    std::error_code ignored;
    // If the link cannot be read the path is empty, the loop is skipped and the source tree is
    // used.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ignored);
    // For /opt/t/bin/app this tries /opt/t/bin, /opt/t and /opt, nearest first, and stops before
    // the root.
    for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
        if (fs::exists(dir / "content" / relative, ignored)) return (dir / "content" / relative).string();
    }
    return (fs::path(TRAMBOLT_SOURCE_DIR) / "content" / relative).string();
}

int UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // The call fails when the kernel's CPU mask does not fit cpu_set_t; one core is then assumed.
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    const int count = CPU_COUNT(&set);
    return count < 1 ? 1 : count;
}

}  // namespace scores
