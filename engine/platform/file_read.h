#pragma once
// Reading a small file whole, with every failure a value: a folder or a device in place of the
// file, a parent that is missing or is not a folder, no permission, a file over a size bound, or a
// path that leads outside the folder it must stay in. Nothing here throws.
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

struct FileRead {
    enum class Status {
        ok,       ///< `content` holds the whole file
        missing,  ///< no such file (a folder above it missing, or a file in a folder's place); `error` says which
        failed,   ///< something is there but cannot be used as the file; `error` says why
    };
    Status status = Status::missing;
    std::string content;
    /// One line naming the path and the cause ("... is a folder, not a file"); empty when ok.
    std::string error;
};

/// Reads `file` whole. More than `maxBytes` bytes is a failure (nothing past the bound is read).
/// With a `root`, the file must lie inside that folder both as written and once symbolic links
/// are followed; otherwise the read fails without opening anything. A FIFO or device in place of
/// the file fails at once instead of blocking.
FileRead ReadWholeFile(const std::filesystem::path& file, size_t maxBytes, const std::filesystem::path& root = {});

/// True when `path` lies inside `root` as written ("root/a/../b" does, "root/../x" does not) and
/// once symbolic links are followed (as far as they exist). Never throws.
bool LiesInside(const std::filesystem::path& path, const std::filesystem::path& root);

/// A name for a file that is set aside: "<file>.<what>-<YYYYmmdd-HHMMSS>" (local time), with
/// "-2", "-3", ... added when that name is taken.
std::filesystem::path SetAsideName(const std::filesystem::path& file, const std::string& what);

/// Renames `file` (a file, a folder, a link: whatever is there) to SetAsideName(file, what) and
/// returns the new name; empty with `error` set when it could not. The thing set aside is kept.
std::filesystem::path SetAside(const std::filesystem::path& file, const std::string& what, std::string& error);

}  // namespace engine
