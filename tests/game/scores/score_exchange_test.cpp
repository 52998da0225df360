// The score post as the store stands and what its answer does to the race counters.
#include "game/scores/score_exchange.h"

#include "engine/scene/component.h"
#include "tests/game/state/state_test_support.h"

namespace {

// Tests the contents of a score post and what its answer changes. CurrentPost builds the post from
// the Modules statics and the saved country, and PostScore sends it as a task run by the small
// Owner component, which gets the outcome in statusPost. An accepted post also zeroes the race
// counters. The task lives as long as its owner, so the tests need world frames to let it read an
// answer and can cut it off by destroying the owner.
class Owner : public engine::Component {
    TRAMBOLT_COMPONENT(Owner)
public:
    bool statusPost = false;
};

class ScoreExchangeTest : public StateTest {
protected:
    Owner& MakeOwner() { return *world.CreateObject("Owner")->AddComponent<Owner>(); }
    void Frames(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) world.Frame(0.05f);
    }
};

TEST_F(ScoreExchangeTest, ThePostCarriesTheBestScoreRoundedAndNullForWhatIsMissing) {
    Modules::fbName = "No name";  // the placeholder shown until a log-in
    Modules::fbLinkAvatar = "";
    // The half is rounded up: 1234.5 must be posted as 1235.
    Modules::totalScore = 1234.5f;
    Modules::winNow = 2;
    Modules::loseNow = 1;
    Modules::failNow = 3;
    Modules::scorePlayer = 90;  // the last run's score is not what is posted
    const platform::ScorePost post = ScoreExchange::CurrentPost(false);
    EXPECT_EQ(post, (platform::ScorePost{"abcde0123456789", "Null", "Null", 1235, "Null", 2, 1, 3}));
    Modules::fbName = "Ann";
    Modules::fbLinkAvatar = "http://pictures/ann";
    EXPECT_EQ(ScoreExchange::CurrentPost(true).name, "Ann");
    EXPECT_EQ(ScoreExchange::CurrentPost(true).avatar, "http://pictures/ann");

    SaveLoadData::SaveData("CodeCountry", "VN", true);
    EXPECT_EQ(ScoreExchange::CurrentPost(false).country, "VN");
    store->SetString("CodeCountry", "US");  // edited by hand: its enciphered twin no longer agrees
    // The readable copy is not enough by itself: a country that fails the comparison is posted as
    // missing.
    EXPECT_EQ(ScoreExchange::CurrentPost(false).country, "Null");
}

TEST_F(ScoreExchangeTest, OnlyDoneZeroesTheCountersAndANullDeviceSendsNothing) {
    struct Case {
        const char* deviceId;
        std::optional<platform::PostResult> answer;
        bool statusPost;
        int winAfter;
        size_t posts;
    };
    // The last row scripts no answer because the "Null" device must send nothing; its flag still
    // turns true, while the four wins are kept.
    const Case cases[] = {
        {"abcde0123456789", platform::PostResult{true, ""}, true, 0, 1},
        {"abcde0123456789", platform::PostResult{false, "the server answered 'done'"}, false, 4, 1},
        {"abcde0123456789", platform::PostResult{false, "timeout after 15 s"}, false, 4, 1},
        {"Null", std::nullopt, true, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deviceId + std::string(" ") + (c.answer ? c.answer->error : "no answer"));
        platform::FakeServices services = platform::MakeFakeServices();
        if (c.answer) services.scores.posts.Script(*c.answer);
        Modules::winNow = 4;
        Owner& owner = MakeOwner();
        // Starting from the opposite of the expected value proves that the task wrote the flag,
        // even where the outcome is false.
        owner.statusPost = !c.statusPost;
        platform::ScorePost post = ScoreExchange::CurrentPost(false);
        post.idUser = c.deviceId;
        owner.StartTask(ScoreExchange::PostScore(services.scores, post, owner.statusPost));
        Frames(0.3f);
        EXPECT_EQ(owner.statusPost, c.statusPost);
        EXPECT_EQ(Modules::winNow, c.winAfter);
        EXPECT_EQ(services.scores.posts.Calls().size(), c.posts);
        // Ends the task's owner before this case's services go out of scope, so no task is left
        // using them.
        world.Destroy(&owner.object());
        world.Frame(0.05f);
    }
}

TEST_F(ScoreExchangeTest, ALateAnswerIsStillReadAfterTheBudgetAndNotAfterItsOwnerIsGone) {
    Modules::winNow = 1;
    Owner& owner = MakeOwner();
    owner.StartTask(ScoreExchange::PostScore(fakes.scores, false, owner.statusPost));
    Frames(12.0f);  // past the 10 s budget: the exchange still waits for its answer
    ASSERT_TRUE(fakes.scores.posts.CompleteNext({true, ""}));
    world.Frame(0.05f);
    EXPECT_TRUE(owner.statusPost);
    EXPECT_EQ(Modules::winNow, 0);

    Modules::winNow = 1;
    Owner& gone = MakeOwner();
    gone.StartTask(ScoreExchange::PostScore(fakes.scores, false, gone.statusPost));
    world.Destroy(&gone.object());
    world.Frame(0.05f);
    // The post itself outlives the owner and can still be answered; what must not happen is that
    // the answer touches the counters.
    ASSERT_TRUE(fakes.scores.posts.CompleteNext({true, ""}));
    Frames(0.3f);
    EXPECT_EQ(Modules::winNow, 1);  // the task died with its owner
}

}  // namespace
