// The score server over real loopback HTTP, on SQLite and on PostgreSQL.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "servers/scores/daily_content.h"
#include "tests/servers/scores/score_server_fixture.h"

namespace scores::testing {
namespace {

// Sends real HTTP requests to a server running inside the test process and compares the exact text
// that comes back. Every test runs once per backend, each time with a fresh database, a server
// over it and one connected client. The helpers share that client, so their requests follow one
// another on a single keep-alive connection and must stay on the test's own thread; tests that
// need parallel, broken or slow connections open their own. Boards come back as one
// "name;avatar;value" line per player, or as "null" when there are no rows.
class ScoreServerTest : public ::testing::TestWithParam<Backend> {
protected:
    // The skip and the assertions return from SetUp, and GoogleTest then leaves out the test body.
    // The bodies can therefore use client_ and server_ without checking them for null.
    void SetUp() override {
        std::string skip;
        database_ = std::make_unique<TestDatabase>(GetParam(), &skip);
        if (!skip.empty()) GTEST_SKIP() << "PostgreSQL unavailable: " << skip;
        server_ = std::make_unique<RunningServer>(database_->Url());
        ASSERT_EQ(server_->StartError(), "");
        client_ = std::make_unique<LoopbackClient>(server_->Port());
        ASSERT_TRUE(client_->Connected());
    }
    // Goes against the order of creation: the server has to be gone before its database is deleted
    // or dropped. It also runs after a skipped SetUp, where resetting an empty pointer does
    // nothing.
    void TearDown() override {
        client_.reset();
        server_.reset();
        database_.reset();
    }

    // The values go into the form as they are, without percent-encoding, so callers pass only text
    // that needs none. The avatar is the literal text Null, which is why the expected rows contain
    // it.
    Reply PostScore(const std::string& id, const std::string& name, int score, const std::string& country, int win = 0,
                    int lose = 0, int fail = 0) {
        return client_->Post("/PostScoreQJ.php", "table=useTrambolt&idUser=" + id + "&name=" + name +
                                                     "&avatar=Null&score=" + std::to_string(score) + "&country=" + country +
                                                     "&win=" + std::to_string(win) + "&lose=" + std::to_string(lose) +
                                                     "&fail=" + std::to_string(fail));
    }
    std::string Board(const std::string& path, const std::string& extra = "") {
        // Adds a limit of 30 unless the caller brings one, so that the field is not sent twice.
        const std::string limit = extra.find("limit=") == std::string::npos ? "&limit=30" : "";
        const Reply reply = client_->Post(path, "table=useTrambolt" + limit + extra);
        // An EXPECT, because the fatal ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_EQ(reply.status, 200) << reply.body;
        return reply.body;
    }
    std::string World() { return Board("/GetScoreQJ.php"); }

    std::unique_ptr<TestDatabase> database_;
    std::unique_ptr<RunningServer> server_;
    std::unique_ptr<LoopbackClient> client_;
};

TEST_P(ScoreServerTest, BoardsRankPostedPlayersAndFilterByCountry) {
    EXPECT_EQ(World(), "null");
    // Posted out of score order, so the expected ranking cannot come from insertion order. Dan
    // sends an empty country and is later found under "Null".
    for (const auto& [id, name, score, country] :
         {std::tuple{"d1", "Ann", 300, "VN"}, std::tuple{"d2", "Bob", 900, "US"}, std::tuple{"d3", "Cat", 500, "VN"},
          std::tuple{"d4", "Dan", 100, ""}}) {
        const Reply reply = PostScore(id, name, score, country);
        ASSERT_EQ(reply.status, 200);
        ASSERT_EQ(reply.body, "Done");
    }
    EXPECT_EQ(World(), "Bob;Null;900\nCat;Null;500\nAnn;Null;300\nDan;Null;100\n");
    EXPECT_EQ(Board("/GetScoreCountryQJ.php", "&country=VN"), "Cat;Null;500\nAnn;Null;300\n");
    EXPECT_EQ(Board("/GetScoreCountryQJ.php", "&country=Null"), "Dan;Null;100\n");  // sent no country
    EXPECT_EQ(Board("/GetScoreCountryQJ.php", "&country=FR"), "null");
}

TEST_P(ScoreServerTest, ALowerPostKeepsTheBestScoreAndCountersAdd) {
    ASSERT_EQ(PostScore("d1", "Ann", 800, "VN", 2, 1, 0).body, "Done");
    // Lower score, new name and new country in one post, so each rule shows up separately: the
    // score stays 800, and the wins become 2 + 3 = 5.
    ASSERT_EQ(PostScore("d1", "Anna", 200, "US", 3, 0, 1).body, "Done");
    // The name and country follow the latest post; the score stays the best.
    EXPECT_EQ(World(), "Anna;Null;800\n");
    EXPECT_EQ(Board("/GetScoreCountryQJ.php", "&country=US"), "Anna;Null;800\n");
    EXPECT_EQ(Board("/GetScoreCountryQJ.php", "&country=VN"), "null");
    EXPECT_EQ(Board("/GetDataMultiplayerQJ.php"), "Anna;Null;5\n");
    // The other direction: 1200 beats the stored 800 and replaces it.
    ASSERT_EQ(PostScore("d1", "Anna", 1200, "US").body, "Done");
    EXPECT_EQ(World(), "Anna;Null;1200\n");
}

TEST_P(ScoreServerTest, LimitBoundsTheRowsAndTiesKeepTheFirstPoster) {
    // All five scores are equal, so only the order of posting can decide the ranking.
    for (int i = 0; i < 5; ++i) ASSERT_EQ(PostScore("d" + std::to_string(i), "P" + std::to_string(i), 100, "VN").body, "Done");
    EXPECT_EQ(client_->Post("/GetScoreQJ.php", "table=useTrambolt&limit=2").body, "P0;Null;100\nP1;Null;100\n");
    EXPECT_EQ(client_->Post("/GetScoreCountryQJ.php", "table=useTrambolt&limit=1&country=VN").body, "P0;Null;100\n");
    // A row such as "P0;Null;100\n" is 12 bytes long, so five rows make 60. A limit above the
    // number of players returns just the rows there are.
    EXPECT_EQ(client_->Post("/GetScoreQJ.php", "table=useTrambolt&limit=100").body.size(), 5 * 12u);
}

TEST_P(ScoreServerTest, TwoPlayerBoardRanksByWinsAndLeavesOutPlayersWithout) {
    // Scores and wins are set against each other: Ann's 5000 ranks last with one win, and Cat has
    // the highest score of all but no win and so no row.
    ASSERT_EQ(PostScore("d1", "Ann", 5000, "VN", 1, 4).body, "Done");
    ASSERT_EQ(PostScore("d2", "Bob", 10, "VN", 7, 0).body, "Done");
    ASSERT_EQ(PostScore("d3", "Cat", 9000, "VN", 0, 9).body, "Done");
    ASSERT_EQ(PostScore("d4", "Dan", 1, "VN", 3, 0).body, "Done");
    EXPECT_EQ(Board("/GetDataMultiplayerQJ.php"), "Bob;Null;7\nDan;Null;3\nAnn;Null;1\n");
}

TEST_P(ScoreServerTest, NamesAndAvatarsAreStoredAsCleanUtf8) {
    // "Nguyễn;\nVăn" with a separator and a line feed inside, and an over-long avatar address.
    const std::string avatar(600, 'a');
    // The %3B and %0A in the name decode to the semicolon and line feed that separate fields and
    // rows in a reply. They are dropped on the way in, and the 600-character avatar is cut to
    // kMaxAvatarCodePoints.
    ASSERT_EQ(client_->Post("/PostScoreQJ.php", "table=useTrambolt&idUser=d1&name=Nguy%E1%BB%85n%3B%0AV%C4%83n&avatar=" +
                                                    avatar + "&score=7&country=VN").body,
              "Done");
    EXPECT_EQ(World(), "NguyễnVăn;" + std::string(kMaxAvatarCodePoints, 'a') + ";7\n");
    // SQL text in a name is only text.
    ASSERT_EQ(client_->Post("/PostScoreQJ.php", "table=useTrambolt&idUser=d2&name=x')%3B+DROP+TABLE+players%3B--&score=5").body,
              "Done");
    // The semicolons are gone, each plus sign has become a space, and the avatar that was not sent
    // reads Null. Ann's earlier row still being listed shows that the text was not run as SQL.
    EXPECT_EQ(World(), "NguyễnVăn;" + std::string(kMaxAvatarCodePoints, 'a') + ";7\nx') DROP TABLE players--;Null;5\n");
}

TEST_P(ScoreServerTest, TodaysMissionAndChallengeAreValidContentStrings) {
    // A second DailyContent loaded from the same file works out the expected strings independently
    // of the server's own instance.
    DailyContent daily;
    ASSERT_EQ(daily.LoadFile(ContentMissionsPath()), "");
    const std::int64_t today = DailyContent::Today();
    const Reply mission = client_->Post("/GetMissions.php", "table=MissionsiRun");
    const Reply challenge = client_->Post("/GetChallenge.php", "table=ChallengeiRun");
    EXPECT_EQ(mission.body, daily.Mission(today));
    EXPECT_EQ(challenge.body, daily.Challenge(today));
    EXPECT_EQ(std::count(mission.body.begin(), mission.body.end(), ';'), 5);
    EXPECT_EQ(std::count(challenge.body.begin(), challenge.body.end(), ';'), 4);
    // Each address accepts its own table name only, so the challenge table is refused here.
    EXPECT_EQ(client_->Post("/GetMissions.php", "table=ChallengeiRun").status, 400);
}

TEST_P(ScoreServerTest, ChangeLinkRedirectsToTheStorePage) {
    // The index counts from zero over the two store pages the fixture configures, so 1 means the
    // second. An index past the end is a 404, while one that is not a number is a 400. The client
    // does not follow redirects, so the 302 itself can be checked.
    Reply reply = client_->Get("/ChangeLink.php?index=1");
    EXPECT_EQ(reply.status, 302);
    EXPECT_NE(reply.headers.find("Location: https://example.com/store/two"), std::string::npos) << reply.headers;
    EXPECT_EQ(client_->Get("/ChangeLink.php?index=2").status, 404);
    EXPECT_EQ(client_->Get("/ChangeLink.php?index=x").status, 400);
}

// Each hostile request is refused (or its connection closed), stores nothing, and the server goes
// on serving: the board afterwards is exactly the one seeded before.
TEST_P(ScoreServerTest, HostileRequestsAreRefusedAndChangeNothing) {
    ASSERT_EQ(PostScore("d1", "Ann", 500, "VN").body, "Done");
    // Ends in "score=" so that a case can append a score and then further fields. No case may get
    // player d9 stored.
    const std::string post = "table=useTrambolt&idUser=d9&name=Eve&avatar=Null&country=VN&score=";
    struct Case {
        const char* what;
        std::string path, body;
        int status;
    };
    // The numeric cases sit just outside the accepted range where there is one: 2147483648 is one
    // more than the largest 32-bit signed integer, and the limits 0 and 101 enclose 1 to 100. The
    // missing-score case cuts off the last 7 characters, which are "&score=".
    const Case cases[] = {
        {"missing table", "/PostScoreQJ.php", "idUser=d9&name=Eve&score=9999", 400},
        {"unknown table", "/PostScoreQJ.php", "table=players&idUser=d9&name=Eve&score=9999", 400},
        {"table with SQL", "/GetScoreQJ.php", "table=useTrambolt'%3B DROP TABLE players%3B--&limit=5", 400},
        {"SQL in idUser", "/PostScoreQJ.php", "table=useTrambolt&idUser=x'%3BDELETE+FROM+players--&score=9999", 400},
        {"negative score", "/PostScoreQJ.php", post + "-5", 400},
        {"NaN score", "/PostScoreQJ.php", post + "NaN", 400},
        {"fractional score", "/PostScoreQJ.php", post + "12.5", 400},
        {"exponent score", "/PostScoreQJ.php", post + "1e9", 400},
        {"absurd score", "/PostScoreQJ.php", post + "99999999999999999999", 400},
        {"score above the bound", "/PostScoreQJ.php", post + "2147483648", 400},
        {"missing score", "/PostScoreQJ.php", post.substr(0, post.size() - 7), 400},
        {"negative counter", "/PostScoreQJ.php", post + "10&win=-1", 400},
        {"absurd counter", "/PostScoreQJ.php", post + "10&win=10001", 400},
        {"repeated field", "/PostScoreQJ.php", post + "10&score=20", 400},
        {"malformed escape", "/PostScoreQJ.php", post + "10&name=%E", 400},
        {"bad hex escape", "/PostScoreQJ.php", post + "10&name=%G1", 400},
        {"NUL byte", "/PostScoreQJ.php", post + "10&name=a%00b", 400},
        {"invalid UTF-8", "/PostScoreQJ.php", post + "10&name=%C3%28", 400},
        {"overlong UTF-8", "/PostScoreQJ.php", post + "10&name=%C0%BB", 400},
        {"surrogate", "/PostScoreQJ.php", post + "10&name=%ED%A0%80", 400},
        {"country with SQL", "/PostScoreQJ.php", post + "10&country=VN'--", 400},
        {"limit zero", "/GetScoreQJ.php", "table=useTrambolt&limit=0", 400},
        {"limit above 100", "/GetScoreQJ.php", "table=useTrambolt&limit=101", 400},
        {"limit not a number", "/GetScoreQJ.php", "table=useTrambolt&limit=ten", 400},
        {"unknown path", "/admin.php", "table=useTrambolt", 404},
        {"path traversal", "/../PostScoreQJ.php", post + "10", 404},
    };
    // All cases share one connection, and the client never reconnects. A refusal must therefore
    // leave the connection usable, or the next case would read status 0.
    for (const Case& c : cases) {
        const Reply reply = client_->Post(c.path, c.body);
        EXPECT_EQ(reply.status, c.status) << c.what << ": " << reply.body;
    }
    // A score post must be a POST.
    EXPECT_EQ(client_->Get("/PostScoreQJ.php?" + post + "10").status, 405) << "GET post";

    // A body over 16 KiB is refused before it is read and the connection closed.
    {
        // Has its own connection because the server is expected to close it; client_ is still
        // needed for the final board.
        LoopbackClient big(server_->Port());
        // The name alone is 17 × 1024 = 17408 bytes, already more than the 16384 allowed for the
        // whole body.
        const Reply reply = big.Post("/PostScoreQJ.php", post + "10&name=" + std::string(17 * 1024, 'x'));
        EXPECT_EQ(reply.status, 413);
        EXPECT_TRUE(big.ClosedByServer());
    }
    // Bytes that are not HTTP get a 400 and a closed connection.
    {
        LoopbackClient garbage(server_->Port());
        // The blank line at the end completes the header block, so the server has something to
        // judge and does not wait for more bytes.
        garbage.Send("\x16\x03\x01 not http at all\r\n\r\n");
        EXPECT_EQ(garbage.Read().status, 400);
        EXPECT_TRUE(garbage.ClosedByServer());
    }
    // Only the seeded row is left, and it is read over the same connection that carried the
    // refused requests.
    EXPECT_EQ(World(), "Ann;Null;500\n");
}

TEST_P(ScoreServerTest, ASlowClientIsCutOffWhileOthersAreServed) {
    // A second server on the same database with a 400 ms timeout; the fixture's own server keeps
    // the default of 10 s, which would outlast the client's 5 s wait.
    const RunningServer quick(database_->Url(), std::chrono::milliseconds(400));
    ASSERT_EQ(quick.StartError(), "");
    LoopbackClient slow(quick.Port());
    // Announces 100 bytes of body but sends 9, so the server is left waiting for the other 91.
    // ClosedByServer() is true only for an orderly close; if the client's own receive timeout ran
    // out first, it would be false.
    ASSERT_TRUE(slow.Send("POST /PostScoreQJ.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100\r\n\r\ntable=use"));
    LoopbackClient idle(quick.Port());
    EXPECT_EQ(idle.Post("/GetScoreQJ.php", "table=useTrambolt").body, "null");  // served while the slow one waits
    // The server's timeout here is 0.4 s; the client waits up to 5 s for the close.
    EXPECT_TRUE(slow.ClosedByServer());
    // So was the idle connection; a new one is served.
    EXPECT_TRUE(idle.ClosedByServer());
    // Checks that cutting off both connections did not stop the server from accepting new ones,
    // and that the unfinished post stored nothing.
    EXPECT_EQ(LoopbackClient(quick.Port()).Post("/GetScoreQJ.php", "table=useTrambolt").body, "null");
}

TEST_P(ScoreServerTest, KeepAliveServesManyRequestsOnOneConnection) {
    // Fifty posts go to seven players in turn over client_, which cannot reconnect, so a
    // connection closed midway would fail the next post. The last one, i = 49, goes to d0 because
    // 49 % 7 is 0, and it holds the best score.
    for (int i = 0; i < 50; ++i) ASSERT_EQ(PostScore("d" + std::to_string(i % 7), "P", i, "VN").body, "Done") << i;
    EXPECT_EQ(Board("/GetScoreCountryQJ.php", "&country=VN&limit=1"), "P;Null;49\n");
}

// Posts arriving together are written together: none is lost and every counter adds up, also
// when one player's posts share a transaction.
TEST_P(ScoreServerTest, ConcurrentPostsAreAllStored) {
    constexpr int kClients = 8, kPostsEach = 25;
    std::vector<std::thread> clients;
    std::atomic<int> accepted{0};
    for (int c = 0; c < kClients; ++c) {
        // c is captured by value because the loop changes it while the threads run. The rest is
        // captured by reference, which holds because every thread is joined before those variables
        // go away.
        clients.emplace_back([&, c] {
            // One client per thread: replies are read into a buffer inside the client, so threads
            // sharing one would take each other's replies.
            LoopbackClient client(server_->Port());
            for (int i = 0; i < kPostsEach; ++i) {
                const std::string own = "table=useTrambolt&idUser=c" + std::to_string(c) + "&name=C" + std::to_string(c) +
                                        "&score=" + std::to_string(i);
                // All threads post to this same player, so its counters are where an update lost
                // between overlapping posts would show.
                const std::string shared = "table=useTrambolt&idUser=all&name=All&score=1&win=1&lose=2";
                // The comparison adds 1 or 0, so a failed post shows as a shortfall in the total.
                accepted += client.Post("/PostScoreQJ.php", own).body == "Done";
                accepted += client.Post("/PostScoreQJ.php", shared).body == "Done";
            }
        });
    }
    // The totals and boards are final only after every thread has finished.
    for (std::thread& client : clients) client.join();
    // Two posts per round from 8 clients over 25 rounds make 400.
    EXPECT_EQ(accepted, 2 * kClients * kPostsEach);
    // The shared player gains one win per round from each client, 8 × 25 = 200. The others never
    // send a win, so this is the only row.
    EXPECT_EQ(Board("/GetDataMultiplayerQJ.php"), "All;Null;" + std::to_string(kClients * kPostsEach) + "\n");
    const std::string world = World();
    // Eight players of their own plus the shared one make 9 rows, well under the limit of 30 that
    // Board adds.
    EXPECT_EQ(std::count(world.begin(), world.end(), '\n'), kClients + 1) << world;
    for (int c = 0; c < kClients; ++c) {
        // Each client's scores run from 0 to 24, so its best is kPostsEach - 1.
        EXPECT_NE(world.find("C" + std::to_string(c) + ";Null;" + std::to_string(kPostsEach - 1) + "\n"), std::string::npos) << world;
    }
}

// Without this line the TEST_P bodies would have no backend to run on. BackendName ends each
// test's name in Sqlite or Postgres, so one backend can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Backends, ScoreServerTest, ::testing::Values(Backend::sqlite, Backend::postgres), BackendName);

}  // namespace
}  // namespace scores::testing
