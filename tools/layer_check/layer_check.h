#pragma once
// The layer check: walks the source tree and holds every quoted include against the layer rules.
#include <filesystem>
#include <string>
#include <vector>

namespace layer_check {

struct CheckResult {
    bool rulesRead = false;             // false when the rules file could not be read
    std::vector<std::string> problems;  // one line each, "<file>:<line>: ..."; empty when clean
};

/// Checks the tree under `sourceRoot` against `rulesFile`. Reported, in this order:
///  - the rules' own faults (malformed lines, uses of undeclared units) and every cycle of the uses;
///  - per .h/.cpp/.inc file under a root (the first folder of any unit; a missing root folder is
///    skipped), sorted by path: the file lying in a folder that is neither a unit nor a part of
///    one; an include of a unit it may not use, unless listed as known; an include of a missing
///    file under a root;
///  - known violations that no longer occur.
/// Paths in the lines are relative to `sourceRoot`; the rules file is named relative to it when it
/// lies inside.
CheckResult CheckTree(const std::filesystem::path& sourceRoot, const std::filesystem::path& rulesFile);

}  // namespace layer_check
