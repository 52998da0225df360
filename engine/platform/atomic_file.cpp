#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool Fail(FileError& error, const std::string& what, int number) {
    error.reason = std::strerror(number);
    error.detail = what + ": " + error.reason;
    return false;
}

// Writes and flushes the temporary file; removes it again on failure.
bool WriteTemporary(const std::filesystem::path& tmp, std::string_view content, FileError& error) {
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return Fail(error, "cannot create " + tmp.string(), errno);
    // The data must be on disk before the rename makes it the file; otherwise a power cut could
    // leave a renamed but empty file.
    bool written = WriteAll(fd, content) && ::fsync(fd) == 0;
    int writeErrno = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        writeErrno = errno;
    }
    if (!written) {
        ::unlink(tmp.c_str());
        return Fail(error, "cannot write " + tmp.string(), writeErrno);
    }
    return true;
}

bool RenameOver(const std::filesystem::path& tmp, const std::filesystem::path& file, FileError& error) {
    if (::rename(tmp.c_str(), file.c_str()) != 0) {
        int renameErrno = errno;
        ::unlink(tmp.c_str());
        return Fail(error, "cannot rename " + tmp.string() + " over " + file.string(), renameErrno);
    }
    // Flushing the folder makes the rename itself durable. A failure here is not reported: the new
    // file is already in place.
    std::filesystem::path folder = file.parent_path();
    int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace

std::filesystem::path TemporaryNameFor(const std::filesystem::path& file) {
    std::filesystem::path tmp = file;
    tmp += ".tmp." + std::to_string(::getpid());
    return tmp;
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content, FileError& error) {
    const std::filesystem::path tmp = TemporaryNameFor(file);
    return WriteTemporary(tmp, content, error) && RenameOver(tmp, file, error);
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content, std::string* error) {
    FileError failure;
    if (WriteFileAtomically(file, content, failure)) return true;
    if (error) *error = failure.detail;
    return false;
}

bool ReplaceFileKeepingPrevious(const std::filesystem::path& file, const std::filesystem::path& previous,
                                bool keepPrevious, std::string_view content, FileError& error) {
    const std::filesystem::path tmp = TemporaryNameFor(file);
    if (!WriteTemporary(tmp, content, error)) return false;
    if (keepPrevious) {
        if (::unlink(previous.c_str()) != 0 && errno != ENOENT) {
            int number = errno;
            ::unlink(tmp.c_str());
            return Fail(error, "cannot remove the older generation " + previous.string(), number);
        }
        if (::link(file.c_str(), previous.c_str()) != 0) {
            // Without hard links the file moves to `previous`: for a moment only `previous` holds
            // a generation, which the reader falls back to.
            if (::rename(file.c_str(), previous.c_str()) != 0) {
                int number = errno;
                ::unlink(tmp.c_str());
                return Fail(error, "cannot keep " + file.string() + " as " + previous.string(), number);
            }
        }
    }
    return RenameOver(tmp, file, error);
}

}  // namespace engine
