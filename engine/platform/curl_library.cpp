#include "engine/platform/curl_library.h"

#include <mutex>

#include "engine/core/opened_library.h"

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
    void* const handle[] = {OpenLibraryForGood(kLibraryFile, loaded.error)};
    if (!handle[0]) return loaded;
#define TRAMBOLT_CURL_RESOLVE(name) \
    if (!FindFunction(handle, kLibraryFile, #name, loaded.table.name, loaded.error)) return loaded;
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
