#include "servers/scores/pq_library.h"

#include <dlfcn.h>

#include <mutex>

namespace scores {

namespace {

// The library's file by its ABI's name (libpq has been at version 5 since PostgreSQL 8.0).
constexpr const char* kLibraryFile = "libpq.so.5";

struct Loaded {
    PqLibrary table;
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
#define TRAMBOLT_PQ_RESOLVE(name)                                                                      \
    loaded.table.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));                     \
    if (!loaded.table.name) {                                                                          \
        loaded.error = std::string(kLibraryFile) + " has no " #name;                                   \
        return loaded;                                                                                 \
    }
    TRAMBOLT_PQ_FUNCTIONS(TRAMBOLT_PQ_RESOLVE)
#undef TRAMBOLT_PQ_RESOLVE
    loaded.ok = true;
    return loaded;
}

}  // namespace

const PqLibrary* LoadPq(std::string* error) {
    static std::once_flag once;
    static Loaded loaded;
    std::call_once(once, [] { loaded = Load(); });
    if (!loaded.ok && error) *error = loaded.error;
    return loaded.ok ? &loaded.table : nullptr;
}

}  // namespace scores
