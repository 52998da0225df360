#include "engine/platform/curl_library.h"

#include "engine/core/opened_library.h"

namespace engine {

namespace {

// The library's file by its ABI's name: libcurl has kept version 4 of its interface since 2006.
constexpr const char* kLibraryFile = "libcurl.so.4";

bool Fill(CurlLibrary& table, std::string& error) {
    void* const handle[] = {OpenLibraryForGood(kLibraryFile, error)};
    if (!handle[0]) return false;
#define TRAMBOLT_CURL_RESOLVE(name) \
    if (!FindFunction(handle, kLibraryFile, #name, table.name, error)) return false;
    TRAMBOLT_CURL_FUNCTIONS(TRAMBOLT_CURL_RESOLVE)
#undef TRAMBOLT_CURL_RESOLVE
    if (table.curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        error = "libcurl's global initialisation failed";
        return false;
    }
    return true;
}

}  // namespace

const CurlLibrary* LoadCurl(std::string* error) { return FillTableOnce<CurlLibrary>(Fill, error); }

}  // namespace engine
