/*
 * Checks the services the game runs on when nothing is behind them. Requests that return a reply
 * are finished on return and carry an error, queries give neutral values, and failures meant for
 * listeners wait for the next Poll. The tests reach everything through the Services bundle. The
 * last one also swaps the process-wide log sink and has to put it back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "platform/services/services.h"

namespace platform {
namespace {

TEST(OfflineServices, EveryRequestFailsAtOnceWithAReason) {
    Services services = MakeOfflineServices();
    // The table's functions capture by reference, so post and services have to outlive the loop
    // that calls them.
    ScorePost post{"device", "Null", "", 120, "", 1, 2, 3};
    struct Case {
        const char* what;
        // The first value joins "already finished" with "nothing in the answer" where the result
        // has a field to check; the other rows report only that the reply is finished. Poll is not
        // called, so a reply that needed it would fail here.
        std::function<std::pair<bool, std::string>()> ask;  // done, error
    } cases[] = {
        {"score post", [&] { auto r = services.Scores().PostScore(post); return std::pair{r->IsDone() && !r->Value().accepted, r->Value().error}; }},
        {"country board", [&] { auto r = services.Scores().GetBoard(ScoreBoard::country, "VN"); return std::pair{r->IsDone() && r->Value().rows.empty(), r->Value().error}; }},
        {"mission", [&] { auto r = services.Scores().GetDaily(DailyContent::mission); return std::pair{r->IsDone() && r->Value().content.empty(), r->Value().error}; }},
        {"read log-in", [&] { auto r = services.Social().LogInForRead({"public_profile"}); return std::pair{r->IsDone(), r->Value().error}; }},
        {"publish log-in", [&] { auto r = services.Social().LogInForPublish({"publish_actions"}); return std::pair{r->IsDone(), r->Value().error}; }},
        {"graph call", [&] { auto r = services.Social().Graph({"/me?fields=first_name"}); return std::pair{r->IsDone() && r->Value().text.empty(), r->Value().error}; }},
        {"link share", [&] { auto r = services.Social().ShareLink({}); return std::pair{r->IsDone(), r->Value().error}; }},
        {"feed share", [&] { auto r = services.Social().ShareFeed({}); return std::pair{r->IsDone(), r->Value().error}; }},
        {"app request", [&] { auto r = services.Social().SendAppRequest({}); return std::pair{r->IsDone(), r->Value().error}; }},
        {"country at", [&] { auto r = services.Geocoding().CountryAt(21.0f, 105.8f); return std::pair{r->IsDone() && r->Value().countryCode.empty(), r->Value().error}; }},
    };
    for (const Case& c : cases) {
        auto [done, error] = c.ask();
        EXPECT_TRUE(done) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    // Kept out of the table because it is the exception: it finishes at once as well, but with an
    // empty error.
    auto ready = services.Social().Initialise();
    ASSERT_TRUE(ready->IsDone());
    EXPECT_EQ(ready->Value().error, "") << "offline social is initialised";
}

TEST(OfflineServices, QueriesGiveTheNeutralAnswers) {
    Services services = MakeOfflineServices();
    RoomService& rooms = services.Rooms();
    // Joined with "or", so a single true among the queries fails the expectation.
    EXPECT_FALSE(rooms.IsConnected() || rooms.IsInLobby() || rooms.IsInRoom() || rooms.IsMaster());
    EXPECT_TRUE(rooms.RoomList().empty());
    EXPECT_FALSE(rooms.CreateRoom("", 2) || rooms.JoinRoom("room") || rooms.JoinRandomRoom());
    // Zero stands for no object spawned.
    EXPECT_EQ(rooms.SpawnObject("PreSyncServer"), 0);

    SocialService& social = services.Social();
    EXPECT_TRUE(social.IsInitialised());
    EXPECT_FALSE(social.IsLoggedIn());
    EXPECT_EQ(social.UserId(), "");

    RecorderService& recorder = services.Recorder();
    EXPECT_FALSE(recorder.IsSupported());
    EXPECT_FALSE(recorder.StartRecording() || recorder.PauseRecording() || recorder.ResumeRecording() ||
                 recorder.StopRecording() || recorder.TakeThumbnail() || recorder.PlayLastRecording() ||
                 recorder.ShowShareDialog());
    EXPECT_FALSE(recorder.IsRecording() || recorder.IsPaused());

    EXPECT_FALSE(services.Location().IsEnabledByUser());
    services.Location().Start();
    // Start leaves the status at stopped and does not pass through initialising, so a caller that
    // waits while initialising goes straight on.
    EXPECT_EQ(services.Location().Status(), LocationStatus::stopped);

    AdId ad = services.Ads().Create(AdFormat::interstitial, "unit", [](const AdEvent&) {});
    services.Ads().Load(ad);
    // The poll gives the pending load its chance to be answered; the advert must not count as
    // loaded afterwards.
    services.Poll();
    EXPECT_FALSE(services.Ads().IsLoaded(ad));
}

TEST(OfflineServices, FailuresArriveAtTheNextPollAndOnlyToALiveListener) {
    Services services = MakeOfflineServices();
    std::vector<std::string> heard;

    services.Rooms().SetListener([&](const RoomEvent& e) { heard.push_back(e.kind == RoomEvent::Kind::disconnected ? "disconnected" : "other"); });
    services.Rooms().Connect("v1.0");
    AdId kept = services.Ads().Create(AdFormat::rewardedVideo, "video", [&](const AdEvent& e) {
        heard.push_back(e.kind == AdEvent::Kind::failed ? "video failed" : "video other");
    });
    AdId destroyed = services.Ads().Create(AdFormat::banner, "banner", [&](const AdEvent&) { heard.push_back("banner"); });
    services.Ads().Load(kept);
    services.Ads().Load(destroyed);
    // Destroyed with its load still unanswered. The failure waiting for it has to be dropped, or
    // "banner" would turn up after the poll.
    services.Ads().Destroy(destroyed);
    EXPECT_TRUE(heard.empty()) << "nothing is answered from inside a call";

    services.Poll();
    // The failures arrive in the order the requests were made: the connection first, then the
    // video.
    EXPECT_EQ(heard, (std::vector<std::string>{"disconnected", "video failed"}));

    // A listener cleared after asking hears nothing, even when a new one is set before the poll.
    heard.clear();
    services.Rooms().Connect("v1.0");
    // Clearing the listener has to discard the pending disconnect. Checking only at the poll
    // whether some listener is set would deliver the old failure to the new one.
    services.Rooms().SetListener({});
    services.Rooms().SetListener([&](const RoomEvent&) { heard.push_back("late"); });
    services.Poll();
    EXPECT_TRUE(heard.empty());
}

TEST(OfflineServices, RemindersAreLoggedNotShown) {
    std::vector<std::string> lines;
    // The sink gets a view of the line, so each one is copied into a string to be examined later.
    engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    Services services = MakeOfflineServices();
    Reminder reminder;
    // 259200 seconds are three days (3 × 86400); the digits are searched for in the log line
    // below.
    reminder.delaySeconds = 259200;
    reminder.periodSeconds = 259200;
    reminder.title = "Come back";
    // Nothing has been scheduled yet, but the cancel is logged too. It is lines[0], and the
    // schedule is lines[1].
    services.Reminders().Cancel(1);
    services.Reminders().Schedule(reminder);
    // The sink refers to the local vector, so it is removed before the assertion, which can leave
    // the test early.
    engine::Log::SetSink({});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("259200"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("Come back"), std::string::npos) << lines[1];
}

}  // namespace
}  // namespace platform
