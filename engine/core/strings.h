#pragma once
// Text helpers used across the game: splitting and joining ";"-lists, trimming.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Splits at every `sep`; "" gives one empty part, "a;" gives "a" and "".
std::vector<std::string> Split(std::string_view text, char sep);
std::string Join(const std::vector<std::string>& parts, std::string_view sep);
bool StartsWith(std::string_view text, std::string_view prefix);
/// Removes every occurrence of `c`.
std::string RemoveAll(std::string_view text, char c);

}  // namespace engine
