// The store's generations: a damaged file is set aside and the previous generation loaded; a failed
// save is reported and kept in memory until a later save writes it.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include "engine/platform/crc32.h"
#include "engine/platform/settings_store.h"
#include "tests/engine/platform/test_support.h"
#include "tests/support/files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::LogCapture;
using test::TempFolder;


// A well-formed store file of plain text entries (keys and values of plain bytes need no escape),
// for files that are sound in form but over a limit.
std::string WellFormed(size_t entries, size_t keyBytes, size_t valueBytes) {
    // The body comes first because the header states its entry count, its length in bytes and its
    // checksum.
    std::string body;
    for (size_t i = 0; i < entries; ++i) {
        std::string key = "k" + std::to_string(i);
        // Padding must not shorten a key: with keyBytes 4, a plain resize would cut "k10000" to
        // "k100" and produce a duplicate of entry 100.
        key.resize(std::max(key.size(), keyBytes), 'k');
        body += "t " + key + " " + std::string(valueBytes, 'v') + "\n";
    }
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x", Crc32(body));
    // WellFormed(1, 4, 1) has the 9-byte body "t k0kk v\n", so its header reads "settings-store 1
    // 1 9 " and then the checksum, which covers the body alone.
    return "settings-store 1 " + std::to_string(entries) + " " + std::to_string(body.size()) + " " + crc + "\n" + body;
}

// Every file in `folder` whose name starts with `prefix`.
std::vector<fs::path> Named(const fs::path& folder, const std::string& prefix) {
    // The match is anchored at the start of the name, so "settings.store.damaged-" does not pick
    // up "settings.store.prev.damaged-" files. The order of the result is whatever the directory
    // gives.
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    return found;
}

// Two good generations on disk: the file holds generation 2, the previous file generation 1.
class StoreGenerations : public ::testing::Test {
protected:
    // A fresh store in each pass loads what the last one left on disk, and the second save turns
    // the generation 1 file into the previous file. SaveCoin is "100" in generation 1 and "200" in
    // generation 2, which lets a test tell which one was loaded.
    void SetUp() override {
        for (int generation : {1, 2}) {
            SettingsStore store;
            store.Open(file);
            store.SetInt("SaveGeneration", generation);
            store.SetString("SaveCoin", std::to_string(generation * 100));
            // The semicolon and the newline check that recovery also restores text that cannot
            // stand unescaped in a line-based file.
            store.SetString("SaveScoremh", "x;y\nz");
            ASSERT_TRUE(store.SaveNow());
        }
        good = ::test::ReadText(file);
        // The damage cases cut at fixed lengths and flip a byte near the end, so the file must be
        // long enough for those positions to exist.
        ASSERT_GT(good.size(), 40u);
        ASSERT_TRUE(fs::exists(folder / "settings.store.prev"));
    }
    // The damaged file must be set aside under a name that says so, holding what was damaged, the
    // previous generation must be loaded and one warning must name both files.
    void ExpectRecovered(const std::string& what, const std::function<void(const fs::path&)>& checkAside) {
        // Open itself logs the warning, so the capture has to be in place before it.
        LogCapture log;
        SettingsStore store;
        store.Open(file);
        EXPECT_EQ(store.GetInt("SaveGeneration"), 1) << what;
        EXPECT_EQ(store.GetString("SaveCoin"), "100") << what;
        EXPECT_EQ(store.GetString("SaveScoremh"), "x;y\nz") << what;
        // The checks below read lines[0], so a wrong count must stop here. An ASSERT leaves only
        // this helper; a calling loop goes on with its next step.
        ASSERT_EQ(log.lines.size(), 1u) << what;
        EXPECT_EQ(log.lines[0].level, LogLevel::warning) << what;
        EXPECT_NE(log.lines[0].text.find(file.string() + " is damaged"), std::string::npos) << log.lines[0].text;
        EXPECT_NE(log.lines[0].text.find("settings.store.prev"), std::string::npos) << log.lines[0].text;
        EXPECT_EQ(store.LoadWarning(), log.lines[0].text);
        std::vector<fs::path> aside = Named(folder.Path(), "settings.store.damaged-");
        // Exactly one is expected, so a caller that runs this more than once in the same folder
        // must delete the earlier set-aside entries first.
        ASSERT_EQ(aside.size(), 1u) << what;
        EXPECT_NE(log.lines[0].text.find(aside[0].filename().string()), std::string::npos) << log.lines[0].text;
        checkAside(aside[0]);

        // The next save writes a sound file; the set-aside one stays.
        store.SetInt("SaveGeneration", 3);
        ASSERT_TRUE(store.SaveNow()) << what;
        LogCapture quiet;
        SettingsStore reread;
        reread.Open(file);
        EXPECT_EQ(reread.GetInt("SaveGeneration"), 3) << what;
        // The message, with its lines[0], is evaluated only when the check fails, and then the
        // list is not empty.
        EXPECT_TRUE(quiet.lines.empty()) << what << ": " << quiet.lines[0].text;
        EXPECT_TRUE(fs::exists(aside[0])) << what;
    }

    // The folder is declared before the path because members are initialised in this order and the
    // path is built from it.
    TempFolder folder;
    const fs::path file = folder / "settings.store";
    std::string good;
};

TEST_F(StoreGenerations, DamagedFileIsSetAsideAndThePreviousGenerationLoaded) {
    struct Case {
        std::string what;
        std::string content;
    };
    std::vector<Case> cases;
    // This is the index of the newline: a cut at headerEnd keeps the header without its line end,
    // and headerEnd + 1 keeps a complete header with no body.
    const size_t headerEnd = good.find('\n');
    for (size_t length : {size_t{0}, size_t{1}, size_t{10}, headerEnd, headerEnd + 1, good.size() / 2, good.size() - 1})
        cases.push_back({"truncated to " + std::to_string(length), good.substr(0, length)});
    std::string headerBit = good, bodyBit = good;
    // In a header of the form WellFormed writes, byte 3 is the second 't' of "settings", and 0x74
    // ^ 0x01 makes it a 'u'.
    headerBit[3] = static_cast<char>(headerBit[3] ^ 0x01);
    bodyBit[good.size() - 5] = static_cast<char>(bodyBit[good.size() - 5] ^ 0x10);
    cases.push_back({"a bit flipped in the header", headerBit});
    cases.push_back({"a bit flipped in the body", bodyBit});
    std::mt19937 rng(7);
    std::string garbage(300, '\0');
    for (char& c : garbage) c = static_cast<char>(rng());
    cases.push_back({"garbage", garbage});
    cases.push_back({"a huge file", std::string(SettingsStore::kMaxFileBytes + 1, 'x')});
    // Division by 20 can round away at most 19 bytes, while the extra byte in each of 20 values
    // adds 20, so the values alone exceed the limit.
    cases.push_back({"sound in form but over the file size",
                     WellFormed(20, 8, SettingsStore::kMaxFileBytes / 20 + 1)});
    cases.push_back({"more entries than the limit", WellFormed(SettingsStore::kMaxEntries + 1, 4, 1)});
    cases.push_back({"a key over the limit", WellFormed(1, SettingsStore::kMaxKeyBytes + 1, 1)});
    cases.push_back({"a value over the limit", WellFormed(1, 4, SettingsStore::kMaxValueBytes + 1)});

    for (const Case& c : cases) {
        // Entries set aside in the last pass would break the count of one in ExpectRecovered.
        for (const fs::path& old : Named(folder.Path(), "settings.store.damaged-")) fs::remove_all(old);
        // Back to two good generations, then damage the newer.
        fs::copy_file(folder / "settings.store.prev", folder / "gen1", fs::copy_options::overwrite_existing);
        ::test::WriteText(file, c.content);
        // Some checks in the helper print only the log text, so the trace is what ties their
        // failures to a case.
        SCOPED_TRACE(c.what);
        ExpectRecovered(c.what, [&](const fs::path& aside) { EXPECT_EQ(::test::ReadText(aside), c.content) << c.what; });
        // ExpectRecovered has saved generation 3 by now, which may have changed the previous file.
        // The copy made before the damage puts generation 1 back for the next pass.
        fs::rename(folder / "gen1", folder / "settings.store.prev");
    }
}

TEST_F(StoreGenerations, SomethingOtherThanAFileInItsPlaceIsSetAside) {
    struct Case {
        const char* what;
        std::function<void()> make;
        std::function<void(const fs::path&)> check;
    };
    TempFolder elsewhere;
    // The link's target holds a valid generation 2. A store that followed the link would load 2,
    // and the check for generation 1 in ExpectRecovered would fail.
    const fs::path outside = elsewhere / "settings.store";
    ::test::WriteText(outside, good);
    // make puts the object where the store file belongs, and check looks at it after the move.
    // Opening a FIFO for reading normally blocks until a writer appears, so a plain open would
    // hang the test. For the link, the link itself must have moved while its target kept its
    // content.
    const Case cases[] = {
        {"a folder",
         [&] { fs::create_directory(file); ::test::WriteText(file / "inside", "kept"); },
         [&](const fs::path& aside) { EXPECT_EQ(::test::ReadText(aside / "inside"), "kept"); }},
        {"a FIFO (read without waiting)",
         [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0) << std::strerror(errno); },
         [&](const fs::path& aside) { EXPECT_TRUE(fs::is_fifo(aside)); }},
        {"a link to a file outside its folder",
         [&] { fs::create_symlink(outside, file); },
         [&](const fs::path& aside) { EXPECT_TRUE(fs::is_symlink(aside)); EXPECT_EQ(::test::ReadText(outside), good); }},
    };
    for (const Case& c : cases) {
        // remove_all is needed because the set-aside entry can be a folder with content; for a
        // link it removes the link and leaves the target.
        for (const fs::path& old : Named(folder.Path(), "settings.store.damaged-")) fs::remove_all(old);
        fs::copy_file(folder / "settings.store.prev", folder / "gen1", fs::copy_options::overwrite_existing);
        // The path must be free before make runs: on the first pass it holds generation 2, later
        // the file saved by ExpectRecovered.
        fs::remove(file);
        c.make();
        SCOPED_TRACE(c.what);
        ExpectRecovered(c.what, c.check);
        fs::rename(folder / "gen1", folder / "settings.store.prev");
    }
}

TEST_F(StoreGenerations, WithNoGoodGenerationBothAreSetAsideAndTheStoreStartsEmpty) {
    ::test::WriteText(file, good.substr(0, 20));
    ::test::WriteText(folder / "settings.store.prev", "garbage");
    LogCapture log;
    SettingsStore store;
    store.Open(file);
    EXPECT_EQ(store.Count(), 0u);
    // Both files are bad, yet a single warning has to cover the two of them.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::warning);
    EXPECT_NE(log.lines[0].text.find("damaged too"), std::string::npos) << log.lines[0].text;
    EXPECT_NE(log.lines[0].text.find("starting empty"), std::string::npos) << log.lines[0].text;
    EXPECT_EQ(Named(folder.Path(), "settings.store.damaged-").size(), 1u);
    EXPECT_EQ(Named(folder.Path(), "settings.store.prev.damaged-").size(), 1u);
    EXPECT_EQ(::test::ReadText(Named(folder.Path(), "settings.store.prev.damaged-")[0]), "garbage");
}

TEST_F(StoreGenerations, AMissingFileFallsBackToThePreviousGenerationWithAWarning) {
    // With a previous file present, a missing store file counts as a loss and not as a first
    // start, so the store must load generation 1 and say so.
    fs::remove(file);
    LogCapture log;
    SettingsStore store;
    store.Open(file);
    EXPECT_EQ(store.GetInt("SaveGeneration"), 1);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].text.find("is missing"), std::string::npos) << log.lines[0].text;
}

TEST_F(StoreGenerations, EachSaveKeepsTheReplacedFileAsThePreviousGeneration) {
    // Generations are compared as raw file bytes, so this has to be read before the next save
    // replaces the file.
    const std::string generation2 = ::test::ReadText(file);
    SettingsStore store;
    store.Open(file);
    store.SetInt("SaveGeneration", 3);
    ASSERT_TRUE(store.SaveNow());
    EXPECT_EQ(::test::ReadText(folder / "settings.store.prev"), generation2);
    const std::string generation3 = ::test::ReadText(file);
    // If an unchanged save still rotated the files, generation 3 would sit in both places and
    // generation 2 would be lost.
    ASSERT_TRUE(store.SaveNow());  // nothing changed: nothing written
    EXPECT_EQ(::test::ReadText(folder / "settings.store.prev"), generation2);
    store.SetInt("SaveGeneration", 4);
    ASSERT_TRUE(store.SaveNow());
    EXPECT_EQ(::test::ReadText(folder / "settings.store.prev"), generation3);
}

// A damaged file that cannot be set aside is never overwritten: saves fail until it can be moved.
TEST_F(StoreGenerations, ADamagedFileThatCannotBeSetAsideBlocksSaves) {
    // Only this inner folder is made immutable, so the temporary folder around it stays writable.
    const fs::path inner = folder / "inner";
    fs::create_directory(inner);
    const fs::path innerFile = inner / "settings.store";
    ::test::WriteText(innerFile, "damaged");
    // A file named like the set-aside name cannot be made when the folder is not writable; as root
    // that needs an immutable folder, so this case runs only where chattr works.
    if (std::system(("chattr +i " + inner.string() + " 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "cannot make a folder immutable here (chattr +i refused), so a damaged file can always be set aside";
    // The checks up to chattr -i are EXPECTs, so a failed one still reaches the line that clears
    // the flag; an immutable folder could not be emptied afterwards.
    LogCapture log;
    SettingsStore store;
    store.Open(innerFile);
    store.SetInt("SaveGeneration", 9);
    EXPECT_FALSE(store.SaveNow());
    EXPECT_EQ(::test::ReadText(innerFile), "damaged");
    std::system(("chattr -i " + inner.string()).c_str());
    // The same store tries again to move the damaged file and then writes the value still held in
    // memory, without being reopened.
    EXPECT_TRUE(store.SaveNow());
    EXPECT_EQ(Named(inner, "settings.store.damaged-").size(), 1u);
}

// ---- Failed saves ----

// Saves fail while `breakIt` holds, then succeed once `repair` ran: the failure is reported (one
// error line per cause), the values stay in memory and the later save writes them.
void ExpectFailedThenRecovered(const fs::path& file, const std::function<void()>& breakIt,
                               const std::function<void()>& repair, const std::string& reasonPart) {
    // The first save must succeed before breakIt runs: it also creates the store's folder where a
    // test has not made one, and breakIt may rename that folder.
    SettingsStore store;
    store.Open(file);
    store.SetString("SaveCoin", "before");
    ASSERT_TRUE(store.SaveNow());
    breakIt();
    LogCapture log;
    store.SetString("SaveCoin", "during");
    EXPECT_FALSE(store.SaveNow());
    EXPECT_TRUE(store.SavesFailing());
    EXPECT_NE(store.LastSaveError().find(reasonPart), std::string::npos) << store.LastSaveError();
    // A second change between the two failures shows that the later save writes everything
    // gathered meanwhile, not just the value from the first attempt.
    store.SetInt("SaveScore", 77);
    EXPECT_FALSE(store.SaveNow());  // the same cause again: not logged twice
    EXPECT_EQ(log.Count(LogLevel::error), 1u);
    EXPECT_EQ(store.GetString("SaveCoin"), "during");
    repair();
    EXPECT_TRUE(store.SaveNow());
    EXPECT_FALSE(store.SavesFailing());
    EXPECT_EQ(store.LastSaveError(), "");
    // A second store reads from disk, so these values cannot come from the first store's memory.
    SettingsStore reread;
    reread.Open(file);
    EXPECT_EQ(reread.GetString("SaveCoin"), "during");
    EXPECT_EQ(reread.GetInt("SaveScore"), 77);
}

// A file in place of the store's folder fails every write with ENOTDIR, root or not.
TEST(SettingsStoreFailedSave, AFileInPlaceOfTheFolder) {
    TempFolder folder;
    const fs::path data = folder / "data";
    ExpectFailedThenRecovered(
        data / "settings.store",
        [&] {
            // Renaming keeps the saved store intact for the repair, while the path now leads
            // through a regular file.
            fs::rename(data, folder / "data.real");
            ::test::WriteText(data, "not a folder");
        },
        [&] {
            fs::remove(data);
            fs::rename(folder / "data.real", data);
        },
        "Not a directory");
}

TEST(SettingsStoreFailedSave, AReadOnlyFolder) {
    TempFolder folder;
    const fs::path data = folder / "data";
    fs::create_directory(data);
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
    // Trying to create a file answers the question directly: root normally ignores these
    // permission bits, so the mode alone would not show whether a save can fail.
    const bool writable = [&] {
        std::FILE* probe = std::fopen((data / "probe").c_str(), "w");
        if (!probe) return false;
        std::fclose(probe);
        fs::remove(data / "probe");
        return true;
    }();
    // Write access comes back before the skip or the helper, whose first save must succeed.
    fs::permissions(data, fs::perms::owner_all);
    if (writable)
        GTEST_SKIP() << "running as root: a read-only folder is still writable, so this case cannot fail a save "
                        "(AFileInPlaceOfTheFolder covers a failing folder)";
    ExpectFailedThenRecovered(
        data / "settings.store", [&] { fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec); },
        [&] { fs::permissions(data, fs::perms::owner_all); }, "Permission denied");
}

TEST(SettingsStoreFailedSave, AFullDisk) {
    TempFolder folder;
    const fs::path disk = folder / "disk";
    fs::create_directory(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno)
                     << "): needs root outside a restricted container";
    // The destructor runs on each way out of the test, and before that of the folder declared
    // earlier, so the mount is gone by then. MNT_DETACH lets the unmount succeed even while
    // something in it is still open.
    struct Unmount {
        fs::path at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{disk};
    const fs::path filler = disk / "filler";
    ExpectFailedThenRecovered(
        disk / "settings.store",
        [&] {
            // At most 16 blocks of 4096 bytes fit in 64 KiB, and the saved store already uses some
            // of the space. The flush after each block matters: fwrite may only fill the stdio
            // buffer, and the full disk shows when that is written out.
            std::FILE* out = std::fopen(filler.c_str(), "w");
            ASSERT_NE(out, nullptr);
            const std::string block(4096, 'f');
            while (std::fwrite(block.data(), 1, block.size(), out) == block.size() && std::fflush(out) == 0) {
            }
            std::fclose(out);
        },
        [&] { fs::remove(filler); }, "No space left");
}

TEST(SettingsStoreFailedSave, AStoreOverItsLimitsIsNotWritten) {
    TempFolder folder;
    struct Case {
        const char* what;
        std::function<void(SettingsStore&)> grow, shrink;
        const char* reason;
    };
    // The setters accept oversized data, and the limit is enforced at the save. For too many
    // values, "kept" and n0 to n<kMaxEntries> make kMaxEntries + 2, so deleting two lands exactly
    // on the limit. For too many bytes, 20 values of 60000 come to 1200000 bytes, and deleting ten
    // leaves 600000, which must fit.
    const Case cases[] = {
        {"a long value", [](SettingsStore& s) { s.SetString("big", std::string(SettingsStore::kMaxValueBytes + 1, 'v')); },
         [](SettingsStore& s) { s.DeleteKey("big"); }, "too long"},
        {"a long key", [](SettingsStore& s) { s.SetInt(std::string(SettingsStore::kMaxKeyBytes + 1, 'k'), 1); },
         [](SettingsStore& s) { s.DeleteKey(std::string(SettingsStore::kMaxKeyBytes + 1, 'k')); }, "too long"},
        {"too many values",
         [](SettingsStore& s) { for (size_t i = 0; i <= SettingsStore::kMaxEntries; ++i) s.SetInt("n" + std::to_string(i), 1); },
         [](SettingsStore& s) { s.DeleteKey("n0"); s.DeleteKey("n1"); }, "too many"},
        {"too many bytes",
         [](SettingsStore& s) { for (int i = 0; i < 20; ++i) s.SetString("v" + std::to_string(i), std::string(60000, 'v')); },
         [](SettingsStore& s) { for (int i = 0; i < 10; ++i) s.DeleteKey("v" + std::to_string(i)); }, "too large"},
    };
    for (const Case& c : cases) {
        // A file of its own for each case keeps one case's leftovers out of the next.
        const fs::path file = folder / (std::string(c.what) + ".store");
        SettingsStore store;
        store.Open(file);
        store.SetInt("kept", 1);
        ASSERT_TRUE(store.SaveNow());
        const std::string before = ::test::ReadText(file);
        LogCapture log;
        c.grow(store);
        EXPECT_FALSE(store.SaveNow()) << c.what;
        EXPECT_NE(store.LastSaveError().find(c.reason), std::string::npos) << c.what << ": " << store.LastSaveError();
        // The refusal must come before the file is touched, so its bytes are unchanged.
        EXPECT_EQ(::test::ReadText(file), before) << c.what;
        c.shrink(store);
        EXPECT_TRUE(store.SaveNow()) << c.what;
        SettingsStore reread;
        reread.Open(file);
        // After the too-many-bytes case, for example, both stores hold 11 entries: "kept" and v10
        // to v19.
        EXPECT_EQ(reread.Count(), store.Count()) << c.what;
    }
}

}  // namespace
}  // namespace engine
