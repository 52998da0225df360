#include "engine/platform/sdl/sdl_library.h"

#include "engine/core/opened_library.h"

namespace engine {

namespace {

// The library's file by its ABI's name: every SDL 2 release keeps it.
constexpr const char* kLibraryFile = "libSDL2-2.0.so.0";

bool Fill(SdlLibrary& table, std::string& error) {
    void* const handle[] = {OpenLibraryForGood(kLibraryFile, error)};
    if (!handle[0]) return false;
#define TRAMBOLT_SDL_RESOLVE(name) \
    if (!FindFunction(handle, kLibraryFile, #name, table.name, error)) return false;
    TRAMBOLT_SDL_FUNCTIONS(TRAMBOLT_SDL_RESOLVE)
#undef TRAMBOLT_SDL_RESOLVE
    return true;
}

}  // namespace

const SdlLibrary* LoadSdl(std::string* error) { return FillTableOnce<SdlLibrary>(Fill, error); }

}  // namespace engine
