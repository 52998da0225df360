// The store's writes off the calling thread: a save returns while its write waits on the disk,
// snapshots reach the disk in order (merged when they come faster than the disk), waiting saves
// and groups return only with the values on disk, nothing is lost at close, and a failed write is
// written again by the next save.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/atomic_file.h"
#include "engine/platform/settings_store.h"
#include "tests/engine/platform/test_support.h"

namespace engine {
namespace {

using test::LogCapture;
using test::TempFolder;

// A disk whose writes wait until the test opens the gate, and which remembers the "n" value of
// every snapshot it wrote, in the order written. It can also fail the next writes.
class GatedDisk {
public:
    StoreWriter::Replace Replace() {
        return [this](const std::filesystem::path& file, const std::filesystem::path& previous, bool keepPrevious,
                      std::string_view content, FileError& error) {
            std::unique_lock lock(mutex_);
            ++started_;
            changed_.notify_all();
            changed_.wait(lock, [this] { return open_; });
            if (failuresLeft_ > 0) {
                --failuresLeft_;
                error = {"No space left on device", "writing " + file.string() + ": No space left on device"};
                return false;
            }
            SettingsStore parsed;
            EXPECT_EQ(SettingsStore::ParseFile(content, &parsed), "") << "a torn snapshot reached the disk";
            written_.push_back(parsed.GetInt("n", -1));
            lock.unlock();
            return ReplaceFileKeepingPrevious(file, previous, keepPrevious, content, error);
        };
    }
    void Open(bool open) {
        std::lock_guard lock(mutex_);
        open_ = open;
        changed_.notify_all();
    }
    void FailNext(int writes) {
        std::lock_guard lock(mutex_);
        failuresLeft_ = writes;
    }
    // Waits until `count` writes have begun.
    void AwaitStarted(int count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return started_ >= count; });
    }
    std::vector<int> Written() {
        std::lock_guard lock(mutex_);
        return written_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = true;
    int started_ = 0;
    int failuresLeft_ = 0;
    std::vector<int> written_;
};

int OnDisk(const std::filesystem::path& file) {
    SettingsStore reread;
    reread.Open(file);
    return reread.GetInt("n", -1);
}

class StoreWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        store.UseReplaceForTests(disk.Replace());
        store.Open(file);
        store.SetInt("n", 0);
        ASSERT_TRUE(store.SaveNow());
    }
    void TearDown() override { disk.Open(true); }

    TempFolder folder;
    std::filesystem::path file = folder / "settings.txt";
    GatedDisk disk;
    SettingsStore store;
};

TEST_F(StoreWriterTest, ASaveReturnsWhileItsWriteWaitsOnTheDisk) {
    disk.Open(false);
    store.SetInt("n", 1);
    EXPECT_TRUE(store.Save());  // returns although the disk holds the write back
    disk.AwaitStarted(2);
    EXPECT_EQ(OnDisk(file), 0);
    EXPECT_EQ(store.GetInt("n"), 1);
    EXPECT_FALSE(store.SavesFailing());

    disk.Open(true);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(OnDisk(file), 1);
}

TEST_F(StoreWriterTest, ABurstIsWrittenInOrderAndMergedWhileTheDiskIsBusy) {
    disk.Open(false);
    store.SetInt("n", 1);
    store.Save();
    disk.AwaitStarted(2);  // snapshot 1 is being written; the rest queue behind it
    for (int n = 2; n <= 50; ++n) {
        store.SetInt("n", n);
        EXPECT_TRUE(store.Save());
    }
    disk.Open(true);
    ASSERT_TRUE(store.Flush());

    const std::vector<int> written = disk.Written();
    // The set-up's write, snapshot 1, then only the newest of those that waited.
    EXPECT_EQ(written, (std::vector<int>{0, 1, 50}));
    EXPECT_EQ(store.WriterFigures().coalesced, 48u);
    EXPECT_EQ(OnDisk(file), 50);

    // A burst on a free disk: whatever is merged, the writes only ever move forward.
    for (int n = 51; n <= 300; ++n) {
        store.SetInt("n", n);
        store.Save();
    }
    ASSERT_TRUE(store.Flush());
    const std::vector<int> all = disk.Written();
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()) && std::adjacent_find(all.begin(), all.end()) == all.end());
    EXPECT_EQ(all.back(), 300);
    EXPECT_EQ(OnDisk(file), 300);
}

TEST_F(StoreWriterTest, WaitingSavesReturnWithTheValuesOnDisk) {
    // The disk lets writes through only while another thread holds it open for a moment, so a
    // call that did not wait would return before the write.
    auto openSoon = [this] {
        disk.Open(false);
        return std::thread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            disk.Open(true);
        });
    };
    struct Case {
        const char* what;
        std::function<void(SettingsStore&)> save;
    };
    const std::vector<Case> cases = {
        {"SaveNow", [](SettingsStore& s) { EXPECT_TRUE(s.SaveNow()); }},
        {"a waiting group",
         [](SettingsStore& s) {
             SettingsStore::SaveGroup group(s);
             s.Save();
         }},
        {"a waiting group inside one that does not wait",
         [](SettingsStore& s) {
             SettingsStore::SaveGroup outer(s, SettingsStore::SaveGroup::Wait::no);
             SettingsStore::SaveGroup inner(s);
             s.Save();
         }},
        {"a waiting group after an ordinary save",
         [](SettingsStore& s) {
             s.Save();
             SettingsStore::SaveGroup group(s);
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::thread opener = openSoon();
        store.SetInt("n", ++n);
        c.save(store);
        EXPECT_EQ(OnDisk(file), n) << c.what;
        opener.join();
    }

    // A group that does not wait hands its one snapshot over and returns.
    disk.Open(false);
    {
        SettingsStore::SaveGroup group(store, SettingsStore::SaveGroup::Wait::no);
        store.SetInt("n", 100);
        store.Save();
        store.SetInt("other", 1);
        store.Save();
    }
    EXPECT_EQ(OnDisk(file), n);
    disk.Open(true);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(OnDisk(file), 100);
}

TEST_F(StoreWriterTest, ClosingOrDestroyingTheStoreWritesWhatWaits) {
    disk.Open(false);
    store.SetInt("n", 1);
    store.Save();
    disk.AwaitStarted(2);
    store.SetInt("n", 2);
    store.Save();  // waits behind the write under way
    std::thread opener([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        disk.Open(true);
    });
    store.Close();
    opener.join();
    EXPECT_EQ(OnDisk(file), 2);

    {
        SettingsStore other;
        other.UseReplaceForTests(disk.Replace());
        other.Open(file);
        other.SetInt("n", 3);
        other.Save();
    }
    EXPECT_EQ(OnDisk(file), 3);
}

TEST_F(StoreWriterTest, AFailedWriteIsReportedAndWrittenAgainByTheNextSave) {
    LogCapture log;
    disk.FailNext(2);
    store.SetInt("n", 1);
    EXPECT_TRUE(store.Save());  // accepted: the failure is not known yet
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(store.LastSaveError(), "No space left on device");
    EXPECT_EQ(OnDisk(file), 0);
    EXPECT_EQ(store.GetInt("n"), 1);  // kept in memory

    // Nothing changed since, yet the next save writes again; it fails again, logged only once.
    EXPECT_FALSE(store.SaveNow());
    EXPECT_EQ(log.Count(LogLevel::error), 1u);
    EXPECT_TRUE(store.SaveNow());
    EXPECT_FALSE(store.SavesFailing());
    EXPECT_EQ(OnDisk(file), 1);
    EXPECT_EQ(disk.Written(), (std::vector<int>{0, 1}));

    // A failure followed by a newer snapshot that succeeds leaves nothing to redo.
    disk.Open(false);
    disk.FailNext(1);
    store.SetInt("n", 2);
    store.Save();
    disk.AwaitStarted(5);
    store.SetInt("n", 3);
    store.Save();
    disk.Open(true);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(OnDisk(file), 3);
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(disk.Written(), (std::vector<int>{0, 1, 3}));
}

}  // namespace
}  // namespace engine
