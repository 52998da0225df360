#pragma once
// Reads a whole file into memory.
#include <filesystem>
#include <string>

namespace engine {

/// The file's bytes in `out`; false (and `out` untouched) when it cannot be read.
bool ReadWholeFile(const std::filesystem::path& file, std::string& out);

}  // namespace engine
