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

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content, std::string* error) {
    auto fail = [error](std::string what) {
        if (error) *error = std::move(what);
        return false;
    };
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create " + tmp.string() + ": " + std::strerror(errno));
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
        return fail("cannot write " + tmp.string() + ": " + std::strerror(writeErrno));
    }
    if (::rename(tmp.c_str(), file.c_str()) != 0) {
        int renameErrno = errno;
        ::unlink(tmp.c_str());
        return fail("cannot rename " + tmp.string() + " over the file: " + std::strerror(renameErrno));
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

}  // namespace engine
