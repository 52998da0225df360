#pragma once
// Replacing a file so that a crash or power cut at any moment leaves either the old or the new
// content, never a mix or a truncated file.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// Writes `content` to `<file>.tmp`, flushes it to disk, renames it over `file` and flushes the
/// folder. The folder must exist. On failure the old file is untouched, the temporary file is
/// removed, false is returned and `error` (when given) says what failed.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content, std::string* error = nullptr);

}  // namespace engine
