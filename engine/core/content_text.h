#pragma once
// Limits on the text of a content or configuration file (JSON), checked before it is parsed, so
// that a damaged or hostile file fails with a message instead of exhausting memory or the stack.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// The most bytes one content file may hold (the largest of the game's is under 100 KiB).
inline constexpr size_t kMaxContentFileBytes = size_t{4} << 20;
/// The deepest nesting of lists and objects in one content file.
inline constexpr int kMaxContentDepth = 64;

/// True when `text` holds at most kMaxContentFileBytes and nests lists and objects at most
/// kMaxContentDepth deep (brackets in strings and comments do not count). Otherwise false with
/// `error` = "<name>: <what is wrong>". Says nothing about whether the text is valid JSON.
bool CheckContentText(std::string_view text, const std::string& name, std::string& error);

/// Reads `file` when it holds at most kMaxContentFileBytes, without reading a larger one.
/// False with `error` = "<name>: cannot read" or "<name>: ... bytes, more than ..." otherwise.
bool ReadContentFile(const std::filesystem::path& file, const std::string& name, std::string& out,
                     std::string& error);

}  // namespace engine
