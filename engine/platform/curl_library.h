#pragma once
// libcurl, opened when the first web request is made rather than when the game starts: it and the
// libraries it pulls in (TLS, Kerberos, LDAP, ...) are a quarter of the libraries a start would
// otherwise map and relocate, and a run that sends nothing never needs them. The web client calls
// libcurl through this table. Include only from .cpp files.
#include <curl/curl.h>

#include <string>

#include "engine/core/opened_library.h"

namespace engine {

#define TRAMBOLT_CURL_FUNCTIONS(X)                                                                     \
    X(curl_global_init) X(curl_easy_init) X(curl_easy_cleanup) X(curl_easy_setopt) X(curl_easy_getinfo) \
    X(curl_easy_escape) X(curl_easy_strerror) X(curl_free) X(curl_multi_init) X(curl_multi_cleanup)     \
    X(curl_multi_add_handle) X(curl_multi_remove_handle) X(curl_multi_perform) X(curl_multi_info_read)

/// libcurl's functions the web client uses, each under its own name.
struct CurlLibrary {
    TRAMBOLT_CURL_FUNCTIONS(TRAMBOLT_FUNCTION_POINTER)
};

/// The table, the library opened and globally initialised on the first call (later calls answer
/// the first one's outcome; any thread); null when the library or one of its functions is missing,
/// `error` (when given) then saying which.
const CurlLibrary* LoadCurl(std::string* error = nullptr);

}  // namespace engine
