#pragma once
// The score store in PostgreSQL through libpq. The server keeps nothing of its own beside the
// connection, so several server processes may share one database.
#include <memory>
#include <string>

#include "servers/scores/score_store.h"

namespace scores {

/// `url` is a libpq connection URI ("postgresql://user@host:port/dbname"). Returns null and sets
/// `error` on failure.
std::unique_ptr<ScoreStore> OpenPostgresStore(const std::string& url, std::string* error);

}  // namespace scores
