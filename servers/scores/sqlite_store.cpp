#include "servers/scores/sqlite_store.h"

#include <sqlite3.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>

#include "servers/scores/sqlite_wal_buffer.h"
#include "servers/scores/thread_turns.h"

namespace scores {
namespace {

// Each entry moves the schema from version i to i + 1; `PRAGMA user_version` holds the version.
constexpr std::array kMigrations = {
    // 1: players keyed by (board, id_user); the rowid keeps the order of first posts for ties.
    "CREATE TABLE players ("
    "  board TEXT NOT NULL, id_user TEXT NOT NULL, name TEXT NOT NULL, avatar TEXT NOT NULL,"
    "  country TEXT NOT NULL, score INTEGER NOT NULL, win INTEGER NOT NULL, lose INTEGER NOT NULL,"
    "  fail INTEGER NOT NULL, UNIQUE (board, id_user));"
    "CREATE INDEX players_by_score ON players (board, score DESC);"
    "CREATE INDEX players_by_country ON players (board, country, score DESC);"
    "CREATE INDEX players_by_wins ON players (board, win DESC) WHERE win > 0;",
};

// A post reads the player's row, then inserts it or writes only what changes. SQLite rewrites the
// entries of every index whose columns an UPDATE sets, changed or not, and each entry is on a page
// of its own that the commit then writes to the log. Most posts of a known player bring no better
// score, no other country and no win, so they touch the row alone; a post that changes nothing
// writes nothing. The row is read inside the write transaction, so no other writer comes between.
constexpr const char* kFindSql =
    "SELECT rowid, name, avatar, country, score, win FROM players WHERE board = ?1 AND id_user = ?2";
// Which indexed values an update changes: one prepared statement for each combination.
enum IndexedChange : unsigned { kScoreChanges = 1, kCountryChanges = 2, kWinsChange = 4, kChangeCombinations = 8 };

std::string UpdateSql(unsigned changes) {
    std::string sql = "UPDATE players SET name = ?3, avatar = ?4, lose = min(lose + ?8, 2147483647), fail = min(fail + ?9, 2147483647)";
    if ((changes & kScoreChanges) != 0) sql += ", score = max(score, ?6)";
    if ((changes & kCountryChanges) != 0) sql += ", country = ?5";
    if ((changes & kWinsChange) != 0) sql += ", win = min(win + ?7, 2147483647)";
    return sql + " WHERE rowid = ?10";
}

constexpr const char* kInsertSql =
    "INSERT INTO players (board, id_user, name, avatar, country, score, win, lose, fail)"
    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)";
constexpr const char* kWorldSql =
    "SELECT name, avatar, score FROM players WHERE board = ?1 ORDER BY score DESC, rowid LIMIT ?2";
constexpr const char* kCountrySql =
    "SELECT name, avatar, score FROM players WHERE board = ?1 AND country = ?3"
    " ORDER BY score DESC, rowid LIMIT ?2";
constexpr const char* kMultiplayerSql =
    "SELECT name, avatar, win FROM players WHERE board = ?1 AND win > 0 ORDER BY win DESC, rowid LIMIT ?2";

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

struct DatabaseDeleter {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

bool ColumnEquals(sqlite3_stmt* statement, int column, const std::string& text) {
    const auto* stored = sqlite3_column_text(statement, column);
    const auto bytes = static_cast<std::size_t>(sqlite3_column_bytes(statement, column));
    return stored != nullptr && bytes == text.size() && std::memcmp(stored, text.data(), bytes) == 0;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text == nullptr ? std::string() : std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// The file layer that writes a transaction's log frames at once (sqlite_wal_buffer.h), or the
// default one when it cannot be registered.
const char* LogVfs() {
    const char* name = SqliteWalBufferVfs();
    return *name != '\0' ? name : nullptr;
}

// How the write-ahead log is kept bounded. Commits use synchronous=NORMAL: a commit is written to
// the log but not synced, so an acknowledged post survives a crash of the process, and a power cut
// can lose the commits of the last fraction of a second, since the background thread below syncs
// the log every kSyncInterval (never the file's soundness: a checkpoint syncs the log before
// copying it, and the database before the log starts over; the new log's header is synced before
// any frame follows it). For a score board that trade is right; a sync per commit would cost
// milliseconds per batch.
//
// Under steady posts a passive checkpoint never reaches the end of the log (commits go on while it
// copies), so the log would never start over and would grow by about 100 MB a second. A checkpoint
// on the writer does reach the end, but its syncs stop the writer and every post waiting for it.
// So the background thread copies the log every kCopyInterval, and once the log passes
// kRestartBytes it copies pass after pass until a pass finds less than kTailBytes to copy; it then
// asks the writer to finish. The writer, after answering its batch, copies the small tail and the
// log starts over at its next commit. Each start-over stalls the writer for its syncs (the tail's
// two, and the new log header's at the next commit: 25-45 ms in all on a shared machine, nearly
// all of it the tail's) and every post waiting meanwhile, so the restart size and the log bytes
// per post set how often that happens: at 20,000 posts a second, 64 MiB gave a post p99 of
// 21-26 ms and 256 MiB one of 9 ms.
//
// A copy writes each page changed since the last one once, however often it changed: copying
// every second instead of every 100 ms, its thread, which competes with the serving threads for
// the same cores, takes about half the time (0.12 of a core instead of 0.22 at 20,000 posts a
// second). The syncs in between keep the window a power cut can lose as short as before. The log
// may pass the restart size by up to a second of posts (about 130 MB at 25,000 posts a second)
// before the copier sees it.
constexpr int kRestartBytes = 256 << 20;
constexpr int kTailBytes = 2 << 20;
constexpr int kMaxCatchUpPasses = 16;
constexpr auto kSyncInterval = std::chrono::milliseconds(100);
constexpr auto kCopyInterval = std::chrono::seconds(1);
// The copier runs behind the threads that answer requests.
constexpr int kCopierNiceSteps = 10;

class Checkpointer {
public:
    Checkpointer(std::string path, int pageBytes)
        : path_(std::move(path)),
          restartFrames_(kRestartBytes / pageBytes),
          tailFrames_(kTailBytes / pageBytes),
          thread_([this] { Run(); }) {}
    ~Checkpointer() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

    /// True when the log has been copied up to a small tail: the writer should finish it now.
    bool TailDue() const { return tailDue_.load(std::memory_order_acquire); }
    /// The writer finished the tail (or tried to).
    void TailDone() {
        tailDue_.store(false, std::memory_order_release);
        wake_.notify_one();
    }

private:
    void Run() {
        YieldToRequests(kCopierNiceSteps);
        sqlite3* db = nullptr;
        // A connection reaches the log only once it has read the database: until then a
        // checkpoint on it does nothing.
        if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, LogVfs()) == SQLITE_OK &&
            sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr) == SQLITE_OK) {
            auto nextCopy = std::chrono::steady_clock::now() + kCopyInterval;
            std::unique_lock lock(mutex_);
            while (!wake_.wait_for(lock, kSyncInterval, [this] { return stopping_; })) {
                if (TailDue()) continue;  // the writer's turn
                lock.unlock();
                if (std::chrono::steady_clock::now() >= nextCopy) {
                    CatchUp(db);
                    nextCopy = std::chrono::steady_clock::now() + kCopyInterval;
                } else {
                    SyncLog(db);
                }
                lock.lock();
            }
        }
        sqlite3_close_v2(db);
    }

    // Makes the commits written so far durable; the copy into the database waits for its turn.
    static void SyncLog(sqlite3* db) {
        sqlite3_file* log = nullptr;
        if (sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) == SQLITE_OK && log != nullptr &&
            log->pMethods != nullptr) {
            log->pMethods->xSync(log, SQLITE_SYNC_NORMAL);
        }
    }

    void CatchUp(sqlite3* db) {
        int logFrames = 0, copied = 0;
        if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied) != SQLITE_OK) return;
        if (logFrames < restartFrames_) return;
        for (int pass = 0; pass < kMaxCatchUpPasses; ++pass) {
            const int before = copied;
            if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied) != SQLITE_OK) return;
            // A log started over since the last pass counts from its start.
            const int copiedNow = copied >= before ? copied - before : copied;
            if (copiedNow < tailFrames_) break;
        }
        tailDue_.store(true, std::memory_order_release);
    }

    std::string path_;
    const int restartFrames_;
    const int tailFrames_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::atomic<bool> tailDue_{false};
    std::thread thread_;
};

class SqliteStore final : public ScoreStore {
public:
    SqliteStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
    ~SqliteStore() override { checkpointer_.reset(); }

    std::string Open() {
        sqlite3_busy_timeout(db_.get(), 5000);
        // The page size takes effect only in a new, empty file (an older file keeps its own). Each
        // commit writes every page it changed to the log, and a post changes a row and three index
        // entries on pages of their own, so the page size sets the bytes the log receives,
        // checksums, syncs and has copied back per post: with 512-byte pages about 3.6 KB, 55% of
        // what 1 KiB pages gave and a fifth of 4 KiB, so the log also starts over about half as
        // often (kRestartBytes); board reads stay as fast.
        // Reads go through the memory map rather than copies into each connection's cache.
        if (std::string error = Exec("PRAGMA page_size = 512; PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA mmap_size = 1073741824;");
            !error.empty()) {
            return error;
        }
        if (std::string error = Migrate(); !error.empty()) return error;
        for (auto [sql, statement] : {std::pair{kFindSql, &find_}, std::pair{kInsertSql, &insert_}, std::pair{kWorldSql, &world_},
                                      std::pair{kCountrySql, &country_}, std::pair{kMultiplayerSql, &multiplayer_},
                                      std::pair{"PRAGMA data_version", &dataVersion_}}) {
            sqlite3_stmt* prepared = nullptr;
            if (sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr) != SQLITE_OK) {
                return Error("prepare");
            }
            statement->reset(prepared);
        }
        return "";
    }

    std::string Post(const PlayerPost& post) override {
        ++ownWrites_;
        if (sqlite3_get_autocommit(db_.get()) == 0) return Store(post);  // inside PostBatch
        if (std::string error = Exec("BEGIN IMMEDIATE"); !error.empty()) return error;
        std::string error = Store(post);
        if (error.empty()) error = Exec("COMMIT");
        if (!error.empty()) Exec("ROLLBACK");
        return error;
    }

    std::string PostBatch(const std::vector<PlayerPost>& posts) override {
        if (std::string error = Exec("BEGIN IMMEDIATE"); !error.empty()) return error;
        for (const PlayerPost& post : posts) {
            if (std::string error = Post(post); !error.empty()) {
                Exec("ROLLBACK");
                return error;
            }
        }
        if (std::string error = Exec("COMMIT"); !error.empty()) {
            Exec("ROLLBACK");
            return error;
        }
        return "";
    }

    // Other connections' commits move `PRAGMA data_version`; this connection's own are counted.
    std::uint64_t ChangeCounter() override {
        sqlite3_stmt* statement = dataVersion_.get();
        sqlite3_reset(statement);
        if (sqlite3_step(statement) != SQLITE_ROW) return 0;
        const auto version = static_cast<std::uint64_t>(sqlite3_column_int64(statement, 0));
        sqlite3_reset(statement);
        return (version << 24) + ownWrites_ + 1;
    }

    void BecomeWriter() override {
        if (path_ == ":memory:") return;
        // The writer's cache holds the pages one batch changes (a full batch touches about 3,000);
        // the pages it only reads come from the memory map or the log. A cache of the whole
        // database made every commit slower: the upkeep of the page cache at the end of each
        // transaction took a fifth of the writer's time, which spent 45 us per post with a 128 MiB
        // cache and 38-42 us with 4 MiB.
        // Checkpoints are the checkpointer's and the writer's (see kRestartBytes). A log that grew
        // far past the restart size in a burst is cut back when it starts over; in steady use it
        // is overwritten in place.
        Exec("PRAGMA wal_autocheckpoint = 0; PRAGMA cache_size = -4096; PRAGMA journal_size_limit = 536870912;");
        checkpointer_ = std::make_unique<Checkpointer>(path_, PageBytes());
    }

    void AfterWrites() override {
        if (!checkpointer_ || !checkpointer_->TailDue()) return;
        sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        checkpointer_->TailDone();
    }

    std::string ReadBoard(Board board, const BoardQuery& query, std::vector<BoardRow>* rows) override {
        sqlite3_stmt* statement = board == Board::world ? world_.get() : board == Board::country ? country_.get() : multiplayer_.get();
        sqlite3_reset(statement);
        BindText(statement, 1, query.table);
        sqlite3_bind_int(statement, 2, query.limit);
        if (board == Board::country) BindText(statement, 3, query.country);
        rows->clear();
        int result;
        while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
            rows->push_back({ColumnText(statement, 0), ColumnText(statement, 1), sqlite3_column_int64(statement, 2)});
        }
        sqlite3_reset(statement);
        return result == SQLITE_DONE ? "" : Error("board");
    }

private:
    // Within a write transaction.
    std::string Store(const PlayerPost& post) {
        sqlite3_stmt* find = find_.get();
        sqlite3_reset(find);
        BindText(find, 1, post.table);
        BindText(find, 2, post.idUser);
        const int found = sqlite3_step(find);
        if (found == SQLITE_DONE) {
            sqlite3_reset(find);
            Bind(insert_.get(), post);
            return Step(insert_.get());
        }
        if (found != SQLITE_ROW) {
            std::string error = Error("post");
            sqlite3_reset(find);
            return error;
        }
        const sqlite3_int64 rowid = sqlite3_column_int64(find, 0);
        unsigned changes = 0;
        if (post.score > sqlite3_column_int64(find, 4)) changes |= kScoreChanges;
        if (!ColumnEquals(find, 3, post.country)) changes |= kCountryChanges;
        if (post.win > 0 && sqlite3_column_int64(find, 5) < kMaxRaceTotal) changes |= kWinsChange;
        const bool rowChanges = changes != 0 || post.lose > 0 || post.fail > 0 || !ColumnEquals(find, 1, post.name) ||
                                !ColumnEquals(find, 2, post.avatar);
        sqlite3_reset(find);
        if (!rowChanges) return "";
        Statement& update = updates_[changes];
        if (!update) {
            sqlite3_stmt* prepared = nullptr;
            if (sqlite3_prepare_v3(db_.get(), UpdateSql(changes).c_str(), -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr) != SQLITE_OK) {
                return Error("prepare");
            }
            update.reset(prepared);
        }
        Bind(update.get(), post);
        sqlite3_bind_int64(update.get(), 10, rowid);
        return Step(update.get());
    }

    std::string Step(sqlite3_stmt* statement) {
        std::string error = sqlite3_step(statement) == SQLITE_DONE ? "" : Error("post");
        sqlite3_reset(statement);
        return error;
    }

    void Bind(sqlite3_stmt* statement, const PlayerPost& post) {
        sqlite3_reset(statement);
        BindText(statement, 1, post.table);
        BindText(statement, 2, post.idUser);
        BindText(statement, 3, post.name);
        BindText(statement, 4, post.avatar);
        BindText(statement, 5, post.country);
        sqlite3_bind_int64(statement, 6, post.score);
        sqlite3_bind_int64(statement, 7, post.win);
        sqlite3_bind_int64(statement, 8, post.lose);
        sqlite3_bind_int64(statement, 9, post.fail);
    }

    int PageBytes() {
        sqlite3_stmt* raw = nullptr;
        sqlite3_prepare_v2(db_.get(), "PRAGMA page_size", -1, &raw, nullptr);
        Statement statement(raw);
        const int bytes = statement && sqlite3_step(statement.get()) == SQLITE_ROW ? sqlite3_column_int(statement.get(), 0) : 0;
        return bytes > 0 ? bytes : 4096;
    }

    std::string Error(const char* what) const { return std::string("sqlite ") + what + ": " + sqlite3_errmsg(db_.get()); }

    std::string Exec(const char* sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, &message) == SQLITE_OK) return "";
        std::string error = std::string("sqlite: ") + (message != nullptr ? message : "error");
        sqlite3_free(message);
        return error;
    }

    // Several processes or threads may open a new file at once: the write lock taken by
    // BEGIN IMMEDIATE makes one of them migrate while the others wait and then find it done.
    std::string Migrate() {
        if (std::string error = Exec("BEGIN IMMEDIATE"); !error.empty()) return error;
        sqlite3_stmt* raw = nullptr;
        sqlite3_prepare_v2(db_.get(), "PRAGMA user_version", -1, &raw, nullptr);
        Statement version(raw);
        const int current = version && sqlite3_step(version.get()) == SQLITE_ROW ? sqlite3_column_int(version.get(), 0) : -1;
        version.reset();
        if (current < 0 || current > static_cast<int>(kMigrations.size())) {
            Exec("ROLLBACK");
            return current < 0 ? Error("schema version") : "database schema is newer than this server";
        }
        for (int v = current; v < static_cast<int>(kMigrations.size()); ++v) {
            std::string error = Exec(kMigrations[static_cast<std::size_t>(v)]);
            if (error.empty()) error = Exec(("PRAGMA user_version = " + std::to_string(v + 1)).c_str());
            if (!error.empty()) {
                Exec("ROLLBACK");
                return error;
            }
        }
        return Exec("COMMIT");
    }

    std::unique_ptr<sqlite3, DatabaseDeleter> db_;
    std::string path_;
    Statement find_, insert_, world_, country_, multiplayer_, dataVersion_;
    std::array<Statement, kChangeCombinations> updates_;
    std::uint64_t ownWrites_ = 0;
    std::unique_ptr<Checkpointer> checkpointer_;
};

}  // namespace

std::unique_ptr<ScoreStore> OpenSqliteStore(const std::string& path, std::string* error) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, LogVfs()) != SQLITE_OK) {
        *error = "cannot open " + path + ": " + (db != nullptr ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close_v2(db);
        return nullptr;
    }
    auto store = std::make_unique<SqliteStore>(db, path);
    if (std::string reason = store->Open(); !reason.empty()) {
        *error = path + ": " + reason;
        return nullptr;
    }
    return store;
}

}  // namespace scores
