// One game per data folder: the lock is refused to a second holder, in this process or another, and
// freed when its holder lets go or dies.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "engine/platform/data_folder.h"
#include "tests/engine/platform/test_support.h"

namespace engine {
namespace {

using test::TempFolder;
using Outcome = DataFolderLock::Outcome;

// The outcome of one Acquire on `folder` made by a forked child.
Outcome AcquireInChild(const std::filesystem::path& folder) {
    pid_t pid = ::fork();
    if (pid == 0) {
        DataFolderLock lock;
        std::string error;
        ::_exit(static_cast<int>(lock.Acquire(folder, error)));
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? static_cast<Outcome>(WEXITSTATUS(status)) : Outcome::failed;
}

TEST(DataFolderLock, ASecondHolderIsRefusedWhileTheFirstHoldsTheFolder) {
    TempFolder folder;
    DataFolderLock first;
    std::string error;
    ASSERT_EQ(first.Acquire(folder.Path(), error), Outcome::held) << error;
    EXPECT_TRUE(first.Held());

    EXPECT_EQ(AcquireInChild(folder.Path()), Outcome::busy);
    DataFolderLock second;  // a second open of the lock file in this very process
    EXPECT_EQ(second.Acquire(folder.Path(), error), Outcome::busy);
    EXPECT_NE(error.find("already running on this data folder"), std::string::npos) << error;
    EXPECT_FALSE(second.Held());

    TempFolder other;  // another folder is another lock
    EXPECT_EQ(AcquireInChild(other.Path()), Outcome::held);

    first.Release();
    EXPECT_EQ(AcquireInChild(folder.Path()), Outcome::held);
    EXPECT_EQ(second.Acquire(folder.Path(), error), Outcome::held);
}

TEST(DataFolderLock, AKilledHolderLeavesNoStaleLock) {
    TempFolder folder;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        DataFolderLock lock;
        std::string error;
        if (lock.Acquire(folder.Path(), error) != Outcome::held) ::_exit(1);
        if (::write(ready[1], "x", 1) != 1) ::_exit(2);
        ::pause();
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    DataFolderLock mine;
    std::string error;
    EXPECT_EQ(mine.Acquire(folder.Path(), error), Outcome::busy);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    EXPECT_EQ(mine.Acquire(folder.Path(), error), Outcome::held) << error;
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(DataFolderLock, AFolderThatCannotHoldTheLockFileFailsWithTheReason) {
    TempFolder folder;
    std::ofstream(folder / "a file") << "not a folder";
    std::filesystem::create_directory(folder / "locked" );
    std::filesystem::create_directory(folder / "locked" / DataFolderLock::kFileName);  // a folder named "lock"
    struct Case {
        std::filesystem::path folder;
        const char* reason;
    };
    for (const Case& c : {Case{folder / "a file", "Not a directory"}, Case{folder / "missing", "No such file"},
                          Case{folder / "locked", "Is a directory"}}) {
        DataFolderLock lock;
        std::string error;
        EXPECT_EQ(lock.Acquire(c.folder, error), Outcome::failed) << c.folder;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_NE(error.find(c.folder.string()), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace engine
