#pragma once
// Where players and their scores live. One object is one database connection and is used by one
// thread at a time; each serving thread opens its own. Every statement is prepared once per
// connection and bound with values: request text never becomes SQL text.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "servers/scores/requests.h"

namespace scores {

struct BoardRow {
    std::string name;
    std::string avatar;
    std::int64_t score = 0;  ///< the best score, or the total wins on the two-player board
};

enum class Board { world, country, multiplayer };

class ScoreStore {
public:
    virtual ~ScoreStore() = default;

    /// Creates or updates the player keyed by (table, idUser): name, avatar and country replace
    /// the stored ones, the better of the stored and posted scores is kept, and the race counters
    /// are added (each total stops at 2^31 - 1). Returns "" or the database's reason.
    virtual std::string Post(const PlayerPost& post) = 0;

    /// Stores the posts in order in one transaction: all of them or, on failure, none.
    virtual std::string PostBatch(const std::vector<PlayerPost>& posts) = 0;

    /// Up to `query.limit` rows ranked best first; ties keep the order in which players first
    /// posted. The two-player board lists players with at least one win, ranked by wins.
    virtual std::string ReadBoard(Board board, const BoardQuery& query, std::vector<BoardRow>* rows) = 0;

    /// A number that changes whenever a board this connection reads may have changed, so that
    /// a reply may be kept until it does; 0 when the store cannot tell (then nothing is kept).
    virtual std::uint64_t ChangeCounter() { return 0; }

    /// Called once on each connection that will do this process's writes.
    virtual void BecomeWriter() {}
    /// Called on a writing connection after each batch of writes has been answered: the moment
    /// for upkeep that must not run inside a write (SQLite starts its log over here).
    virtual void AfterWrites() {}

    /// How many writing connections pay off: 1 where the database writes one transaction at a
    /// time whatever the number of connections.
    virtual int UsefulWriters() const { return 1; }
};

/// Opens the store named by `url`: "sqlite:///path/file.db" (a relative path after "sqlite://"
/// is taken from the working folder) or a PostgreSQL URL ("postgresql://..." or "postgres://..."). The schema is created or migrated
/// on open. Returns null and sets `error` on failure.
std::unique_ptr<ScoreStore> OpenScoreStore(const std::string& url, std::string* error);

/// The highest race-counter total kept per player.
inline constexpr std::int64_t kMaxRaceTotal = 2'147'483'647;

}  // namespace scores
