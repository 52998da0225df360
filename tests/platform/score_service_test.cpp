/*
 * Runs the HTTP score service against a real server on loopback and checks both directions: the
 * exact form bodies it posts, and how it reads good, odd and failing answers. A fixture test fills
 * in answers, makes a request and passes the reply to Wait, which polls the web client and the
 * service until the reply is done. The last two tests work without the fixture, one with no server
 * listening and one where the service is destroyed before its reply arrives.
 */
#include "platform/scores/http_score_service.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "engine/platform/web_request.h"
#include "tests/engine/platform/test_http_server.h"

namespace platform {
namespace {

using engine::test::TestServer;

// A score server on loopback whose scripts answer what the test put in `answers` (path → answer).
class ScoreServerFixture : public ::testing::Test {
protected:
    ScoreServerFixture()
        : server_([this](const TestServer::Request& request) {
              // A path the test has not set gets a 404, so a request to the wrong script comes
              // back as an error instead of passing unnoticed.
              auto found = answers.find(request.path);
              return found != answers.end() ? found->second : TestServer::Answer{404, "no such script"};
          }),
          scores_(web_, ScoreServerAddresses::FromBase(server_.Url("/scores/"))) {}

    // Polls as the frame loop would until the reply is in; the cap only keeps a broken build from
    // hanging the run.
    // A copy of the answer: the reply may be a temporary of the caller's expression.
    template <class T>
    T Wait(const ReplyPtr<T>& reply) {
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!reply->IsDone() && std::chrono::steady_clock::now() < giveUp) {
            // Both need polling: the client moves the transfers along, and the service turns
            // finished ones into replies.
            web_.Poll();
            scores_.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Not an ASSERT, because those return without a value and cannot be used in a function
        // that returns one.
        EXPECT_TRUE(reply->IsDone());
        return reply->Value();
    }

    // Declared ahead of server_, so it exists before the server can ask for it and is destroyed
    // after the server.
    std::map<std::string, TestServer::Answer> answers;  // read by the server's threads; set before asking
    TestServer server_;
    engine::WebClient web_;
    // Constructed from web_ and declared after it, so the client is there first and outlives the
    // service.
    HttpScoreService scores_;
};

TEST_F(ScoreServerFixture, EachExchangePostsItsFieldsInOrderToItsScript) {
    // Each script gets an answer its request accepts, since this test is about what is sent.
    answers = {{"/scores/PostScoreQJ.php", {200, "Done"}},         {"/scores/GetScoreCountryQJ.php", {200, "null"}},
               {"/scores/GetDataMultiplayerQJ.php", {200, "null"}}, {"/scores/GetScoreQJ.php", {200, "null"}},
               {"/scores/GetMissions.php", {200, "null"}},          {"/scores/GetChallenge.php", {200, "null"}}};
    EXPECT_TRUE(Wait(scores_.PostScore({"device-1", "Null", "", 120, "", 1, 2, 3})).accepted);
    Wait(scores_.PostScore({"device-1", "An", "http://a/p.png", -4, "VN", 0, 0, 0}));
    Wait(scores_.GetBoard(ScoreBoard::country, ""));
    Wait(scores_.GetBoard(ScoreBoard::country, "VN"));
    Wait(scores_.GetBoard(ScoreBoard::multiplayer, "VN"));
    Wait(scores_.GetBoard(ScoreBoard::world, ""));
    Wait(scores_.GetDaily(DailyContent::mission));
    Wait(scores_.GetDaily(DailyContent::challenge));

    // An empty name of a country or avatar goes out as the word Null, as in the first row, and
    // other text is percent-encoded, as in the second. The multiplayer board was asked for with
    // "VN", yet its body carries no country.
    std::vector<std::pair<std::string, std::string>> expected = {
        {"/scores/PostScoreQJ.php",
         "table=useTrambolt&idUser=device-1&name=Null&avatar=Null&score=120&country=Null&win=1&lose=2&fail=3"},
        {"/scores/PostScoreQJ.php",
         "table=useTrambolt&idUser=device-1&name=An&avatar=http%3A%2F%2Fa%2Fp.png&score=-4&country=VN&win=0&lose=0&fail=0"},
        {"/scores/GetScoreCountryQJ.php", "table=useTrambolt&limit=30&country=Null"},
        {"/scores/GetScoreCountryQJ.php", "table=useTrambolt&limit=30&country=VN"},
        {"/scores/GetDataMultiplayerQJ.php", "table=useTrambolt&limit=30"},
        {"/scores/GetScoreQJ.php", "table=useTrambolt&limit=30"},
        {"/scores/GetMissions.php", "table=MissionsiRun"},
        {"/scores/GetChallenge.php", "table=ChallengeiRun"},
    };
    std::vector<TestServer::Request> seen = server_.Requests();
    // Stops here on a mismatch, because the loop indexes both lists by the same number. Each
    // request was waited for before the next, so the server saw them in call order.
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].method, "POST");
        EXPECT_EQ(seen[i].path, expected[i].first);
        EXPECT_EQ(seen[i].body, expected[i].second) << expected[i].first;
    }
}

TEST_F(ScoreServerFixture, BoardRepliesAreReadDefensively) {
    struct Case {
        const char* what;
        TestServer::Answer answer;
        // A row holds the rank, name, avatar, score as text and score as number. Ranks count
        // accepted rows only: in the bad scores case the first five lines are dropped, so k, on
        // the sixth line, gets rank 1.
        std::vector<BoardRow> rows;
        // Counts lines with too few fields or an unusable score; blank lines are not counted. Only
        // lowercase "null" means an empty board, so "Null" is one skipped line. The binary case
        // passes its length of 10 because the text begins with a zero byte, which would otherwise
        // end it. Its first line has an empty score and is skipped, while its second is a valid
        // row.
        int skipped;
        // Set for the 500 and 404 answers, whose bodies are ignored even when they would parse.
        // Skipped lines alone are not an error.
        bool error;
    } cases[] = {
        {"null", {200, "null"}, {}, 0, false},
        {"empty", {200, ""}, {}, 0, false},
        {"two lines and a final LF",
         {200, "An;Null;120\nBinh;http://a/b.png;90\n"},
         {{1, "An", "Null", "120", 120}, {2, "Binh", "http://a/b.png", "90", 90}}, 0, false},
        {"CR LF lines", {200, "An;Null;7\r\nBo;Null;6\r\n"}, {{1, "An", "Null", "7", 7}, {2, "Bo", "Null", "6", 6}}, 0, false},
        {"extra fields", {200, "An;Null;-5;x;y"}, {{1, "An", "Null", "-5", -5}}, 0, false},
        {"blank lines only", {200, "\n\n\r\n"}, {}, 0, false},
        {"too few fields", {200, "only;two\njust one"}, {}, 2, false},
        {"bad scores, ranks close up",
         {200, "a;b;ten\nc;d;+5\ne;f; 5\ng;h;99999999999999999999\ni;j;-\nk;l;12"},
         {{1, "k", "l", "12", 12}}, 5, false},
        {"binary noise", {200, std::string("\0\xff;;\n\x01;\x02;3", 10)}, {{1, "\x01", "\x02", "3", 3}}, 1, false},
        {"Null text as a whole reply", {200, "Null"}, {}, 1, false},
        {"server error with a board body", {500, "An;Null;1"}, {}, 0, true},
        {"missing script", {404, "null"}, {}, 0, true},
    };
    for (const Case& c : cases) {
        // The previous request has been waited for, so the answer is replaced while none is under
        // way.
        answers["/scores/GetScoreCountryQJ.php"] = c.answer;
        BoardResult result = Wait(scores_.GetBoard(ScoreBoard::country, "VN"));
        EXPECT_EQ(result.rows, c.rows) << c.what;
        EXPECT_EQ(result.skippedLines, c.skipped) << c.what;
        EXPECT_EQ(!result.error.empty(), c.error) << c.what << ": " << result.error;
    }
}

TEST_F(ScoreServerFixture, OnlyAnExactDoneAcceptsAPostAndDailyContentComesUnparsed) {
    // The whole body has to equal "Done": other case, a leading space or a trailing line feed is
    // refused, and so is the right word under status 500.
    struct PostCase {
        TestServer::Answer answer;
        bool accepted;
    } posts[] = {{{200, "Done"}, true},  {{200, "done"}, false},  {{200, "Done\n"}, false}, {{200, " Done"}, false},
                 {{200, ""}, false},     {{200, "null"}, false},  {{500, "Done"}, false},   {{200, std::string(5000, 'D')}, false}};
    for (const PostCase& c : posts) {
        answers["/scores/PostScoreQJ.php"] = c.answer;
        PostResult result = Wait(scores_.PostScore({"device", "Null", "", 1, "", 0, 0, 0}));
        // Shows at most ten characters of the body, since one case is 5000 bytes long.
        EXPECT_EQ(result.accepted, c.accepted) << c.answer.status << " " << c.answer.body.substr(0, 10);
        EXPECT_EQ(result.error.empty(), c.accepted);
    }

    // The text passes through unread, so even "null" arrives as content and an empty body is no
    // error. A 503 gives an error and drops its body.
    struct DailyCase {
        TestServer::Answer answer;
        std::string content;
        bool error;
    } dailies[] = {{{200, "7;2024-01-01;3;50;1;200"}, "7;2024-01-01;3;50;1;200", false},
                   {{200, "null"}, "null", false},
                   {{200, ""}, "", false},
                   {{503, "7;2024-01-01;3;50;1;200"}, "", true}};
    for (const DailyCase& c : dailies) {
        answers["/scores/GetMissions.php"] = c.answer;
        DailyResult result = Wait(scores_.GetDaily(DailyContent::mission));
        EXPECT_EQ(result.content, c.content);
        EXPECT_EQ(!result.error.empty(), c.error);
    }
}

TEST(HttpScoreService, NoServerIsAnErrorOnEveryExchange) {
    // A port that was just free: nothing listens there.
    int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and bind picks a free one; getsockname then writes the chosen port
    // back into this struct.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // Passed by pointer: getsockname reads the buffer size from it and stores the address length
    // there.
    socklen_t length = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);

    engine::WebClient web;
    // The port is held in network byte order, so it is converted before it is printed into the
    // address.
    HttpScoreService scores(web, ScoreServerAddresses::FromBase("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/"));
    auto post = scores.PostScore({"device", "Null", "", 1, "", 0, 0, 0});
    auto board = scores.GetBoard(ScoreBoard::multiplayer, "");
    auto daily = scores.GetDaily(DailyContent::challenge);
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The three requests are under way together, and the loop runs until the last of them has
    // finished or the limit is reached.
    while (!(post->IsDone() && board->IsDone() && daily->IsDone()) && std::chrono::steady_clock::now() < giveUp) {
        web.Poll();
        scores.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Checked first, so that the values below are read only from finished replies.
    ASSERT_TRUE(post->IsDone() && board->IsDone() && daily->IsDone());
    EXPECT_FALSE(post->Value().accepted);
    EXPECT_FALSE(post->Value().error.empty());
    EXPECT_TRUE(board->Value().rows.empty());
    EXPECT_FALSE(board->Value().error.empty());
    EXPECT_EQ(daily->Value().content, "");
    EXPECT_FALSE(daily->Value().error.empty());
}

TEST(HttpScoreService, AReplyPendingWhenTheServiceGoesStaysPending) {
    TestServer server;
    engine::WebClient web;
    // Declared outside the inner scope, so it is still held after the service that made it is
    // gone.
    ReplyPtr<PostResult> reply;
    {
        // Only the first address is filled in, as the test makes no request but a post.
        HttpScoreService scores(web, {server.Url("/never"), "", "", "", "", ""});
        reply = scores.PostScore({"device", "Null", "", 1, "", 0, 0, 0});
        web.Poll();
    }
    // The client outlives the service and keeps polling the request it was given. Whatever comes
    // of the transfer must neither reach the destroyed service nor complete the reply.
    for (int i = 0; i < 20; ++i) web.Poll();
    EXPECT_FALSE(reply->IsDone());
}

}  // namespace
}  // namespace platform
