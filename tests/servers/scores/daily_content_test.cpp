// Today's mission and challenge: the strings served and the content files refused at load.
#include "servers/scores/daily_content.h"

#include <gtest/gtest.h>

#include "tests/servers/scores/score_server_fixture.h"

namespace scores {
namespace {

// Two entries of each sort make the daily turn visible as an alternation. The ids differ from the
// positions in the lists, so a mix-up of the two would show.
constexpr const char* kTwoEach = R"({"missionKinds": 3, "letters": "RUNJMP",
  "missions": [{"id": 1, "kind": 2, "amount": 10, "rewardKind": 0, "rewardAmount": 500},
               {"id": 2, "kind": 0, "amount": 5, "rewardKind": 4, "rewardAmount": 1}],
  "challenges": [{"id": 7, "word": "RUN", "rewardKind": 1, "min": 2, "max": 5},
                 {"id": 8, "word": "JUMP", "rewardKind": 0, "min": 100, "max": 300}]})";

TEST(DailyContent, ServesOneEntryPerUtcDayInTurn) {
    DailyContent daily;
    ASSERT_EQ(daily.Load(kTwoEach), "");
    // Days are counted from 1970-01-01. The results fit day modulo entry count: 20447 is odd and
    // picks the second entry, 20448 is even and picks the first.
    const std::int64_t day = 20447;  // 2025-12-25
    // The fields are id, date, kind, amount, reward kind and reward amount. A challenge has id,
    // date, word, reward kind and then min and max joined by a comma.
    EXPECT_EQ(daily.Mission(day), "2;20251225;0;5;4;1");
    EXPECT_EQ(daily.Mission(day + 1), "1;20251226;2;10;0;500");
    EXPECT_EQ(daily.Challenge(day), "8;20251225;JUMP;0;100,300");
    EXPECT_EQ(daily.Challenge(day + 1), "7;20251226;RUN;1;2,5");

    // Both lists may be left out of a file; it still loads, and each request is then answered with
    // the text null.
    DailyContent empty;
    ASSERT_EQ(empty.Load(R"({"missionKinds": 1, "letters": "A"})"), "");
    EXPECT_EQ(empty.Mission(day), "null");
    EXPECT_EQ(empty.Challenge(day), "null");
}

TEST(DailyContent, ShippedContentStaysWithinTheSavedAlphabet) {
    DailyContent daily;
    // A failed load has to end the test here, or the loop would be examining the answers of an
    // object without content.
    ASSERT_EQ(daily.LoadFile(testing::ContentMissionsPath()), "");
    // Forty consecutive days reach every entry as long as neither list is longer than forty, since
    // entries are served in turn.
    for (std::int64_t day = 20000; day < 20040; ++day) {
        for (const std::string& text : {daily.Mission(day), daily.Challenge(day)}) {
            for (const char c : text) EXPECT_TRUE(InSavedAlphabet(c)) << text;
        }
    }
}

TEST(DailyContent, EntriesOutOfBoundsAreRefusedAtLoad) {
    const auto mission = [](const std::string& fields) {
        return R"({"missionKinds": 3, "letters": "RUN", "missions": [{)" + fields + "}]}";
    };
    const auto challenge = [](const std::string& fields) {
        return R"({"missionKinds": 3, "letters": "RUN", "challenges": [{)" + fields + "}]}";
    };
    // These prefixes hold valid fields and end in a comma, so a case adds just the fields it is
    // about. Cases that spoil a field of the prefix spell out the whole entry instead.
    const std::string goodMission = R"("id": 1, "amount": 10, "rewardKind": 0, "rewardAmount": 5, )";
    const std::string goodChallenge = R"("id": 1, "rewardKind": 0, )";
    struct Case {
        std::string json;
        const char* error;
    };
    // Messages are compared whole, including the entry's index. With missionKinds at 3 the kinds
    // run from 0 to 2, so 3 and -1 test both sides. Equal min and max leave an empty range, and
    // the lower-case u shows that letters are matched by case.
    const Case cases[] = {
        {"[]", "not a JSON object"},
        {"{", "not a JSON object"},
        {R"({"letters": "A"})", "missions file: \"missionKinds\" must be an integer"},
        {R"({"missionKinds": 1, "letters": "A B"})", "missions file: letter ' ' is not allowed"},
        {R"({"missionKinds": 1, "letters": "A;"})", "missions file: letter ';' is not allowed"},
        {mission(goodMission + R"("kind": 3)"), "mission 0: \"kind\" must be within 0..2"},
        {mission(goodMission + R"("kind": -1)"), "mission 0: \"kind\" must be within 0..2"},
        {mission(goodMission + R"("kind": "0")"), "mission 0: \"kind\" must be an integer"},
        {mission(R"("id": 1, "kind": 0, "amount": 10, "rewardKind": 5, "rewardAmount": 5)"),
         "mission 0: \"rewardKind\" must be within 0..4"},
        {mission(R"("id": 1, "kind": 0, "amount": 0, "rewardKind": 0, "rewardAmount": 5)"),
         "mission 0: \"amount\" must be within 1..1000"},
        {challenge(goodChallenge + R"("word": "RUN", "min": 5, "max": 5)"),
         "challenge 0: \"min\" must be below \"max\" (max is excluded)"},
        {challenge(goodChallenge + R"("word": "RuN", "min": 1, "max": 5)"), "challenge 0: letter 'u' is not in \"letters\""},
        {challenge(goodChallenge + R"("word": "", "min": 1, "max": 5)"), "challenge 0: \"word\" must have 1..16 letters"},
        {challenge(goodChallenge + R"("word": 7, "min": 1, "max": 5)"), "challenge 0: \"word\" must be a text"},
    };
    for (const Case& c : cases) {
        // A new object per case keeps one case from affecting the next; good content goes in first
        // so that there is something to preserve.
        DailyContent daily;
        ASSERT_EQ(daily.Load(kTwoEach), "");
        EXPECT_EQ(daily.Load(c.json), c.error) << c.json;
        EXPECT_EQ(daily.Mission(20447), "2;20251225;0;5;4;1") << "a refused file keeps the content loaded before";
    }
}

}  // namespace
}  // namespace scores
