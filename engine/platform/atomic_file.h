#pragma once
// Replacing a file so that a crash or power cut at any moment leaves either the old or the new
// content, never a mix or a truncated file.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

struct FileError {
    std::string reason;  ///< short, for the player: "No space left on device", "Read-only file system"
    std::string detail;  ///< for the log: which step failed on which path, and the reason
};

/// Writes `content` to `<file>.tmp.<pid>` (named per process, so two processes never share one),
/// flushes it to disk, renames it over `file` and flushes the folder. The folder must exist. On
/// failure the old file is untouched, the temporary file is removed, false is returned and `error`
/// (when given) says what failed.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content, std::string* error = nullptr);
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content, FileError& error);

/// As WriteFileAtomically, and when `keepPrevious` the file being replaced stays as `previous`
/// (a hard link made before the rename; a rename where the file system has no hard links). At every
/// moment `file` or `previous` holds a whole generation: first `previous` is dropped (the file is
/// still there), then the file becomes `previous` too, then the new content is renamed over the file.
bool ReplaceFileKeepingPrevious(const std::filesystem::path& file, const std::filesystem::path& previous,
                                bool keepPrevious, std::string_view content, FileError& error);

/// The temporary name WriteFileAtomically uses for `file` in this process.
std::filesystem::path TemporaryNameFor(const std::filesystem::path& file);

}  // namespace engine
