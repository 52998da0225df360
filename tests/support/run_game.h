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

inline RunResult RunGame(const std::string& args) {
    const std::string cmd = std::string(TRAMBOLT_BINARY) + " " + args + " 2>&1";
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
