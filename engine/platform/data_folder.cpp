/*
 * Picks and creates the folder for the player's data, and holds an exclusive flock on a file
 * inside such a folder. The path is worked out afresh on each request, from the override and then
 * from the environment, so a folder set later takes effect at the next call. The override is a
 * plain static without a lock.
 */
#include "engine/platform/data_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <cstdlib>
#include <system_error>

#include "engine/core/log.h"

namespace engine {

namespace {

std::filesystem::path& Override() {
    static std::filesystem::path folder;
    return folder;
}

std::filesystem::path HomeFolder() {
    const char* home = std::getenv("HOME");
    // An empty $HOME counts as unset; otherwise the data path would become relative to the working
    // folder.
    if (home && *home) return home;
    // Without $HOME (a stripped service environment) the password database still knows it.
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir) return entry->pw_dir;
    std::error_code ec;
    std::filesystem::path here = std::filesystem::current_path(ec);
    return ec ? std::filesystem::path(".") : here;
}

std::filesystem::path DefaultFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules say a relative value is invalid and must be ignored.
    if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "trambolt";
    return HomeFolder() / ".local" / "share" / "trambolt";
}

}  // namespace

std::filesystem::path UserDataFolder() {
    std::filesystem::path folder = Override().empty() ? DefaultFolder() : Override();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        // A second error code, so that these checks leave the message in `ec` intact for the log.
        std::error_code statusError;
        const bool notAFolder = std::filesystem::exists(folder, statusError) && !std::filesystem::is_directory(folder, statusError);
        Log::Warning("cannot create the user data folder " + folder.string() + ": " +
                     (notAFolder ? std::string("a file of that name is in its place") : ec.message()));
    }
    return folder;
}

DataFolderLock::Outcome DataFolderLock::Acquire(const std::filesystem::path& folder, std::string& error) {
    // Goes first because this object's own flock would make a second open of the same lock file
    // come back busy. A call that fails therefore leaves nothing held.
    Release();
    const std::filesystem::path file = folder / kFileName;
    // O_CLOEXEC keeps the descriptor out of programs this process starts, which could otherwise
    // hold the lock after the game ends.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0644);
    if (fd < 0) {
        error = "cannot open the lock file " + file.string() + ": " + std::strerror(errno);
        return Outcome::failed;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // Saved before close(), which may change errno.
        const int number = errno;
        ::close(fd);
        if (number == EWOULDBLOCK) {
            error = "already running on this data folder (" + folder.string() + ")";
            return Outcome::busy;
        }
        error = "cannot lock " + file.string() + ": " + std::strerror(number);
        return Outcome::failed;
    }
    fd_ = fd;
    return Outcome::held;
}

void DataFolderLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the only descriptor of the open file drops the flock
    fd_ = -1;
}

void SetUserDataFolder(const std::filesystem::path& folder) { Override() = folder; }

}  // namespace engine
