// Board replies kept for a while over a store that cannot tell when its boards change.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "servers/scores/daily_content.h"
#include "servers/scores/post_writer.h"
#include "servers/scores/router.h"
#include "servers/scores/score_store.h"

namespace scores {
namespace {

using namespace std::chrono_literals;

// A store like the PostgreSQL one: no change counter, so the router can only keep replies for
// a time. Players can also be changed behind the router's back, the way another process would.
class CounterlessStore final : public ScoreStore {
public:
    // Keeps a player's best score, matched by name: posting 1000 for an Ann who has 300 raises her
    // row in place, and a lower score would change nothing. An empty string means success.
    std::string Post(const PlayerPost& post) override {
        for (BoardRow& row : players) {
            if (row.name == post.name) {
                row.score = std::max(row.score, post.score);
                return "";
            }
        }
        players.push_back({post.name, post.avatar, post.score});
        return "";
    }
    std::string PostBatch(const std::vector<PlayerPost>& posts) override {
        for (const PlayerPost& post : posts) Post(post);
        return "";
    }
    // Rows come back in the order they were added, not ranked by score, so the expected texts
    // below follow insertion order. The count of reads is how the tests tell a kept reply from a
    // fresh one.
    std::string ReadBoard(Board, const BoardQuery& query, std::vector<BoardRow>* rows) override {
        ++reads;
        // Taking the smaller of limit and size keeps the end iterator inside the vector when fewer
        // players exist than were asked for.
        rows->assign(players.begin(), players.begin() + std::min<std::ptrdiff_t>(query.limit, std::ssize(players)));
        return "";
    }

    std::vector<BoardRow> players;
    int reads = 0;
};

class RouterBoardCacheTest : public ::testing::Test {
protected:
    RouterSettings Settings(std::chrono::milliseconds lifetime) {
        // The clock reads the fixture's now_ at each call, so a test moves time by adding to it,
        // without sleeping. It holds this, so a router must not use it after the fixture is gone.
        return {{}, lifetime, [this] { return now_; }};
    }
    static std::string Read(Router& router, const std::string& form = "table=useTrambolt&limit=30") {
        const HttpReply reply = router.Handle({"POST", "/GetScoreQJ.php", form});
        EXPECT_EQ(reply.status, 200) << reply.body;
        return reply.body;
    }
    static std::string Post(Router& router, const std::string& name, int score) {
        return router
            .Handle({"POST", "/PostScoreQJ.php",
                     "table=useTrambolt&idUser=" + name + "&name=" + name + "&avatar=Null&score=" + std::to_string(score) +
                         "&country=VN&win=0&lose=0&fail=0"})
            .body;
    }

    // Declared before writer_, which is constructed from it; members are initialised in
    // declaration order.
    CounterlessStore store_;
    DirectPostWriter writer_{store_};
    DailyContent daily_;
    std::chrono::steady_clock::time_point now_{};
};

TEST_F(RouterBoardCacheTest, OtherProcessesChangesShowOnceTheLifetimeHasPassed) {
    Router router(store_, writer_, daily_, Settings(250ms));
    store_.players = {{"Ann", "Null", 300}};
    EXPECT_EQ(Read(router), "Ann;Null;300\n");
    // Assigning to the store directly bypasses the writer, so nothing tells the router that its
    // kept reply is out of date.
    store_.players = {{"Bob", "Null", 900}, {"Ann", "Null", 300}};
    now_ += 249ms;
    EXPECT_EQ(Read(router), "Ann;Null;300\n");
    EXPECT_EQ(store_.reads, 1);
    // A different limit is a different reply.
    EXPECT_EQ(Read(router, "table=useTrambolt&limit=1"), "Bob;Null;900\n");
    // The reply is now exactly 250 ms old and counts as expired. The three store reads are the
    // first one, the one for limit=1 and this refresh; the last Read is served from the renewed
    // reply.
    now_ += 1ms;
    EXPECT_EQ(Read(router), "Bob;Null;900\nAnn;Null;300\n");
    EXPECT_EQ(Read(router), "Bob;Null;900\nAnn;Null;300\n");
    EXPECT_EQ(store_.reads, 3);
}

TEST_F(RouterBoardCacheTest, APostOfThisProcessIsOnEveryThreadsNextRead) {
    // Two serving threads' routers over one database, one writer for the process.
    Router poster(store_, writer_, daily_, Settings(1h));
    // With a lifetime of an hour and a clock that stands still, a new reply can come about only
    // through a post. Each router fills its own cache: two reads at the start and two after each
    // of the two posts make six.
    Router reader(store_, writer_, daily_, Settings(1h));
    store_.players = {{"Ann", "Null", 300}};
    EXPECT_EQ(Read(reader), "Ann;Null;300\n");
    EXPECT_EQ(Read(poster), "Ann;Null;300\n");
    ASSERT_EQ(Post(poster, "Bob", 900), "Done");
    EXPECT_EQ(Read(reader), "Ann;Null;300\nBob;Null;900\n");
    EXPECT_EQ(Read(poster), "Ann;Null;300\nBob;Null;900\n");
    ASSERT_EQ(Post(reader, "Ann", 1000), "Done");
    EXPECT_EQ(Read(poster), "Ann;Null;1000\nBob;Null;900\n");
    EXPECT_EQ(Read(reader), "Ann;Null;1000\nBob;Null;900\n");
    EXPECT_EQ(store_.reads, 6);
}

TEST_F(RouterBoardCacheTest, ANoughtLifetimeReadsTheStoreEveryTime) {
    // The clock does not move between the two reads, so even a reply of age zero must not be
    // reused.
    Router router(store_, writer_, daily_, Settings(0ms));
    store_.players = {{"Ann", "Null", 300}};
    EXPECT_EQ(Read(router), "Ann;Null;300\n");
    store_.players[0].score = 400;
    EXPECT_EQ(Read(router), "Ann;Null;400\n");
    EXPECT_EQ(store_.reads, 2);
}

}  // namespace
}  // namespace scores
