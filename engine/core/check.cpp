#include "engine/core/check.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {

#ifdef NDEBUG
bool gAbort = false;
#else
bool gAbort = true;
#endif

// The file as written in the repository: the build hands the compiler full paths.
std::string_view RepoPath(std::string_view file) {
#ifdef TRAMBOLT_SOURCE_DIR
    constexpr std::string_view root = TRAMBOLT_SOURCE_DIR "/";
    if (file.starts_with(root)) file.remove_prefix(root.size());
#endif
    return file;
}

}  // namespace

void Mistake(std::string_view what, std::string_view onceKey, std::source_location where) {
    std::string line = std::string(RepoPath(where.file_name())) + ":" + std::to_string(where.line()) + " (" +
                       where.function_name() + "): " + std::string(what);
    if (gAbort) {
        std::fprintf(stderr, "caller's mistake at %s\n", line.c_str());
        std::fflush(stderr);
        std::abort();
    }
    // Once per call site (and key): a mistake made every frame must not flood the log. The sound
    // device's callback runs on a thread of its own, hence the lock.
    static std::mutex lock;
    static std::set<std::string> reported;
    std::string site = std::string(where.file_name()) + ":" + std::to_string(where.line()) + "#" + std::string(onceKey);
    {
        std::lock_guard guard(lock);
        if (!reported.insert(std::move(site)).second) return;
    }
    Log::Error("caller's mistake at " + line);
}

bool SetMistakesAbort(bool abort) {
    bool previous = gAbort;
    gAbort = abort;
    return previous;
}

}  // namespace engine
