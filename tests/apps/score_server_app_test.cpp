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

#include "engine/platform/settings_store.h"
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

TEST_F(ScoreServerAppTest, TheCountryAtTheLocationIsSavedAndPostedToTheCountryBoard) {
    // Prague, looked up by the server the game serves itself; the rivals come from the country board.
    const std::string base = "http://127.0.0.1:" + std::to_string(FreePort()) + "/";
    const std::string args = "--headless --seconds 8 --seed 5 --location 50.0755,14.4378 --data-dir " +
                             (folder.Path() / "data").string() + " --state-json " +
                             (folder.Path() / "state.json").string() + " --score-server " + base;
    test::RunResult first = test::RunGame(args);
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_NE(first.output.find("geocoding: " + base + "Geocode.php?latlng=50.0755,14.4378&sensor=true"),
              std::string::npos)
        << first.output;
    engine::SettingsStore store;
    store.Open(folder.Path() / "data" / "settings.store");
    EXPECT_EQ(store.GetString("CodeCountry"), "CZ");

    // The next launch posts the saved country, and the board of that country lists the player.
    test::RunResult second = test::RunGame(args);
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(Modules(folder.Path() / "state.json")["fbNameEnemy"], nlohmann::json::array({"No name"}));
}

TEST_F(ScoreServerAppTest, WithoutTheDesktopsLocationServiceTheLanguageGuessStays) {
    // No system bus and no desktop location switch: the desktop's location is not allowed, so the
    // launch ends normally without asking the geocoder, and the French guess is saved.
    const fs::path nothing = folder.Path() / "nothing";
    fs::create_directories(nothing);
    const std::string before = "LC_ALL=fr_FR.UTF-8 DBUS_SYSTEM_BUS_ADDRESS=unix:path=" + (nothing / "bus").string() +
                               " XDG_DATA_DIRS=" + nothing.string() + " GSETTINGS_SCHEMA_DIR=" + nothing.string();
    const std::string base = "http://127.0.0.1:" + std::to_string(FreePort()) + "/";
    test::RunResult run = test::RunGame("--headless --seconds 8 --seed 5 --location desktop --data-dir " +
                                            (folder.Path() / "data").string() + " --score-server " + base,
                                        before);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("location: no D-Bus"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("geocoding:"), std::string::npos) << run.output;
    engine::SettingsStore store;
    store.Open(folder.Path() / "data" / "settings.store");
    EXPECT_EQ(store.GetString("CodeCountry"), "FR");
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

namespace {

/// The game's content with today's mission asking for two gems, and the gems along the track in all
/// three lanes wherever one lies, so that a run in any lane passes them.
fs::path MissionTrackContent(const fs::path& folder) {
    const fs::path copy = folder / "content";
    fs::copy(fs::path(TRAMBOLT_SOURCE_DIR) / "content", copy, fs::copy_options::recursive);
    std::ofstream(copy / "server" / "missions.json")
        << R"({"missionKinds": 3, "letters": "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
              "missions": [{"id": 1, "kind": 0, "amount": 2, "rewardKind": 0, "rewardAmount": 500}],
              "challenges": [{"id": 1, "word": "RUN", "rewardKind": 1, "min": 1, "max": 2}]})";
    const fs::path pieces = copy / "templates" / "terrain_pieces.json";
    nlohmann::json track = nlohmann::json::parse(std::ifstream(pieces));
    for (nlohmann::json& piece : track["templates"])
        for (nlohmann::json& part : piece["children"]) {
            if (part["name"] != "Displays") continue;
            nlohmann::json more = nlohmann::json::array();
            for (const nlohmann::json& item : part["children"])
                if (item.value("template", "") == "ItemMissions")
                    for (int lane : {-5, 0, 5}) {
                        nlohmann::json gem = item;
                        gem["name"] = item["name"].get<std::string>() + "Lane" + std::to_string(lane + 5);
                        gem["position"][0] = lane;
                        more.push_back(gem);
                    }
            for (nlohmann::json& gem : more) part["children"].push_back(gem);
        }
    std::ofstream(pieces) << track.dump();
    return copy;
}

}  // namespace

TEST_F(ScoreServerAppTest, TodaysMissionIsAppliedCollectedPaidAndNotOfferedAgainToday) {
    const fs::path content = MissionTrackContent(folder.Path());
    const std::string args = "--headless --bot --runs 1 --seed 7 --data-dir " + (folder.Path() / "data").string() +
                             " --content " + content.string() + " --state-json " +
                             (folder.Path() / "state.json").string() + " --score-server http://127.0.0.1:" +
                             std::to_string(FreePort()) + "/";
    test::RunResult first = test::RunGame(args);
    ASSERT_EQ(first.status, 0) << first.output;
    const nlohmann::json done = Modules(folder.Path() / "state.json");
    const std::string completed = done["dataMissionsOld"];
    EXPECT_EQ(completed.substr(completed.find(';', completed.find(';') + 1)), ";0;2;0;500") << completed;
    EXPECT_EQ(done["dataMissionsUse"], "");
    EXPECT_GE(done["totalCoin"].get<int>(), 500) << "the mission's 500 coins were paid";

    test::RunResult second = test::RunGame(args);
    ASSERT_EQ(second.status, 0) << second.output;
    const nlohmann::json later = Modules(folder.Path() / "state.json");
    EXPECT_EQ(later["dataMissionsUse"], "");
    EXPECT_EQ(later["dataMissionsNew"], "") << "the mission completed today is not offered again";
    EXPECT_EQ(later["dataMissionsOld"], completed);
}
