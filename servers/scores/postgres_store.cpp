/*
 * Keeps score boards in PostgreSQL over a single libpq connection. OpenPostgresStore loads the
 * library, connects and hands the connection to a PostgresStore, whose Open brings the schema up
 * to date and prepares one statement for posting and three for reading. Posts and board reads then
 * run those statements by name. Failures travel as text, with an empty string meaning success. The
 * class has no lock of its own and libpq does not allow concurrent use of a connection, so calls
 * on one store must not overlap.
 */
#include "servers/scores/postgres_store.h"

#include <array>
#include <cstdlib>
#include <tuple>
#include <utility>

#include "servers/scores/pq_library.h"

namespace scores {
namespace {

// Each entry moves the schema from version i to i + 1, kept in the one-row table schema_version.
constexpr std::array kMigrations = {
    // 1: players keyed by (board, id_user); `seq` keeps the order of first posts for ties.
    "CREATE TABLE players ("
    "  seq BIGSERIAL NOT NULL, board TEXT NOT NULL, id_user TEXT NOT NULL, name TEXT NOT NULL,"
    "  avatar TEXT NOT NULL, country TEXT NOT NULL, score BIGINT NOT NULL, win BIGINT NOT NULL,"
    "  lose BIGINT NOT NULL, fail BIGINT NOT NULL, PRIMARY KEY (board, id_user));"
    "CREATE INDEX players_by_score ON players (board, score DESC, seq);"
    "CREATE INDEX players_by_country ON players (board, country, score DESC, seq);"
    "CREATE INDEX players_by_wins ON players (board, win DESC, seq) WHERE win > 0;",
};

// The best score is kept while the counters add up: a row with score 900 and win 3 that gets a
// post with score 700 and win 2 ends at 900 and 5. LEAST caps a total, so 2147483640 + 10 becomes
// 2147483647. An existing row keeps its seq, and with it its place among equal scores. The
// parameter order must match PostValues::pointers.
constexpr const char* kPostSql =
    "INSERT INTO players AS p (board, id_user, name, avatar, country, score, win, lose, fail)"
    " VALUES ($1, $2, $3, $4, $5, $6::bigint, $7::bigint, $8::bigint, $9::bigint)"
    " ON CONFLICT (board, id_user) DO UPDATE SET name = EXCLUDED.name, avatar = EXCLUDED.avatar,"
    " country = EXCLUDED.country, score = GREATEST(p.score, EXCLUDED.score),"
    " win = LEAST(p.win + EXCLUDED.win, 2147483647), lose = LEAST(p.lose + EXCLUDED.lose, 2147483647),"
    " fail = LEAST(p.fail + EXCLUDED.fail, 2147483647)";
constexpr const char* kWorldSql =
    "SELECT name, avatar, score FROM players WHERE board = $1 ORDER BY score DESC, seq LIMIT $2::int";
// The country is $3 rather than $2 so that board and limit keep the same positions in the three
// board statements and ReadBoard can fill one array for them.
constexpr const char* kCountrySql =
    "SELECT name, avatar, score FROM players WHERE board = $1 AND country = $3"
    " ORDER BY score DESC, seq LIMIT $2::int";
// Returns win as the third column, where the other boards return score, so ReadBoard needs no
// separate case. The condition win > 0 matches that of the partial index players_by_wins, which
// lets the planner use it.
constexpr const char* kMultiplayerSql =
    "SELECT name, avatar, win FROM players WHERE board = $1 AND win > 0 ORDER BY win DESC, seq LIMIT $2::int";

struct ResultDeleter {
    void operator()(PGresult* result) const { Pq().PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

struct ConnectionDeleter {
    void operator()(PGconn* connection) const { Pq().PQfinish(connection); }
};

// The text parameters of the post statement; valid while the post and this object live.
struct PostValues {
    explicit PostValues(const PlayerPost& post)
        : score(std::to_string(post.score)), win(std::to_string(post.win)), lose(std::to_string(post.lose)),
          fail(std::to_string(post.fail)),
          pointers{post.table.c_str(), post.idUser.c_str(), post.name.c_str(), post.avatar.c_str(), post.country.c_str(),
                   score.c_str(),      win.c_str(),         lose.c_str(),      fail.c_str()} {}
    // Must stay declared before pointers: members are initialised in declaration order, and
    // pointers takes the addresses of these strings' text. A copy of this object would still point
    // into the original.
    std::string score, win, lose, fail;
    std::array<const char*, 9> pointers;
};

class PostgresStore final : public ScoreStore {
public:
    // Takes ownership of the connection and closes it on destruction.
    explicit PostgresStore(PGconn* connection) : connection_(connection) {}

    std::string Open() {
        if (std::string error = Migrate(); !error.empty()) return error;
        // Runs after Migrate because the server checks a statement against existing tables when
        // preparing it. The number is the count of parameters; their types are left to the server,
        // guided by the casts in the SQL.
        for (auto [name, sql, count] : {std::tuple{"post", kPostSql, 9}, std::tuple{"world", kWorldSql, 2},
                                        std::tuple{"country", kCountrySql, 3}, std::tuple{"multiplayer", kMultiplayerSql, 2}}) {
            Result result(Pq().PQprepare(connection_.get(), name, sql, count, nullptr));
            if (Pq().PQresultStatus(result.get()) != PGRES_COMMAND_OK) return Error("prepare", result.get());
        }
        return "";
    }

    std::string Post(const PlayerPost& post) override {
        const PostValues values(post);
        // No lengths or formats are given, so the values go as zero-terminated text. Outside a
        // BEGIN block the statement is its own transaction and is committed when it succeeds.
        Result result(Pq().PQexecPrepared(connection_.get(), "post", 9, values.pointers.data(), nullptr, nullptr, 0));
        return Pq().PQresultStatus(result.get()) == PGRES_COMMAND_OK ? "" : Error("post", result.get());
    }

    // The whole transaction goes to the server in one write and its results come back in one
    // read (libpq's pipeline mode), so a batch costs one round trip rather than one per post.
    std::string PostBatch(const std::vector<PlayerPost>& posts) override {
        PGconn* connection = connection_.get();
        if (Pq().PQenterPipelineMode(connection) != 1) return Error("pipeline", nullptr);
        // Pipeline mode needs the extended query protocol, so even BEGIN and COMMIT go through
        // PQsendQueryParams, with no parameters.
        bool sent = Pq().PQsendQueryParams(connection, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
        for (std::size_t i = 0; sent && i < posts.size(); ++i) {
            // May die at the end of the iteration although the reply is read later, because libpq
            // copies the parameters into its send buffer.
            const PostValues values(posts[i]);
            sent = Pq().PQsendQueryPrepared(connection, "post", 9, values.pointers.data(), nullptr, nullptr, 0) == 1;
        }
        sent = sent && Pq().PQsendQueryParams(connection, "COMMIT", 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
        sent = sent && Pq().PQpipelineSync(connection) == 1;
        std::string error = sent ? "" : Error("pipeline", nullptr);
        // Each statement's results end with a null; the sync's own result ends the pipeline.
        for (bool synced = !sent; !synced;) {
            Result result(Pq().PQgetResult(connection));
            // Checked before the null test below: a lost connection also yields nulls, and
            // skipping those would loop forever.
            if (Pq().PQstatus(connection) != CONNECTION_OK) {
                if (error.empty()) error = Error("pipeline", nullptr);
                break;  // no sync will come on a lost connection
            }
            if (!result) continue;
            const ExecStatusType status = Pq().PQresultStatus(result.get());
            if (status == PGRES_PIPELINE_SYNC) {
                synced = true;
            } else if (status != PGRES_COMMAND_OK && error.empty()) {
                error = Error("post", status == PGRES_PIPELINE_ABORTED ? nullptr : result.get());
            }
        }
        Pq().PQexitPipelineMode(connection);
        // A failed post leaves the transaction open in its failed state, since the COMMIT was
        // skipped too. This must follow the exit from pipeline mode, where PQexec is not allowed.
        // Its own result is dropped so that the caller gets the original error.
        if (!error.empty()) Exec("ROLLBACK");
        return error;
    }

    // A database process writes one transaction at a time; a second writer puts a second core
    // to work on posts (each player's rows stay with one writer, see PartitionedWriter).
    int UsefulWriters() const override { return 2; }

    std::string ReadBoard(Board board, const BoardQuery& query, std::vector<BoardRow>* rows) override {
        const std::string limit = std::to_string(query.limit);
        const std::array<const char*, 3> values = {query.table.c_str(), limit.c_str(), query.country.c_str()};
        const char* name = board == Board::world ? "world" : board == Board::country ? "country" : "multiplayer";
        // The array holds three values, but the country is passed just for the statement that has
        // a $3; a wrong count makes the server refuse the call.
        const int count = board == Board::country ? 3 : 2;
        Result result(Pq().PQexecPrepared(connection_.get(), name, count, values.data(), nullptr, nullptr, 0));
        if (Pq().PQresultStatus(result.get()) != PGRES_TUPLES_OK) return Error("board", result.get());
        // Cleared after the status check, so a failed read leaves the caller's rows as they were.
        rows->clear();
        const int n = Pq().PQntuples(result.get());
        rows->reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            rows->push_back({Pq().PQgetvalue(result.get(), i, 0), Pq().PQgetvalue(result.get(), i, 1),
                             std::strtoll(Pq().PQgetvalue(result.get(), i, 2), nullptr, 10)});
        }
        return "";
    }

private:
    // With a null result the message comes from the connection, for failures that produced no
    // result to ask.
    std::string Error(const char* what, const PGresult* result) const {
        const char* message = result != nullptr ? Pq().PQresultErrorMessage(result) : Pq().PQerrorMessage(connection_.get());
        std::string text = std::string("postgresql ") + what + ": " + message;
        while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
        return text;
    }

    // Accepts rows as well as plain completion, since the advisory lock is taken with a SELECT. A
    // string with several statements, such as a migration, stops at the first failure, and the
    // result checked is the last one returned.
    std::string Exec(const char* sql) {
        Result result(Pq().PQexec(connection_.get(), sql));
        const ExecStatusType status = Pq().PQresultStatus(result.get());
        return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK ? "" : Error("schema", result.get());
    }

    // A transaction-scoped advisory lock makes one of several starting servers migrate while
    // the others wait for it and then find the schema current.
    std::string Migrate() {
        // One transaction covers the lock, the table changes and the version number. PostgreSQL
        // can roll back table creation, so a failure part way leaves neither a half-built schema
        // nor a wrong version, and either ending releases the lock.
        std::string error = Exec("BEGIN");
        if (error.empty()) error = Exec("SELECT pg_advisory_xact_lock(7345012)");
        if (error.empty()) error = Exec("CREATE TABLE IF NOT EXISTS schema_version (version INT NOT NULL)");
        int current = 0;
        if (error.empty()) {
            Result result(Pq().PQexec(connection_.get(), "SELECT version FROM schema_version"));
            if (Pq().PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
                error = Error("schema", result.get());
            } else if (Pq().PQntuples(result.get()) == 0) {
                // A new version table is empty, and the UPDATE further down needs a row to change.
                // current stays 0, so the migrations run from the first.
                error = Exec("INSERT INTO schema_version VALUES (0)");
            } else {
                current = std::atoi(Pq().PQgetvalue(result.get(), 0, 0));
            }
        }
        if (error.empty() && current > static_cast<int>(kMigrations.size())) error = "database schema is newer than this server";
        // At version 0, entry 0 runs and the version becomes 1; at the next start current equals
        // the size of the list and the loop does nothing.
        for (int v = current; error.empty() && v < static_cast<int>(kMigrations.size()); ++v) {
            error = Exec(kMigrations[static_cast<std::size_t>(v)]);
            if (error.empty()) error = Exec(("UPDATE schema_version SET version = " + std::to_string(v + 1)).c_str());
        }
        if (!error.empty()) {
            Exec("ROLLBACK");
            return error;
        }
        return Exec("COMMIT");
    }

    std::unique_ptr<PGconn, ConnectionDeleter> connection_;
};

}  // namespace

std::unique_ptr<ScoreStore> OpenPostgresStore(const std::string& url, std::string* error) {
    std::string missing;
    // Has to come first, because Pq() dereferences the table that this call loads.
    if (!LoadPq(&missing)) {
        *error = "cannot connect to PostgreSQL: " + missing;
        return nullptr;
    }
    PGconn* connection = Pq().PQconnectdb(url.c_str());
    // Also catches a null connection, for which PQstatus reports a bad one. The message is copied
    // before PQfinish frees it, and PQfinish is needed even after a failed connect.
    if (Pq().PQstatus(connection) != CONNECTION_OK) {
        std::string message = connection != nullptr ? Pq().PQerrorMessage(connection) : "out of memory";
        while (!message.empty() && message.back() == '\n') message.pop_back();
        *error = "cannot connect to PostgreSQL: " + message;
        Pq().PQfinish(connection);
        return nullptr;
    }
    // Notices ("relation already exists, skipping") are not faults; keep them out of the log.
    Pq().PQsetNoticeProcessor(connection, [](void*, const char*) {}, nullptr);
    // From here the store owns the connection, so the early return below closes it without a
    // PQfinish.
    auto store = std::make_unique<PostgresStore>(connection);
    if (std::string reason = store->Open(); !reason.empty()) {
        *error = reason;
        return nullptr;
    }
    return store;
}

}  // namespace scores
