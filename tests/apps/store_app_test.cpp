// The game over a data folder that is damaged, unwritable or held by another copy, run as a player
// would run it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/platform/data_folder.h"
#include "engine/platform/settings_store.h"
#include "tests/support/run_game.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

using test::RunGame;
using test::RunResult;

// Each test starts the game through RunGame on a data folder of its own, then checks the exit
// status, the printed output, the state JSON and the files left in that folder. The runs within a
// test share that folder, so what one run saves is what the next one loads. The launch count
// totalUseGame shows which saved values a run started from. The order of steps matters: a healthy
// run has to make the store before a test can lock it against writing or damage it.
nlohmann::json ReadJson(const fs::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in);
}

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
size_t Occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class StoreAppTest : public ::testing::Test {
protected:
    // Runs that keep the default state name overwrite the same file, so a test must read it before
    // starting the next run.
    std::string Args(const fs::path& dataDir, const std::string& state = "state.json") const {
        return "--headless --quiet --seconds 10 --seed 3 --data-dir " + dataDir.string() + " --state-json " +
               (folder / state).string();
    }
    test::TempFolder folder;
    // Built from folder, so it must stay declared after it. This is only a path: nothing exists
    // there until a test or the game creates it.
    const fs::path data = folder / "data";
};

TEST_F(StoreAppTest, ASecondCopyOnTheSameDataFolderIsRefused) {
    fs::create_directories(data);
    // The test process holds the lock itself, and must keep it until the second run has exited.
    engine::DataFolderLock running;  // stands for the first copy
    std::string error;
    ASSERT_EQ(running.Acquire(data, error), engine::DataFolderLock::Outcome::held) << error;
    RunResult second = RunGame("--headless --quiet --frames 5 --data-dir " + data.string());
    EXPECT_EQ(second.status, 4) << second.output;
    EXPECT_NE(second.output.find("already running on this data folder"), std::string::npos) << second.output;
    // The refused copy has to stop before it writes a store into the folder the first copy is
    // using.
    EXPECT_FALSE(fs::exists(data / "settings.store"));

    // The same command succeeds once the lock is gone, so the refusal came from the lock and not
    // from the options or the folder.
    running.Release();
    RunResult alone = RunGame("--headless --quiet --frames 5 --data-dir " + data.string());
    EXPECT_EQ(alone.status, 0) << alone.output;
}

TEST_F(StoreAppTest, FailingSavesAreReportedInTheStateAndTheExitStatus) {
    // A data folder that is a file is refused up front; saves that fail during play come from a
    // store file that cannot be replaced (immutable), which root cannot write around either.
    RunResult first = RunGame(Args(data));
    // This run must succeed first, because it creates the store file that is made immutable next.
    ASSERT_EQ(first.status, 0) << first.output;
    const fs::path store = data / "settings.store";
    if (std::system(("chattr +i " + store.string() + " 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "cannot make a file immutable here (chattr +i refused), so every save succeeds";
    RunResult r = RunGame(Args(data));
    // Undone before the checks: an immutable file cannot be deleted and would keep its folder from
    // being removed.
    std::system(("chattr -i " + store.string()).c_str());
    // The run still reaches its end and writes its state; the status alone tells a script that
    // progress was lost.
    EXPECT_EQ(r.status, 3) << r.output;
    EXPECT_NE(r.output.find("progress cannot be saved: "), std::string::npos) << r.output;
    EXPECT_EQ(Occurrences(r.output, "the values are kept in memory"), 1u) << r.output;  // once per cause
    auto state = ReadJson(folder / "state.json");
    EXPECT_EQ(state["scene"], "MainGame");
    EXPECT_EQ(state["saves"]["failing"], true);
    // The conversion to a string throws when the reason is absent or null, so the test fails here
    // rather than comparing against nothing.
    const std::string reason = state["saves"]["reason"];
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(state["saves"]["notice"], "Progress cannot be saved: " + reason);
    EXPECT_EQ(state["Modules"]["totalUseGame"], 2);  // the run went on with the values in memory
}

TEST_F(StoreAppTest, ADamagedStoreIsSetAsideAndTheLastGoodGenerationPlayed) {
    // Two launches leave both a current store and a previous generation, and the count going from
    // 1 to 2 shows that saving works before anything is damaged.
    for (int launch = 1; launch <= 2; ++launch) {
        RunResult r = RunGame(Args(data));
        ASSERT_EQ(r.status, 0) << r.output;
        ASSERT_EQ(ReadJson(folder / "state.json")["Modules"]["totalUseGame"], launch);
    }
    ASSERT_TRUE(fs::exists(data / "settings.store.prev"));
    engine::SettingsStore previous;  // read as the game will, without writing anything
    {
        std::ifstream in(data / "settings.store.prev", std::ios::binary);
        // ParseFile returns an error text, so an empty result means the previous generation was
        // read whole.
        ASSERT_EQ(engine::SettingsStore::ParseFile(
                      std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), &previous),
                  "");
    }
    // The count is read rather than assumed, since the test does not fix which launch the previous
    // generation dates from. The default of -1 makes a missing key fail the next check.
    const int launchesBefore = previous.GetInt("SaveTotalUseGame", -1);
    ASSERT_GE(launchesBefore, 1);
    std::string damaged;
    {
        std::ifstream in(data / "settings.store", std::ios::binary);
        damaged.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Flips one bit of the middle byte, for example 0x61 to 0x69. The file keeps its length, so
    // the damage can only be noticed from the contents.
    damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x08);
    // The temporary stream closes at the end of this statement, so the damaged bytes are written
    // out before the game starts.
    std::ofstream(data / "settings.store", std::ios::binary | std::ios::trunc) << damaged;

    RunResult r = RunGame(Args(data));
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(Occurrences(r.output, "is damaged"), 1u) << r.output;
    auto state = ReadJson(folder / "state.json");
    EXPECT_EQ(state["Modules"]["totalUseGame"], launchesBefore + 1);  // counted on from the previous generation
    // Falling back to the older generation is a load warning, not a failing save, which is also
    // why the exit status stays 0.
    EXPECT_EQ(state["saves"]["failing"], false);
    EXPECT_NE(state["saves"]["loadWarning"].get<std::string>().find("settings.store.prev"), std::string::npos);
    size_t aside = 0;
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().filename().string().rfind("settings.store.damaged-", 0) == 0) {
            // The file set aside must hold the damaged bytes exactly, so nothing of the player's
            // data is lost, and there must be a single such file.
            ++aside;
            std::ifstream in(entry.path(), std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), damaged);
        }
    EXPECT_EQ(aside, 1u);
}

}  // namespace
