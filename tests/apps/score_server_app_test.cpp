// The game and its score server as a player gets them: a local address where nothing answers is
// served by the game itself, whose boards and daily content then work across launches.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/run_game.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

/// A loopback port nothing listens on right now.
int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

nlohmann::json Modules(const fs::path& state) {
    std::ifstream in(state);
    return nlohmann::json::parse(in)["Modules"];
}

class ScoreServerAppTest : public ::testing::Test {
protected:
    test::RunResult Launch(const std::string& server) {
        return test::RunGame("--headless --seconds 8 --seed 5 --data-dir " + (folder.Path() / "data").string() +
                             " --state-json " + (folder.Path() / "state.json").string() + " --score-server " + server);
    }
    test::TempFolder folder;
};

TEST_F(ScoreServerAppTest, ALocalAddressNobodyServesIsServedByTheGame) {
    const std::string base = "http://127.0.0.1:" + std::to_string(FreePort()) + "/";
    test::RunResult first = Launch(base);
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_NE(first.output.find("score server: serving " + base), std::string::npos) << first.output;
    EXPECT_TRUE(fs::exists(folder.Path() / "data" / "scores.db"));
    const nlohmann::json state = Modules(folder.Path() / "state.json");
    // The first main-page refresh of a launch applies today's mission and challenge...
    const std::string mission = state["dataMissionsUse"];
    EXPECT_EQ(std::count(mission.begin(), mission.end(), ';'), 5) << mission;
    EXPECT_FALSE(state["dataChallengeUse"].get<std::string>().empty());
    // ... and the score post, then the country board, list the player among the rivals.
    EXPECT_EQ(state["fbNameEnemy"], nlohmann::json::array({"No name"}));

    // The next launch keeps both in use, and the board still has the one player.
    test::RunResult second = Launch(base);
    ASSERT_EQ(second.status, 0) << second.output;
    const nlohmann::json again = Modules(folder.Path() / "state.json");
    EXPECT_EQ(again["dataMissionsUse"], mission);
    EXPECT_EQ(again["fbHighScore"].size(), 1u);
}

TEST_F(ScoreServerAppTest, OffAndAnAddressElsewhereStartNoServer) {
    for (const std::string server : {"off", "http://192.0.2.1:9/"}) {
        SCOPED_TRACE(server);
        test::RunResult run = test::RunGame("--headless --frames 60 --data-dir " + (folder.Path() / "data").string() +
                                            " --score-server " + server);
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find("score server: serving"), std::string::npos);
        EXPECT_FALSE(fs::exists(folder.Path() / "data" / "scores.db"));
    }
    EXPECT_EQ(test::RunGame("--headless --frames 1 --score-server ftp://x/").status, 2);
    EXPECT_EQ(test::RunGame("--headless --frames 1 --score-server http://127.0.0.1:1").status, 2);
}

}  // namespace
