// Today's content is offered only when it is well formed and names what the game has.
#include "game/missions/daily_content.h"

#include <gtest/gtest.h>

#include "game/state/modules.h"
#include "tests/support/game_statics.h"

namespace {

class DailyContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetGameStatics();
        Modules::listMissions.resize(3);
        for (char c : std::string("ABCNRU")) Modules::listChallenge.emplace_back(std::string(1, c), engine::ObjectRef());
    }
    void TearDown() override { test::ResetGameStatics(); }
};

TEST_F(DailyContentTest, AMissionIsSixFieldsNamingAKnownItemAndReward) {
    struct Case {
        const char* body;
        bool usable;
    };
    const Case cases[] = {
        {"7;day;2;10;0;500", true},
        {"7;day;0;1;4;1", true},
        {"day;2;10;0;500", false},          // five fields
        {"7;day;2;10;0;500;x", false},      // seven
        {"7;day;3;10;0;500", false},        // a fourth mission kind does not exist
        {"7;day;2;0;0;500", false},         // nothing to collect
        {"7;day;2;10;5;500", false},        // no reward kind 5
        {"7;day;2;10;0;-5", false},         // a sign is no digit
        {"7;day;2;1 0;0;500", false},       // a space is outside the saved-data alphabet
        {"7;d\xC3\xA9j\xC3\xA0;2;10;0;500", false},  // so is any non-ASCII character
        {"null", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DailyContent::MissionProblem(c.body).empty(), c.usable) << c.body << ": " << DailyContent::MissionProblem(c.body);
}

TEST_F(DailyContentTest, AChallengeIsFiveFieldsWithKnownLettersAndARange) {
    struct Case {
        const char* body;
        bool usable;
    };
    const Case cases[] = {
        {"1;day;RUN;0;2,5", true},
        {"1;day;BAN;3;1,2", true},
        {"day;RUN;0;2,5", false},        // four fields
        {"1;day;RUN;0;2,5;x", false},    // six
        {"1;day;RUZ;0;2,5", false},      // no collectible for Z
        {"1;day;run;0;2,5", false},      // letters are capitals
        {"1;day;;0;2,5", false},         // no word
        {"1;day;RUN;0;5,5", false},      // an empty range
        {"1;day;RUN;0;5", false},        // no maximum
        {"1;day;RUN;9;2,5", false},      // no reward kind 9
    };
    for (const Case& c : cases)
        EXPECT_EQ(DailyContent::ChallengeProblem(c.body).empty(), c.usable) << c.body << ": " << DailyContent::ChallengeProblem(c.body);
}

}  // namespace
