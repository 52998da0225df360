#include "platform/recorder_video/libav_library.h"

#include <atomic>
#include <mutex>

#include "engine/core/opened_library.h"

namespace platform {

namespace {

struct Loaded {
    LibAv table;
    bool ok = false;
    std::string error;
};

// The libraries by the file names of the versions the game was built against (their ABI).
constexpr const char* kLibraryFiles[] = {TRAMBOLT_LIBAVUTIL_FILE, TRAMBOLT_LIBSWSCALE_FILE, TRAMBOLT_LIBAVCODEC_FILE,
                                         TRAMBOLT_LIBAVFORMAT_FILE};

Loaded Load() {
    Loaded loaded;
    void* handles[std::size(kLibraryFiles)] = {};
    for (size_t i = 0; i < std::size(kLibraryFiles); ++i)
        if (!(handles[i] = engine::OpenLibraryForGood(kLibraryFiles[i], loaded.error))) return loaded;
    // Each function from whichever library defines it (the first that has it).
#define TRAMBOLT_LIBAV_RESOLVE(name) \
    if (!engine::FindFunction(handles, "FFmpeg's libraries", #name, loaded.table.name, loaded.error)) return loaded;
    TRAMBOLT_LIBAV_FUNCTIONS(TRAMBOLT_LIBAV_RESOLVE)
#undef TRAMBOLT_LIBAV_RESOLVE
    loaded.ok = true;
    return loaded;
}

std::atomic<bool> librariesLoaded{false};

}  // namespace

const LibAv* LoadLibAv(std::string* error) {
    static std::once_flag once;
    static Loaded loaded;
    std::call_once(once, [] {
        loaded = Load();
        librariesLoaded = loaded.ok;
    });
    if (!loaded.ok && error) *error = loaded.error;
    return loaded.ok ? &loaded.table : nullptr;
}

bool LibAvLoaded() { return librariesLoaded; }

}  // namespace platform
