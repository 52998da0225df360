// The SQLite store's write-ahead log is copied into the database file while the writer goes on:
// a checkpoint connection that never touches the log would let it grow without end.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "servers/scores/post_writer.h"
#include "servers/scores/sqlite_store.h"
#include "tests/support/temp_folder.h"

namespace scores {
namespace {

TEST(SqliteLogTest, TheLogReachesTheDatabaseFileWhileTheWriterRuns) {
    ::test::TempFolder folder;
    const std::filesystem::path file = folder / "scores.db";
    std::string error;
    std::unique_ptr<ScoreStore> store = OpenSqliteStore(file.string(), &error);
    ASSERT_TRUE(store) << error;
    GroupCommitter writer(std::move(store));

    constexpr int kPosts = 2000;
    std::atomic<int> stored{0};
    for (int i = 0; i < kPosts; ++i) {
        PlayerPost post{"useTrambolt", "p" + std::to_string(i), "name", "1", "VN", i, 0, 0, 0};
        writer.Write(std::move(post), [&stored](const std::string& e) {
            EXPECT_EQ(e, "");
            ++stored;
        });
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (stored < kPosts && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(stored, kPosts);

    // Every commit went to the log; only a checkpoint writes the database file itself. The
    // writer and its connection stay open meanwhile, so closing cannot be what copies it.
    auto databaseBytes = [&file] {
        std::error_code ec;
        const auto size = std::filesystem::file_size(file, ec);
        return ec ? 0 : size;
    };
    while (databaseBytes() < 100 * 1024 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(databaseBytes(), 100u * 1024) << "the log was never copied into the database";
}

}  // namespace
}  // namespace scores
