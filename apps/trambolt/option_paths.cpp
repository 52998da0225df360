/*
 * Tests the paths of parsed options against the file system, stopping at the first that fails, so
 * `error` holds one message. Files to be written share CheckOutputFile; the data folder, script,
 * content folder and scene each have a test of their own, as they are used in other ways. The
 * checks write nothing, so their answer holds for this moment only and a later open can still
 * fail.
 */
#include "apps/trambolt/option_paths.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/content/content_library.h"

namespace fs = std::filesystem;

namespace {

// "--option: PATH: what is wrong", in the style of the other messages about files.
bool Fail(std::string& error, const char* option, const fs::path& path, const std::string& what) {
    error = std::string(option) + ": " + path.string() + ": " + what;
    return false;
}

// The write itself goes through a temporary file beside the target, renamed over it: what matters
// is the folder, and that the target is not something a rename must not replace.
bool CheckOutputFile(const char* option, const std::string& text, std::string& error) {
    const fs::path file(text);
    const std::string name = file.filename().string();
    // filename() is empty for a text that ends in a slash: "out/" gives "" and "out/.." gives
    // "..", so both are refused before the disk is asked.
    if (name.empty() || name == "." || name == "..") return Fail(error, option, file, "names a folder, not a file");
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (fs::is_directory(status)) return Fail(error, option, file, "is a folder, not a file");
    if (fs::exists(status) && !fs::is_regular_file(status))
        return Fail(error, option, file, "exists and is not a regular file");
    // A bare name such as "shot.png" has an empty parent path; "." stands in for it, so that
    // status and access have a folder to test.
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const fs::file_status folderStatus = fs::status(folder, ec);
    if (!fs::exists(folderStatus))
        return Fail(error, option, file, "the folder " + folder.string() + " does not exist");
    if (!fs::is_directory(folderStatus)) return Fail(error, option, file, folder.string() + " is not a folder");
    // Making an entry in a folder and renaming it there needs both write and search permission on
    // the folder.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return Fail(error, option, file, "the folder cannot be written: " + std::string(std::strerror(errno)));
    // A rename needs only the folder's permission; this test also refuses an existing target that
    // is itself write-protected.
    if (fs::exists(status) && ::access(file.c_str(), W_OK) != 0)
        return Fail(error, option, file, "cannot be written: " + std::string(std::strerror(errno)));
    return true;
}

}  // namespace

bool CheckOptionPaths(const GameOptions& options, std::string& error) {
    std::error_code ec;
    if (!options.dataDir.empty()) {
        // The overload with an error code does not throw. The file type it returns carries the
        // result, so `ec` is not read.
        const fs::file_status status = fs::status(options.dataDir, ec);
        if (fs::exists(status) && !fs::is_directory(status))
            return Fail(error, "--data-dir", options.dataDir, "is not a folder");
    }
    if (!options.stateJson.empty() && !CheckOutputFile("--state-json", options.stateJson, error)) return false;
    if (!options.screenshot.empty() && !CheckOutputFile("--screenshot", options.screenshot, error)) return false;
    if (!options.framing.empty() && !CheckOutputFile("--framing", options.framing, error)) return false;
    if (!options.record.empty() && !CheckOutputFile("--record", options.record, error)) return false;
    if (!options.script.empty()) {
        const fs::file_status status = fs::status(options.script, ec);
        if (!fs::exists(status)) return Fail(error, "--script", options.script, "cannot be read: it does not exist");
        if (!fs::is_regular_file(status))
            return Fail(error, "--script", options.script, "cannot be read: it is not a regular file");
        // Opening the file is the test of read permission; the temporary stream closes again at
        // once.
        if (!std::ifstream(options.script, std::ios::binary))
            return Fail(error, "--script", options.script, "cannot be read");
    }
    if (!options.contentDir.empty() && !fs::is_directory(options.contentDir, ec))
        return Fail(error, "--content", options.contentDir, "is not a folder");
    // With --content data and the scene Loading, the file looked for is data/scenes/Loading.json.
    const fs::path content = options.contentDir.empty() ? engine::DefaultContentFolder() : fs::path(options.contentDir);
    const fs::path scene = content / "scenes" / (options.scene + ".json");
    if (!fs::is_regular_file(scene, ec)) return Fail(error, "--scene", options.scene, "there is no " + scene.string());
    return true;
}
