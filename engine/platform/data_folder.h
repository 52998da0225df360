#pragma once
// The folder where the game keeps what it writes for the player: the settings store, the device
// identifier and the like.
#include <filesystem>

namespace engine {

/// The folder given to SetUserDataFolder, else $XDG_DATA_HOME/trambolt (when that is an absolute
/// path), else $HOME/.local/share/trambolt. It is created when missing (a failure is logged once
/// per call and the path is still returned, so the write that follows reports its own error).
/// Main thread only.
std::filesystem::path UserDataFolder();

/// Overrides the folder (the game's `--data-dir`); an empty path restores the default.
void SetUserDataFolder(const std::filesystem::path& folder);

}  // namespace engine
