#include "platform/recorder_video/libav_library.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>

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
    for (size_t i = 0; i < std::size(kLibraryFiles); ++i) {
        // Kept open for the rest of the process: the table points into them.
        handles[i] = dlopen(kLibraryFiles[i], RTLD_NOW | RTLD_LOCAL);
        if (!handles[i]) {
            const char* why = dlerror();
            loaded.error = std::string("cannot open ") + kLibraryFiles[i] + (why ? std::string(": ") + why : "");
            return loaded;
        }
    }
    // Each function from whichever library defines it (the first that has it).
    auto find = [&](const char* name) -> void* {
        for (void* h : handles)
            if (void* f = dlsym(h, name)) return f;
        return nullptr;
    };
#define TRAMBOLT_LIBAV_RESOLVE(name)                                                                   \
    loaded.table.name = reinterpret_cast<decltype(&::name)>(find(#name));                              \
    if (!loaded.table.name) {                                                                          \
        loaded.error = "FFmpeg's libraries have no " #name;                                            \
        return loaded;                                                                                 \
    }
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
