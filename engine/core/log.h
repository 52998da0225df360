#pragma once
// Plain-text log lines. By default they go to standard error; tests install a sink to read them.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { info, warning, error };

namespace Log {
void Info(std::string_view line);
void Warning(std::string_view line);
void Error(std::string_view line);
void Write(LogLevel level, std::string_view line);
/// Replaces where lines go; an empty function restores standard error.
void SetSink(std::function<void(LogLevel, std::string_view)> sink);
/// Lines below this level are dropped (the game's `--quiet` raises it).
void SetMinimumLevel(LogLevel level);
}  // namespace Log

}  // namespace engine
