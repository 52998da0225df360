#pragma once
// The check for a caller's mistake: a precondition of an engine call that the calling code broke
// (a null or foreign object, a NaN position, an operation name nothing registered).
//
//   if (!Check(size.x >= 0, "BoxCollider: negative size")) return {};
//
// Debug builds (NDEBUG not defined): writes "file:line (function): what" to standard error and
// aborts, so the mistake is found where it is made.
// Release builds: logs the same line as an error once per call site, or once per call site and key
// (see Mistake), and returns false so that the caller returns its neutral value (nothing done, null,
// empty) and the game keeps running.
//
// Only for mistakes of the calling code. An expected failure (a missing file, a bad reply, a damaged
// save) is a value or a logged line, never a Check.
#include <source_location>
#include <string_view>

namespace engine {

/// Reports a caller's mistake (see the top of this file). With a non-empty `onceKey` the release log
/// line is given once per call site and key (an unknown name is logged once per name).
void Mistake(std::string_view what, std::string_view onceKey = {},
             std::source_location where = std::source_location::current());

/// True when `condition` holds; otherwise reports `what` as a Mistake and returns false (release).
inline bool Check(bool condition, std::string_view what, std::source_location where = std::source_location::current()) {
    if (condition) [[likely]]
        return true;
    Mistake(what, {}, where);
    return false;
}

/// Whether a mistake aborts: true in debug builds, false in release. Tests set it to false to see
/// the release behaviour (logged once, neutral value); it returns the previous setting.
bool SetMistakesAbort(bool abort);

}  // namespace engine
