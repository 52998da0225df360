/*
 * Reads a whole file into memory within a size limit and a folder limit, and renames unwanted
 * files out of the way. ReadWholeFile checks the path, opens it, checks what was opened and reads
 * to the end; each return after a successful open closes the descriptor first. Outcomes come back
 * as a status with a message, and a missing file is kept apart from a failure so that a caller can
 * treat absence as normal.
 */
#include "engine/platform/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

namespace engine {

namespace {

// Compares whole components, so /data2 is not inside /data although its text begins the same. A
// path equal to the prefix counts as inside.
bool StartsWith(const std::filesystem::path& path, const std::filesystem::path& prefix) {
    auto p = path.begin();
    for (auto q = prefix.begin(); q != prefix.end(); ++q, ++p) {
        // A prefix such as "/data/" ends in an empty component with no counterpart in "/data/x";
        // reaching it means that all the components before it matched.
        if (q->empty() && std::next(q) == prefix.end()) return true;  // a trailing separator
        if (p == path.end() || *p != *q) return false;
    }
    return true;
}

// What an open() failure means for the caller, with the path named.
FileRead Failure(const std::filesystem::path& file, int error) {
    FileRead read;
    read.status = FileRead::Status::failed;
    const std::filesystem::path folder = file.parent_path();
    switch (error) {
        case ENOENT: {
            read.status = FileRead::Status::missing;
            std::error_code ec;
            read.error = !folder.empty() && !std::filesystem::exists(folder, ec)
                             ? "the folder " + folder.string() + " of " + file.filename().string() + " does not exist"
                             : file.string() + " does not exist";
            break;
        }
        case ENOTDIR:  // nothing can be there: no such file
            read.status = FileRead::Status::missing;
            read.error = "a part of the path " + file.string() + " is a file, not a folder";
            break;
        case EACCES:
        case EPERM: read.error = "no permission to read " + file.string(); break;
        case EISDIR: read.error = file.string() + " is a folder, not a file"; break;
        case ELOOP: read.error = file.string() + " is a loop of symbolic links"; break;
        default: read.error = "cannot read " + file.string() + ": " + std::strerror(error); break;
    }
    return read;
}

}  // namespace

// Checks twice: the normalised text catches "..", so /data/../etc/x is judged as /etc/x, and the
// resolved paths catch a symbolic link inside the root that points out of it. weakly_canonical
// accepts a path whose last parts do not exist, so a missing file still gets an answer. An empty
// root sets no limit.
bool LiesInside(const std::filesystem::path& path, const std::filesystem::path& root) {
    if (root.empty()) return true;
    const std::filesystem::path absoluteRoot = std::filesystem::absolute(root).lexically_normal();
    const std::filesystem::path absolutePath = std::filesystem::absolute(path).lexically_normal();
    if (!StartsWith(absolutePath, absoluteRoot)) return false;
    std::error_code ec;
    const std::filesystem::path realRoot = std::filesystem::weakly_canonical(absoluteRoot, ec);
    if (ec) return true;  // nothing to follow: the lexical answer stands
    const std::filesystem::path realPath = std::filesystem::weakly_canonical(absolutePath, ec);
    if (ec) return true;
    return StartsWith(realPath, realRoot);
}

FileRead ReadWholeFile(const std::filesystem::path& file, size_t maxBytes, const std::filesystem::path& root) {
    FileRead read;
    try {
        if (!LiesInside(file, root)) {
            read.status = FileRead::Status::failed;
            read.error = file.string() + " leads outside its folder " + root.string();
            return read;
        }
    } catch (const std::exception& e) {  // absolute() may throw when the working folder is gone
        read.status = FileRead::Status::failed;
        read.error = "cannot resolve " + file.string() + ": " + e.what();
        return read;
    }
    // O_NONBLOCK lets the open of a FIFO without a writer return at once instead of hanging; the
    // check for a regular file below then turns it away.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return Failure(file, errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        int error = errno;
        ::close(fd);
        return Failure(file, error);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return S_ISDIR(info.st_mode) ? Failure(file, EISDIR)
                                     : FileRead{FileRead::Status::failed, "", file.string() + " is not a regular file"};
    }
    auto tooLarge = [&] {
        ::close(fd);
        return FileRead{FileRead::Status::failed, "",
                        file.string() + " is larger than the " + std::to_string(maxBytes) + " bytes it may hold"};
    };
    if (static_cast<uintmax_t>(info.st_size) > maxBytes) return tooLarge();
    std::string content;
    content.resize(static_cast<size_t>(info.st_size) + 1);  // one more, to see a file that grew
    size_t have = 0;
    // With a size of 10 the buffer is 11: once 10 bytes are in, the next read finds the end and
    // returns 0. A file that fills the extra byte makes the buffer double, up to maxBytes + 1, so
    // a single byte over the limit is enough to be noticed.
    while (true) {
        if (have == content.size()) {
            if (content.size() > maxBytes) return tooLarge();
            content.resize(std::min(content.size() * 2, maxBytes + 1));
        }
        ssize_t n = ::read(fd, content.data() + have, content.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            int error = errno;
            ::close(fd);
            return Failure(file, error);
        }
        if (n == 0) break;
        have += static_cast<size_t>(n);
        if (have > maxBytes) return tooLarge();
    }
    ::close(fd);
    content.resize(have);
    read.status = FileRead::Status::ok;
    read.content = std::move(content);
    return read;
}

std::filesystem::path SetAsideName(const std::filesystem::path& file, const std::string& what) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = file.string() + "." + what + "-" + stamp;
    std::filesystem::path name = base;
    struct stat info {};
    // lstat also sees a dangling link, so its name counts as taken; rename would silently replace
    // a file of that name. A second file set aside within the same second ends in "-2", a third in
    // "-3".
    for (int n = 2; ::lstat(name.c_str(), &info) == 0; ++n) name = base + "-" + std::to_string(n);
    return name;
}

std::filesystem::path SetAside(const std::filesystem::path& file, const std::string& what, std::string& error) {
    std::filesystem::path name = SetAsideName(file, what);
    if (::rename(file.c_str(), name.c_str()) != 0) {
        error = "cannot set " + file.string() + " aside as " + name.filename().string() + ": " + std::strerror(errno);
        return {};
    }
    return name;
}

}  // namespace engine
