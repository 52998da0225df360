#pragma once
// For the length of a scope, a caller's mistake behaves as in a release build (logged, not
// aborting), and the error lines logged meanwhile are kept in `errors`.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/check.h"
#include "engine/core/log.h"

namespace test {

class ReleaseMistakes {
public:
    ReleaseMistakes() : aborting_(engine::SetMistakesAbort(false)) {
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::error) errors.emplace_back(line);
        });
    }
    ~ReleaseMistakes() {
        engine::Log::SetSink({});
        engine::SetMistakesAbort(aborting_);
    }
    ReleaseMistakes(const ReleaseMistakes&) = delete;
    ReleaseMistakes& operator=(const ReleaseMistakes&) = delete;

    std::vector<std::string> errors;

private:
    bool aborting_;
};

}  // namespace test
