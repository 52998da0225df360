#include "engine/platform/data_folder.h"

#include <pwd.h>
#include <unistd.h>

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
    if (home && *home) return home;
    // Without $HOME (a stripped service environment) the password database still knows it.
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir) return entry->pw_dir;
    return std::filesystem::current_path();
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
    if (ec) Log::Warning("cannot create the user data folder " + folder.string() + ": " + ec.message());
    return folder;
}

void SetUserDataFolder(const std::filesystem::path& folder) { Override() = folder; }

}  // namespace engine
