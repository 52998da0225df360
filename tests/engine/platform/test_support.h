#pragma once
// Support code for the platform tests: a fresh folder per test (tests/support), a capture of the log lines written
// meanwhile, and environment variables set for the length of a scope.
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <optional>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/support/temp_folder.h"

namespace engine::test {

using ::test::TempFolder;

struct LogCapture {
    struct Line {
        LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;
    LogCapture() {
        Log::SetSink([this](LogLevel level, std::string_view text) { lines.push_back({level, std::string(text)}); });
    }
    ~LogCapture() { Log::SetSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    size_t Count(LogLevel level) const {
        size_t n = 0;
        for (const Line& l : lines) n += l.level == level;
        return n;
    }
};

// Sets (or, with nullopt, unsets) one environment variable and restores it at the end of the scope.
class ScopedEnv {
public:
    ScopedEnv(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) old_ = old;
        Apply(value);
    }
    ~ScopedEnv() { Apply(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Apply(const std::optional<std::string>& value) {
        if (value)
            ::setenv(name_.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }
    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace engine::test
