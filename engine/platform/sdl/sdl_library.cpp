#include "engine/platform/sdl/sdl_library.h"

namespace engine {

namespace {

// The library's file by its ABI's name: every SDL 2 release keeps it.
constexpr const char* kLibraryFile = "libSDL2-2.0.so.0";

bool Fill(SdlLibrary& table, std::string& error) {
    const char* const library = kLibraryFile;
    void* const handles[] = {OpenLibraryForGood(library, error)};
    if (!handles[0]) return false;
    TRAMBOLT_SDL_FUNCTIONS(TRAMBOLT_RESOLVE_FUNCTION)
    return true;
}

}  // namespace

const SdlLibrary* LoadSdl(std::string* error) { return FillTableOnce<SdlLibrary>(Fill, error); }

}  // namespace engine
