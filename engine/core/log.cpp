/*
 * Sends each line that reaches the minimum level either to the installed sink or to standard
 * error. Sink and level live in function-local statics, built on first use, so logging works even
 * while other globals are still being constructed.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine::Log {

namespace {
std::function<void(LogLevel, std::string_view)>& Sink() {
    static std::function<void(LogLevel, std::string_view)> sink;
    return sink;
}
LogLevel& MinLevel() {
    static LogLevel level = LogLevel::info;
    return level;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::info: return "";
        case LogLevel::warning: return "warning: ";
        case LogLevel::error: return "error: ";
    }
    return "";
}
}  // namespace

void Write(LogLevel level, std::string_view line) {
    // Relies on LogLevel listing its values from least to most severe.
    if (level < MinLevel()) return;
    if (Sink()) {
        // The sink gets the bare line, without prefix or newline.
        Sink()(level, line);
        return;
    }
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
}

void Info(std::string_view line) { Write(LogLevel::info, line); }
void Warning(std::string_view line) { Write(LogLevel::warning, line); }
void Error(std::string_view line) { Write(LogLevel::error, line); }
void SetSink(std::function<void(LogLevel, std::string_view)> sink) { Sink() = std::move(sink); }
void SetMinimumLevel(LogLevel level) { MinLevel() = level; }

}  // namespace engine::Log
