#include "engine/platform/curl_library.h"

#include "engine/core/opened_library.h"

namespace engine {

namespace {

// The library's file by its ABI's name: libcurl has kept version 4 of its interface since 2006.
constexpr const char* kLibraryFile = "libcurl.so.4";

bool Fill(CurlLibrary& table, std::string& error) {
    const char* const library = kLibraryFile;
    void* const handles[] = {OpenLibraryForGood(library, error)};
    if (!handles[0]) return false;
    TRAMBOLT_CURL_FUNCTIONS(TRAMBOLT_RESOLVE_FUNCTION)
    if (table.curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        error = "libcurl's global initialisation failed";
        return false;
    }
    return true;
}

}  // namespace

const CurlLibrary* LoadCurl(std::string* error) { return FillTableOnce<CurlLibrary>(Fill, error); }

}  // namespace engine
