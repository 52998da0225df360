#pragma once
// The text table of the source tree's content, as the game reads it at start, for tests that build scenes or run game code
// without LoadGameContent. A table that does not load fails the test that asked for it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/text/all_languages.h"

namespace test {

inline void LoadTextTable() {
    std::string error;
    if (!AllLanguages::Load(AllLanguages::FileIn(std::filesystem::path(TRAMBOLT_SOURCE_DIR) / "content"), {}, error)) ADD_FAILURE() << error;
}

}  // namespace test
