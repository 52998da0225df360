// The trambolt-scores program itself: its options, and several processes over one database.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/servers/scores/score_server_fixture.h"

// Runs the server executable as child processes and judges it from outside, by its HTTP replies
// and its exit codes. A test picks a port, spawns a process on it, polls until it answers, and
// then posts scores and reads boards over short-lived connections. Each TestDatabase is declared
// before the processes that use it, so they are stopped and reaped before the database is removed.
// The environment declared here is what posix_spawn passes on to the children.
extern char** environ;

namespace scores::testing {
namespace {

// Binding to port 0 (the zeroed sin_port) makes the kernel choose an unused port, which
// getsockname then reports. The socket is closed before returning so that the server can bind the
// same number.
std::uint16_t FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// One trambolt-scores process; stopped with SIGTERM when it goes out of scope.
class ServerProcess {
public:
    // Takes the arguments by value because argv points into these strings: they must stay alive
    // and unchanged until posix_spawn has returned. The program path goes in first, as argv[0].
    explicit ServerProcess(std::vector<std::string> args) {
        args.insert(args.begin(), TRAMBOLT_SCORES_EXE);
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        // posix_spawn returns an error number on failure. Setting pid_ to -1 then makes Running()
        // false and keeps the destructor from signalling anything.
        if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
    }
    // Waiting after the signal means the process is gone when the scope ends, so its port and
    // database can be used by the next one. After an earlier Wait() the pid is already reaped and
    // may belong to another process, hence the exited_ check.
    ~ServerProcess() {
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGTERM);
            Wait();
        }
    }
    /// Waits for the process to end and returns its exit code (-1 when killed).
    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Tells only that the spawn succeeded; it stays true after the process has ended.
    bool Running() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
    bool exited_ = false;
};

// Waits until a server answers on `port`.
bool Answers(std::uint16_t port) {
    // Up to 200 tries with 25 ms between them, so about 5 s of pauses for a server that refuses
    // connections. Each try needs a new client, since a client connects only in its constructor.
    for (int i = 0; i < 200; ++i) {
        LoopbackClient client(port, 1000);
        if (client.Connected() && client.Post("/GetScoreQJ.php", "table=useTrambolt").status == 200) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return false;
}

std::string Post(std::uint16_t port, const std::string& form) { return LoopbackClient(port).Post("/PostScoreQJ.php", form).body; }
std::string World(std::uint16_t port) { return LoopbackClient(port).Post("/GetScoreQJ.php", "table=useTrambolt").body; }

TEST(ScoreServerProcess, TwoProcessesServeOnePostgresDatabase) {
    std::string skip;
    TestDatabase database(Backend::postgres, &skip);
    if (!skip.empty()) GTEST_SKIP() << "PostgreSQL unavailable: " << skip;
    const std::uint16_t portA = FreePort(), portB = FreePort();
    // Both processes are spawned before either is waited for, so their startups on the empty
    // database can overlap.
    ServerProcess a({"--listen", "127.0.0.1:" + std::to_string(portA), "--db", database.Url(), "--threads", "2"});
    ServerProcess b({"--listen", "127.0.0.1:" + std::to_string(portB), "--db", database.Url(), "--threads", "2"});
    ASSERT_TRUE(Answers(portA));
    ASSERT_TRUE(Answers(portB));
    ASSERT_EQ(Post(portA, "table=useTrambolt&idUser=d1&name=Ann&score=40&win=1"), "Done");
    // A lower score sent through the other process: the best stays 40, while the wins add up to 1
    // + 2 = 3. Both facts need the two processes to share what they store.
    ASSERT_EQ(Post(portB, "table=useTrambolt&idUser=d1&name=Ann&score=10&win=2"), "Done");
    ASSERT_EQ(Post(portB, "table=useTrambolt&idUser=d2&name=Bob&score=20"), "Done");
    EXPECT_EQ(World(portA), "Ann;Null;40\nBob;Null;20\n");
    EXPECT_EQ(World(portB), "Ann;Null;40\nBob;Null;20\n");
    EXPECT_EQ(LoopbackClient(portA).Post("/GetDataMultiplayerQJ.php", "table=useTrambolt").body, "Ann;Null;3\n");
}

TEST(ScoreServerProcess, SqliteFileIsCreatedAndKeptAcrossRestarts) {
    std::string skip;
    TestDatabase database(Backend::sqlite, &skip);
    const std::uint16_t port = FreePort();
    {
        // The inner scope stops the first server and waits for it before the second opens the same
        // file on the same port.
        ServerProcess server({"--listen", "127.0.0.1:" + std::to_string(port), "--db", database.Url()});
        ASSERT_TRUE(Answers(port));
        ASSERT_EQ(Post(port, "table=useTrambolt&idUser=d1&name=Ann&score=40"), "Done");
    }
    // The options are joined with "=" here and given as separate words above, so both spellings
    // are covered.
    ServerProcess again({"--listen=127.0.0.1:" + std::to_string(port), "--db=" + database.Url()});
    ASSERT_TRUE(Answers(port));
    EXPECT_EQ(World(port), "Ann;Null;40\n");
}

// A database written by a newer server is left alone rather than read with the wrong schema.
TEST(ScoreServerProcess, ADatabaseOfANewerSchemaIsRefused) {
    std::string skip;
    TestDatabase database(Backend::sqlite, &skip);
    const std::string path = database.Url().substr(std::string("sqlite://").size());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Setting the version also writes the file, so the server finds an existing database and not
    // an empty path.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    ServerProcess server({"--listen", "127.0.0.1:0", "--db", database.Url()});
    // No signal is sent before this, so the code is the program's own decision to stop.
    EXPECT_EQ(server.Wait(), 1);
}

TEST(ScoreServerProcess, BadSettingsStopTheProgramWithAReason) {
    struct Case {
        std::vector<std::string> args;
        int code;
    };
    // Code 2 goes with an unknown option or a value that is rejected, code 1 with well-formed
    // options that the server cannot start from, such as an unsupported database scheme or an
    // absent missions file.
    const Case cases[] = {
        {{"--help"}, 0},
        {{"--listen", "nowhere"}, 2},
        {{"--threads", "0"}, 2},
        {{"--store-page", "javascript:alert(1)"}, 2},
        {{"--frobnicate", "1"}, 2},
        {{"--db", "mysql://x", "--listen", "127.0.0.1:0"}, 1},
        {{"--missions", "/nonexistent/missions.json"}, 1},
    };
    for (const Case& c : cases) {
        ServerProcess server(c.args);
        // Must stop the test here: with pid_ at -1, waitpid would wait for any child instead of
        // this one.
        ASSERT_TRUE(server.Running());
        EXPECT_EQ(server.Wait(), c.code) << c.args[0];
    }
}

}  // namespace
}  // namespace scores::testing
