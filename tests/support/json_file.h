#pragma once
// A JSON file read whole, for tests that link nlohmann_json. A missing or broken file throws
// nlohmann::json::parse_error, which fails the test that reads it.
#include <filesystem>
#include <nlohmann/json.hpp>

#include "tests/support/files.h"

namespace test {

inline nlohmann::json ReadJson(const std::filesystem::path& path) { return nlohmann::json::parse(ReadText(path)); }

}  // namespace test
