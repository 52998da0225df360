// A post to the SQLite store writes only the values it changes: every combination of changed and
// unchanged values must leave the same row, and indexes that agree with it, as a full update would.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "servers/scores/sqlite_store.h"
#include "tests/support/temp_folder.h"

namespace scores {
namespace {

// Each case posts two rows for one player into a new database, then compares the row read back
// with the one expected. Post turns a Row into the store's argument, and ReadBack fetches the
// result through a plain SQLite connection, so the store does not vouch for itself. In the
// expected rows the name, avatar and country come from the second post, the score is the higher of
// the two, and win, lose and fail add up to a bound. Every case runs twice, as two single posts
// and as one batch.
struct Row {
    std::string name, avatar, country;
    std::int64_t score = 0, win = 0, lose = 0, fail = 0;
    bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Row& r) {
    return out << r.name << "/" << r.avatar << "/" << r.country << " score " << r.score << " win " << r.win << " lose "
               << r.lose << " fail " << r.fail;
}

// The fixed player id makes both posts of a case meet in one row, and ReadBack selects that same
// id.
PlayerPost Post(const Row& r) { return {"useTrambolt", "p1", r.name, r.avatar, r.country, r.score, r.win, r.lose, r.fail}; }

// The stored row and the database's own check that every index entry matches the table.
std::tuple<Row, std::string> ReadBack(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    // Stays empty with zero counts when the player is not found; every expected row has a name, so
    // the comparison then fails.
    Row row;
    std::string check;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT name, avatar, country, score, win, lose, fail FROM players WHERE id_user = 'p1'", -1,
                       &statement, nullptr);
    if (sqlite3_step(statement) == SQLITE_ROW) {
        auto text = [statement](int column) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, column))); };
        // Column numbers follow the SELECT list, which must keep the order of Row's members.
        row = {text(0), text(1), text(2), sqlite3_column_int64(statement, 3), sqlite3_column_int64(statement, 4),
               sqlite3_column_int64(statement, 5), sqlite3_column_int64(statement, 6)};
    }
    sqlite3_finalize(statement);
    // A sound database gives the single row "ok"; problems come as rows of text, joined here so
    // that a failure shows them all.
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) check += reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_close_v2(db);
    return {row, check};
}

TEST(SqlitePostTest, EachCombinationOfChangesLeavesTheFullResult) {
    // In the bound case win is kMax + 3 and lose is kMax - 1 + 3, and both must be stored as
    // exactly kMax.
    constexpr std::int64_t kMax = kMaxRaceTotal;
    const Row first{"Ann", "a1", "VN", 500, 2, 1, 0};
    const struct {
        const char* what;
        Row first, second, stored;
    } cases[] = {
        {"nothing new", first, {"Ann", "a1", "VN", 300, 0, 0, 0}, first},
        {"a better score", first, {"Ann", "a1", "VN", 900, 0, 0, 0}, {"Ann", "a1", "VN", 900, 2, 1, 0}},
        {"another country", first, {"Ann", "a1", "US", 100, 0, 0, 0}, {"Ann", "a1", "US", 500, 2, 1, 0}},
        {"a win", first, {"Ann", "a1", "VN", 500, 1, 0, 0}, {"Ann", "a1", "VN", 500, 3, 1, 0}},
        {"losses and fails", first, {"Ann", "a1", "VN", 0, 0, 4, 3}, {"Ann", "a1", "VN", 500, 2, 5, 3}},
        {"a name and an avatar", first, {"Bo", "b2", "VN", 0, 0, 0, 0}, {"Bo", "b2", "VN", 500, 2, 1, 0}},
        {"score and country", first, {"Ann", "a1", "BR", 700, 0, 0, 0}, {"Ann", "a1", "BR", 700, 2, 1, 0}},
        {"country and a win", first, {"Ann", "a1", "BR", 1, 2, 0, 0}, {"Ann", "a1", "BR", 500, 4, 1, 0}},
        {"everything", first, {"Cy", "c3", "JP", 501, 1, 1, 1}, {"Cy", "c3", "JP", 501, 3, 2, 1}},
        {"first wins of a player", {"Ann", "a1", "VN", 5, 0, 0, 0}, {"Ann", "a1", "VN", 5, 2, 0, 0}, {"Ann", "a1", "VN", 5, 2, 0, 0}},
        {"totals at their bound", {"Ann", "a1", "VN", 5, kMax, kMax - 1, kMax}, {"Ann", "a1", "VN", 5, 3, 3, 1},
         {"Ann", "a1", "VN", 5, kMax, kMax, kMax}},
    };
    for (const auto& c : cases) {
        for (const bool batch : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (batch ? ", in one batch" : ", one post at a time"));
            ::test::TempFolder folder;
            const std::filesystem::path file = folder / "scores.db";
            std::string error;
            {
                // The inner block destroys the store before ReadBack opens the file, so the check
                // sees what remains after closing.
                std::unique_ptr<ScoreStore> store = OpenSqliteStore(file.string(), &error);
                ASSERT_TRUE(store) << error;
                if (batch) {
                    ASSERT_EQ(store->PostBatch({Post(c.first), Post(c.second)}), "");
                } else {
                    ASSERT_EQ(store->Post(Post(c.first)), "");
                    ASSERT_EQ(store->Post(Post(c.second)), "");
                }
            }
            const auto [row, check] = ReadBack(file);
            // EXPECT rather than ASSERT, so a wrong row still lets the index check and the
            // remaining cases run.
            EXPECT_EQ(row, c.stored);
            EXPECT_EQ(check, "ok");
        }
    }
}

}  // namespace
}  // namespace scores
