#pragma once
// The score store in one SQLite file in WAL mode, created on first open.
#include <memory>
#include <string>

#include "servers/scores/score_store.h"

namespace scores {

/// `path` is a file path or ":memory:". Returns null and sets `error` on failure.
std::unique_ptr<ScoreStore> OpenSqliteStore(const std::string& path, std::string* error);

}  // namespace scores
