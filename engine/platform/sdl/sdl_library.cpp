#include "engine/platform/sdl/sdl_library.h"

#include <mutex>

#include "engine/core/opened_library.h"

namespace engine {

namespace {

// The library's file by its ABI's name: every SDL 2 release keeps it.
constexpr const char* kLibraryFile = "libSDL2-2.0.so.0";

struct Loaded {
    SdlLibrary table;
    bool ok = false;
    std::string error;
};

Loaded Load() {
    Loaded loaded;
    void* const handle[] = {OpenLibraryForGood(kLibraryFile, loaded.error)};
    if (!handle[0]) return loaded;
#define TRAMBOLT_SDL_RESOLVE(name) \
    if (!FindFunction(handle, kLibraryFile, #name, loaded.table.name, loaded.error)) return loaded;
    TRAMBOLT_SDL_FUNCTIONS(TRAMBOLT_SDL_RESOLVE)
#undef TRAMBOLT_SDL_RESOLVE
    loaded.ok = true;
    return loaded;
}

}  // namespace

const SdlLibrary* LoadSdl(std::string* error) {
    static std::once_flag once;
    static Loaded loaded;
    std::call_once(once, [] { loaded = Load(); });
    if (!loaded.ok && error) *error = loaded.error;
    return loaded.ok ? &loaded.table : nullptr;
}

}  // namespace engine
