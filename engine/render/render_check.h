#pragma once
// Internal to the renderer implementations: the check for a caller's mistake. It logs what went
// wrong, asserts in debug builds, and lets the caller return a neutral value in release builds.
#include <cassert>

#include "engine/core/log.h"

namespace engine::render_detail {

inline bool CallerCheck(bool ok, const char* what) {
    if (!ok) {
        Log::Error(what);
        assert(false && "renderer used wrongly; see the log line above");
    }
    return ok;
}

}  // namespace engine::render_detail
