#include "engine/platform/curl_library.h"

#include <dlfcn.h>

#include <mutex>

namespace engine {

namespace {

// The library's file by its ABI's name: libcurl has kept version 4 of its interface since 2006.
constexpr const char* kLibraryFile = "libcurl.so.4";

struct Loaded {
    CurlLibrary table;
    bool ok = false;
    std::string error;
};

Loaded Load() {
    Loaded loaded;
    // Kept open for the rest of the process: the table points into it.
    void* handle = dlopen(kLibraryFile, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        loaded.error = std::string("cannot open ") + kLibraryFile + (why ? std::string(": ") + why : "");
        return loaded;
    }
#define TRAMBOLT_CURL_RESOLVE(name)                                                                    \
    loaded.table.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));                     \
    if (!loaded.table.name) {                                                                          \
        loaded.error = std::string(kLibraryFile) + " has no " #name;                                   \
        return loaded;                                                                                 \
    }
    TRAMBOLT_CURL_FUNCTIONS(TRAMBOLT_CURL_RESOLVE)
#undef TRAMBOLT_CURL_RESOLVE
    if (loaded.table.curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        loaded.error = "libcurl's global initialisation failed";
        return loaded;
    }
    loaded.ok = true;
    return loaded;
}

}  // namespace

const CurlLibrary* LoadCurl(std::string* error) {
    static std::once_flag once;
    static Loaded loaded;
    std::call_once(once, [] { loaded = Load(); });
    if (!loaded.ok && error) *error = loaded.error;
    return loaded.ok ? &loaded.table : nullptr;
}

}  // namespace engine
