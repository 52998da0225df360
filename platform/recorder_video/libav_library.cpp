#include "platform/recorder_video/libav_library.h"

#include <atomic>

#include "engine/core/opened_library.h"

namespace platform {

namespace {

// The libraries by the file names of the versions the game was built against (their ABI).
constexpr const char* kLibraryFiles[] = {TRAMBOLT_LIBAVUTIL_FILE, TRAMBOLT_LIBSWSCALE_FILE, TRAMBOLT_LIBAVCODEC_FILE,
                                         TRAMBOLT_LIBAVFORMAT_FILE};

std::atomic<bool> librariesLoaded{false};

bool Fill(LibAv& table, std::string& error) {
    void* handles[std::size(kLibraryFiles)] = {};
    for (size_t i = 0; i < std::size(kLibraryFiles); ++i)
        if (!(handles[i] = engine::OpenLibraryForGood(kLibraryFiles[i], error))) return false;
    // Each function from whichever library defines it (the first that has it).
    const char* const library = "FFmpeg's libraries";
    TRAMBOLT_LIBAV_FUNCTIONS(TRAMBOLT_RESOLVE_FUNCTION)
    librariesLoaded = true;
    return true;
}

}  // namespace

const LibAv* LoadLibAv(std::string* error) { return engine::FillTableOnce<LibAv>(Fill, error); }

bool LibAvLoaded() { return librariesLoaded; }

}  // namespace platform
