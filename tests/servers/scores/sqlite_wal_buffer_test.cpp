// The log layer keeps a transaction's frames in memory until its commit frame: a commit must be
// on file, whole and in order, the moment it returns, for every other connection and after the
// process dies without closing anything.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "servers/scores/sqlite_wal_buffer.h"
#include "tests/support/temp_folder.h"

namespace scores {
namespace {

sqlite3* OpenThroughLayer(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, SqliteWalBufferVfs()), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db,
                           "PRAGMA page_size = 1024; PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                           "PRAGMA wal_autocheckpoint = 0;"
                           "CREATE TABLE IF NOT EXISTS t (k INTEGER PRIMARY KEY, v TEXT NOT NULL);"
                           "CREATE INDEX IF NOT EXISTS t_v ON t (v);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    return db;
}

// One transaction of `rows` rows after the `first` ones; the index keys are scattered so that a
// large transaction touches its pages out of order. A cache smaller than the pages a transaction
// changes makes it spill frames to the log before its commit, and pages changed again after that
// are rewritten in place; a larger one keeps them all for the commit.
void Insert(sqlite3* db, int first, int rows, int cachePages = 2000) {
    ASSERT_EQ(sqlite3_exec(db, ("PRAGMA cache_size = " + std::to_string(cachePages)).c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_stmt* insert = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO t (k, v) VALUES (?1, printf('%08x-%s', (?1 * 2654435761) % 4294967296, hex(zeroblob(20))))",
                                 -1, &insert, nullptr),
              SQLITE_OK);
    for (int k = first; k < first + rows; ++k) {
        sqlite3_bind_int(insert, 1, k);
        ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    ASSERT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
}

std::string Query(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    std::string text;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
        text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    return text;
}

// Another connection, without the layer: it sees only what is on file.
void ExpectOnFile(const std::filesystem::path& file, int rows) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    EXPECT_EQ(Query(db, "SELECT count(*) FROM t"), std::to_string(rows));
    EXPECT_EQ(Query(db, "SELECT count(*) FROM t INDEXED BY t_v WHERE v > ''"), std::to_string(rows));
    EXPECT_EQ(Query(db, "PRAGMA integrity_check"), "ok");
    sqlite3_close_v2(db);
}

TEST(SqliteWalBufferTest, EachCommitIsOnFileWhenItReturns) {
    ASSERT_NE(*SqliteWalBufferVfs(), '\0');
    ::test::TempFolder folder;
    const std::filesystem::path file = folder / "log.db";
    sqlite3* writer = OpenThroughLayer(file);
    // A few frames; a commit of more than one write call's worth; spilled and rewritten frames,
    // more than the layer keeps before writing out; then small commits on top of it again.
    struct Transaction {
        int rows;
        int cachePages;
    };
    int total = 0;
    for (const Transaction& t : {Transaction{1, 2000}, Transaction{4000, 2000}, Transaction{30000, 64}, Transaction{3, 64}}) {
        SCOPED_TRACE("a transaction of " + std::to_string(t.rows) + " rows, cache " + std::to_string(t.cachePages));
        Insert(writer, total, t.rows, t.cachePages);
        total += t.rows;
        ExpectOnFile(file, total);
    }
    sqlite3_close_v2(writer);
    ExpectOnFile(file, total);
}

TEST(SqliteWalBufferTest, ACommitSurvivesTheProcessDyingRightAfterIt) {
    ::test::TempFolder folder;
    const std::filesystem::path file = folder / "log.db";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* db = OpenThroughLayer(file);
        Insert(db, 0, 5000);
        Insert(db, 5000, 2);
        _exit(0);  // nothing closed, nothing flushed on the way out
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ExpectOnFile(file, 5002);
}

}  // namespace
}  // namespace scores
