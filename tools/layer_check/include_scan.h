#pragma once
// Finds the quoted includes of one C++ source file.
#include <string>
#include <string_view>
#include <vector>

namespace layer_check {

struct QuotedInclude {
    int line = 0;      // 1-based
    std::string path;  // as written between the quotes
};

/// Every `#include "..."` of `source`, in order. Spaces may stand around the '#'. Skipped: includes
/// inside block comments, line comments (also continued with a trailing backslash) and raw string
/// literals, and in `#if 0` / `#if false` branches (up to their `#else`, `#elif` or `#endif`).
/// Angle-bracket includes are not reported.
std::vector<QuotedInclude> ScanQuotedIncludes(std::string_view source);

}  // namespace layer_check
