#pragma once
// The folder where the game keeps what it writes for the player: the settings store, the device
// identifier and the like, and the lock that keeps it to one game at a time.
#include <filesystem>
#include <string>

namespace engine {

/// The folder given to SetUserDataFolder, else $XDG_DATA_HOME/trambolt (when that is an absolute
/// path), else $HOME/.local/share/trambolt. It is created when missing (a failure, or a file in
/// its place, is logged once per call and the path is still returned, so the write that follows
/// reports its own error). Main thread only.
std::filesystem::path UserDataFolder();

/// Overrides the folder (the game's `--data-dir`); an empty path restores the default.
void SetUserDataFolder(const std::filesystem::path& folder);

/// One game per data folder. Two copies writing one store would overwrite each other's progress
/// (the last writer wins), so the game holds this lock for its whole life and a second copy is
/// refused at once rather than kept waiting.
///
/// The lock is an advisory flock(2), exclusive and never waiting, on the file "lock" in the folder
/// (created when missing, left in place). The kernel drops it when the holder's file is closed or
/// the process ends in any way, SIGKILL included, so a crash never leaves a stale lock. It binds
/// only programs that ask for it. A flock belongs to one open file: a second Acquire on the same
/// folder, from this process or a forked child, is refused as well while the first is held.
class DataFolderLock {
public:
    enum class Outcome {
        held,    ///< this object holds the folder now
        busy,    ///< another holder (another copy of the game) has it
        failed,  ///< the lock file cannot be made or locked; `error` says why
    };
    DataFolderLock() = default;
    ~DataFolderLock() { Release(); }
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    /// Tries once to lock `folder` (which must exist). Releases what this object held before.
    Outcome Acquire(const std::filesystem::path& folder, std::string& error);
    void Release();
    bool Held() const { return fd_ >= 0; }

    static constexpr const char* kFileName = "lock";

private:
    int fd_ = -1;
};

}  // namespace engine
