#pragma once
// Runs the game executable (TRAMBOLT_BINARY, set by the test's CMake target) as a player or a script
// would, with its standard output and standard error collected.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace test {

struct RunResult {
    int status = -1;     ///< exit status, -1 when the process did not exit normally
    std::string output;  ///< standard output and standard error
};

/// `args` and `before` are shell text: `before` runs in the same shell just ahead of the game, for
/// variables and limits ("HOME=/tmp/h", "ulimit -f 8;").
inline RunResult RunGame(const std::string& args, const std::string& before = "") {
    const std::string cmd = before + " " + std::string(TRAMBOLT_BINARY) + " " + args + " 2>&1";
    RunResult r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.output.append(buf.data(), n);
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

}  // namespace test
