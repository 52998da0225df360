/*
 * Chooses the database backend from the address's prefix and hands it the opening, errors
 * included.
 */
#include "servers/scores/score_store.h"

#include "servers/scores/postgres_store.h"
#include "servers/scores/sqlite_store.h"

namespace scores {

std::unique_ptr<ScoreStore> OpenScoreStore(const std::string& url, std::string* error) {
    constexpr std::string_view kSqlite = "sqlite://";
    const std::string_view view = url;
    if (view.starts_with(kSqlite)) {
        const std::string path(view.substr(kSqlite.size()));
        if (path.empty()) {
            *error = "no file in " + url + " (use sqlite:///path/scores.db)";
            return nullptr;
        }
        return OpenSqliteStore(path, error);
    }
    if (view.starts_with("postgresql://") || view.starts_with("postgres://")) return OpenPostgresStore(url, error);
    *error = "unknown database address \"" + url + "\" (use sqlite:///path or postgresql://...)";
    return nullptr;
}

}  // namespace scores
