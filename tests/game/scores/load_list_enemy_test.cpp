// The rival list: filled from the country board once the game's score post was accepted.
#include "game/scores/load_list_enemy.h"

#include "tests/game/state/state_test_support.h"

namespace {

// Runs a LoadListEnemy against faked score services, frame by frame, and checks the rival lists it
// leaves in Modules. Starting it, by the gameReset signal or by CallStart, sends the score post
// when the country's rivals are wanted; an accepted post leads to one fetch of the country board,
// whose rows fill the names, scores and avatars in step. SetUp fixes the best score at 400, which
// the rows are measured against.
class LoadListEnemyTest : public StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        loader = world.CreateObject("LoadListEnemy")->AddComponent<LoadListEnemy>();
        world.Frame(0.05f);
        Modules::totalScore = 400;
    }
    void Frames(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) world.Frame(0.05f);
    }
    static platform::BoardRow Row(int rank, const char* name, int64_t score) {
        return {rank, name, std::string("http://pictures/") + name, std::to_string(score), score};
    }
    LoadListEnemy* loader = nullptr;
};

TEST_F(LoadListEnemyTest, RivalsAreThoseAtOrAboveTheBestInTheBoardsOrder) {
    Modules::fbNameEnemy = {"left over from the last game"};
    SaveLoadData::SaveData("CodeCountry", "FR", true);
    StateNews::gameReset.Emit();
    EXPECT_TRUE(Modules::fbNameEnemy.empty());
    // No answer has been scripted yet, so the post stays open for these three seconds and must
    // hold back the board.
    Frames(3.0f);
    EXPECT_TRUE(fakes.scores.boards.Calls().empty()) << "no board before the post is accepted";

    ASSERT_TRUE(fakes.scores.posts.CompleteNext({true, ""}));
    fakes.scores.boards.Script({{Row(1, "Ann", 500), Row(2, "Bob", 400), Row(3, "Cid", 300)}, 0, ""});
    Frames(1.2f);
    ASSERT_EQ(fakes.scores.boards.Calls().size(), 1u);
    EXPECT_EQ(fakes.scores.boards.Calls()[0], (platform::BoardCall{platform::ScoreBoard::country, "FR"}));
    // With a best of 400, Ann's 500 and Bob's equal 400 get in and Cid's 300 does not, so a tie
    // counts as a rival.
    EXPECT_EQ(Modules::fbNameEnemy, (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(Modules::fbHighScore, (std::vector<float>{500, 400}));
    EXPECT_EQ(Modules::fbAvatarEnemy, (std::vector<std::string>{"http://pictures/Ann", "http://pictures/Bob"}));
    Frames(3.0f);
    EXPECT_EQ(fakes.scores.boards.Calls().size(), 1u) << "the board is fetched once a game";
}

TEST_F(LoadListEnemyTest, ARefusedPostLeavesTheListEmptyAndFriendsNeedNoPost) {
    fakes.scores.posts.Script({false, "HTTP 500"});
    loader->CallStart();
    Frames(5.0f);
    EXPECT_TRUE(fakes.scores.boards.Calls().empty());
    EXPECT_TRUE(Modules::fbHighScore.empty());

    Modules::countryEnemy = 0;  // friends: the social network's scores, never the server's
    loader->CallStart();
    Frames(3.0f);
    // The one call is the refused post of the first start; starting again for friends added none.
    EXPECT_EQ(fakes.scores.posts.Calls().size(), 1u);
    EXPECT_TRUE(fakes.scores.boards.Calls().empty());
}

}  // namespace
