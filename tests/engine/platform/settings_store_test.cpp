#include "engine/platform/settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <random>
#include <thread>

#include "engine/platform/atomic_file.h"
#include "tests/engine/platform/test_support.h"
#include "tests/support/files.h"

namespace engine {
namespace {

using test::LogCapture;
using test::TempFolder;
using ::test::ReadText;
using ::test::WriteText;

TEST(SettingsStore, RoundTripKeepsEveryByteOfKeysAndValues) {
    TempFolder folder;
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"plain", "hello"},
        {"list", "001;003;"},
        {"lines", "first\nsecond\r\nthird\n"},
        {"empty", ""},
        {"spaces", "  a b  "},
        {"percent", "%41%%zz%"},
        {"nul", std::string("a\0b", 3)},
        {"utf8", "Nguy\xe1\xbb\x85n \xe6\x97\xa5\xe6\x9c\xac"},
        {"high bytes", "\x7f\x80\xff\x01"},
        {"key with\nnewline;and;semicolons", "v"},
        {"", "value under the empty key"},
        {"long", std::string(100000, 'x')},
    };
    const std::vector<std::pair<std::string, int>> ints = {
        {"zero", 0}, {"minus", -1}, {"min", INT_MIN}, {"max", INT_MAX}, {"SaveTotalUseGame", 17}};

    SettingsStore store;
    store.Open(folder / "settings.txt");
    for (const auto& [k, v] : texts) store.SetString(k, v);
    for (const auto& [k, v] : ints) store.SetInt(k, v);
    LogCapture log;
    ASSERT_TRUE(store.SaveNow());

    SettingsStore reread;
    reread.Open(folder / "settings.txt");
    EXPECT_EQ(reread.Count(), texts.size() + ints.size());
    for (const auto& [k, v] : texts) {
        EXPECT_TRUE(reread.HasKey(k)) << k;
        EXPECT_EQ(reread.GetString(k, "default"), v) << k;
    }
    for (const auto& [k, v] : ints) EXPECT_EQ(reread.GetInt(k, 12345), v) << k;
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FALSE(std::filesystem::exists(TemporaryNameFor(folder / "settings.txt")));
}

TEST(SettingsStore, TextAndIntegerValuesAreDistinctAndMissingKeysGiveTheDefault) {
    SettingsStore store;  // never opened: kept in memory
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_FALSE(store.HasKey("missing"));

    store.SetString("number as text", "42");
    EXPECT_EQ(store.GetInt("number as text", -5), -5);
    store.SetInt("count", 3);
    EXPECT_EQ(store.GetString("count", "none"), "none");
    EXPECT_EQ(store.GetInt("count"), 3);

    store.SetString("count", "now text");  // a write replaces the value and its kind
    EXPECT_EQ(store.GetInt("count", -1), -1);
    EXPECT_EQ(store.GetString("count"), "now text");
    EXPECT_EQ(store.GetString("Count", "case"), "case");  // keys are case-sensitive
    EXPECT_TRUE(store.SaveNow());                              // nothing to write, not a failure
}

TEST(SettingsStore, DeletedKeysStayDeletedAfterSaving) {
    TempFolder folder;
    SettingsStore store;
    store.Open(folder / "nested" / "deeper" / "settings.txt");  // folders are made on save
    store.SetString("SaveCoin", "10");
    store.SetString("SaveCoinmh", "ab");
    store.SetInt("SaveVersionCode", 2);
    ASSERT_TRUE(store.SaveNow());
    store.DeleteKey("SaveCoinmh");
    store.DeleteKey("never there");
    ASSERT_TRUE(store.SaveNow());

    SettingsStore reread;
    reread.Open(folder / "nested" / "deeper" / "settings.txt");
    EXPECT_EQ(reread.Count(), 2u);
    EXPECT_FALSE(reread.HasKey("SaveCoinmh"));
    EXPECT_EQ(reread.GetString("SaveCoin"), "10");
    EXPECT_EQ(reread.GetInt("SaveVersionCode"), 2);
}

TEST(SettingsStore, MissingFileIsAnEmptyStoreWithoutWarningsAndCloseForgetsEverything) {
    TempFolder folder;
    LogCapture log;
    SettingsStore store;
    store.Open(folder / "settings.txt");
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_TRUE(log.lines.empty());

    store.SetInt("a", 1);
    store.Close();
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_TRUE(store.File().empty());
    EXPECT_TRUE(store.SaveNow());
    EXPECT_FALSE(std::filesystem::exists(folder / "settings.txt"));
}

TEST(SettingsStore, FailedSaveReportsOneErrorAndKeepsTheOldFile) {
    TempFolder folder;
    {
        WriteText(folder / "blocker", "a file where a folder should be");
        LogCapture log;
        SettingsStore store;
        store.Open(folder / "blocker" / "settings.txt");
        store.SetInt("a", 1);
        EXPECT_FALSE(store.SaveNow());
        EXPECT_EQ(log.Count(LogLevel::error), 1u);
        EXPECT_EQ(ReadText(folder / "blocker"), "a file where a folder should be");
    }
    const std::filesystem::path file = folder / "settings.txt";
    SettingsStore store;
    store.Open(file);
    store.SetString("SaveCoin", "old");
    ASSERT_TRUE(store.SaveNow());
    std::filesystem::create_directory(TemporaryNameFor(file));  // the temporary file cannot be made
    store.SetString("SaveCoin", "new");
    LogCapture log;
    EXPECT_FALSE(store.SaveNow());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::error);
    EXPECT_NE(log.lines[0].text.find(file.string()), std::string::npos) << log.lines[0].text;
    SettingsStore reread;
    reread.Open(file);
    EXPECT_EQ(reread.GetString("SaveCoin"), "old");
}

// Saves inside nested groups reach the disk once, when the outermost group closes: until then the
// file holds the values from before, and afterwards the previous generation is that same state, so
// exactly one write happened. A group in which nothing asked for a save writes nothing.
TEST(SettingsStore, SaveGroupsWriteOnceWhenTheOutermostCloses) {
    TempFolder folder;
    const std::filesystem::path file = folder / "settings.txt";
    SettingsStore store;
    store.Open(file);
    { SettingsStore::SaveGroup idle(store); store.SetInt("SaveCoin", 5); }
    EXPECT_FALSE(std::filesystem::exists(file));
    ASSERT_TRUE(store.SaveNow());
    {
        SettingsStore::SaveGroup outer(store);
        store.SetInt("SaveCoin", 10);
        EXPECT_TRUE(store.SaveNow());
        {
            SettingsStore::SaveGroup inner(store);
            store.SetInt("SaveKey", 3);
            EXPECT_TRUE(store.SaveNow());
        }
        SettingsStore onDisk;
        onDisk.Open(file);
        EXPECT_EQ(onDisk.GetInt("SaveCoin"), 5);
        EXPECT_FALSE(onDisk.HasKey("SaveKey"));
    }
    SettingsStore onDisk;
    onDisk.Open(file);
    EXPECT_EQ(onDisk.GetInt("SaveCoin"), 10);
    EXPECT_EQ(onDisk.GetInt("SaveKey"), 3);
    SettingsStore previous;
    previous.Open(store.PreviousFile());
    EXPECT_EQ(previous.GetInt("SaveCoin"), 5);
    EXPECT_FALSE(previous.HasKey("SaveKey"));
}

// A save that fails at the close of a group keeps the values in memory and reports the cause, like
// any failed save; the next save writes them.
TEST(SettingsStore, SaveGroupFailureKeepsTheValuesForTheNextSave) {
    TempFolder folder;
    const std::filesystem::path file = folder / "settings.txt";
    SettingsStore store;
    store.Open(file);
    std::filesystem::create_directory(TemporaryNameFor(file));
    LogCapture log;
    {
        SettingsStore::SaveGroup group(store);
        store.SetInt("SaveCoin", 7);
        store.SaveNow();
    }
    EXPECT_TRUE(store.SavesFailing());
    EXPECT_FALSE(std::filesystem::exists(file));
    std::filesystem::remove(TemporaryNameFor(file));
    ASSERT_TRUE(store.SaveNow());
    SettingsStore reread;
    reread.Open(file);
    EXPECT_EQ(reread.GetInt("SaveCoin"), 7);
}

// Every damaged form of a good file must load as an empty store with one warning naming the file.
TEST(SettingsStore, DamagedFilesLoadEmptyWithExactlyOneWarning) {
    TempFolder folder;
    const std::filesystem::path file = folder / "settings.txt";
    {
        SettingsStore store;
        store.Open(file);
        store.SetString("SaveScore", "1234");
        store.SetString("SaveScoremh", "x;y\nz");
        store.SetInt("SaveVersionCode", 2);
        ASSERT_TRUE(store.SaveNow());
    }
    const std::string good = ReadText(file);
    ASSERT_GT(good.size(), 40u);

    std::vector<std::pair<std::string, std::string>> variants;  // (what, content)
    for (size_t length : {size_t{0}, size_t{1}, size_t{10}, good.find('\n'), good.find('\n') + 1, good.size() / 2,
                          good.size() - 2, good.size() - 1})
        variants.emplace_back("truncated to " + std::to_string(length), good.substr(0, length));
    for (size_t at = 0; at < good.size(); ++at)
        for (int bit = 0; bit < 8; ++bit) {
            std::string flipped = good;
            flipped[at] = static_cast<char>(flipped[at] ^ (1 << bit));
            variants.emplace_back("bit " + std::to_string(bit) + " of byte " + std::to_string(at) + " flipped", flipped);
        }
    std::string edited = good;
    edited.replace(edited.find("1234"), 4, "9999");
    variants.emplace_back("value edited by hand", edited);
    variants.emplace_back("extra line appended", good + "t extra 1\n");
    std::mt19937 rng(7);
    std::string garbage(300, '\0');
    for (char& c : garbage) c = static_cast<char>(rng());
    variants.emplace_back("garbage", garbage);
    variants.emplace_back("text of another kind", "{\"SaveScore\": 1234}\n");

    for (const auto& [what, content] : variants) {
        WriteText(file, content);
        LogCapture log;
        SettingsStore store;
        store.Open(file);
        EXPECT_EQ(store.Count(), 0u) << what;
        ASSERT_EQ(log.lines.size(), 1u) << what;
        EXPECT_EQ(log.lines[0].level, LogLevel::warning) << what;
        EXPECT_NE(log.lines[0].text.find(file.string()), std::string::npos) << log.lines[0].text;
    }

    // The store stays usable: the next save replaces the damaged file with a sound one.
    SettingsStore store;
    store.Open(file);
    store.SetInt("fresh", 1);
    ASSERT_TRUE(store.SaveNow());
    SettingsStore reread;
    reread.Open(file);
    EXPECT_EQ(reread.GetInt("fresh"), 1);
}

// A child process saves generation after generation of 200 values, a burst of saves handed to the
// writer thread, while it is killed at random moments. After every kill the file must load and hold
// one whole generation, at least the one the child waited for before the burst.
TEST(SettingsStore, KillingTheProcessDuringSavesNeverLosesOrMixesAGeneration) {
    TempFolder folder;
    const std::filesystem::path file = folder / "crash" / "settings.txt";
    constexpr int kKeys = 200;
    auto keyName = [](int i) { return "key" + std::to_string(i); };
    auto valueFor = [](int generation, int i) {
        return "gen;" + std::to_string(generation) + "\nkey " + std::to_string(i) + std::string(40, '.');
    };
    {
        SettingsStore store;
        store.Open(file);
        for (int i = 0; i < kKeys; ++i) store.SetString(keyName(i), valueFor(0, i));
        store.SetInt("generation", 0);
        ASSERT_TRUE(store.SaveNow());
    }

    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> delayMicros(0, 4000);
    int lastGeneration = 0;
    constexpr int kKills = 120;
    for (int kill = 0; kill < kKills; ++kill) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(ready[0]);
            SettingsStore store;
            store.Open(file);
            int generation = store.GetInt("generation", -1);
            if (generation < 0) ::_exit(2);
            for (bool first = true;; first = false) {
                ++generation;
                for (int i = 0; i < kKeys; ++i) store.SetString(keyName(i), valueFor(generation, i));
                store.SetInt("generation", generation);
                // The first save waits for the disk; the burst after it goes to the writer
                // thread, snapshot after snapshot, and is killed somewhere in the middle.
                if (!(first ? store.SaveNow() : store.Save())) ::_exit(3);
                if (first && ::write(ready[1], "x", 1) != 1) ::_exit(4);
            }
        }
        // Wait for the child's first finished save, so that every kill lands somewhere in the
        // saves that follow it (a random point of one of them), not in the start-up of the process.
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the saving process died before its first save";
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process stopped by itself, status " << status;

        LogCapture log;
        SettingsStore store;
        store.Open(file);
        ASSERT_TRUE(log.lines.empty()) << "after kill " << kill << ": " << log.lines[0].text;
        ASSERT_EQ(store.Count(), size_t{kKeys + 1}) << "after kill " << kill;
        int generation = store.GetInt("generation", -1);
        ASSERT_GT(generation, lastGeneration) << "after kill " << kill;
        for (int i = 0; i < kKeys; ++i)
            ASSERT_EQ(store.GetString(keyName(i)), valueFor(generation, i)) << "after kill " << kill << ", key " << i;
        lastGeneration = generation;
    }
    RecordProperty("generations", lastGeneration);
}

TEST(SettingsStore, GlobalIsOneInstance) { EXPECT_EQ(&SettingsStore::Global(), &SettingsStore::Global()); }

}  // namespace
}  // namespace engine
