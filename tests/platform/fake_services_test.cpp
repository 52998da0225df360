/*
 * Checks the scripted fakes that stand behind the game's service interfaces. The first test goes
 * through the whole bundle the way the game does, setting state on the fakes and reading it back
 * through the services; the others drive one fake each. Answers are either scripted in advance or
 * completed by hand, events reach listeners through Fire, and the fakes keep records that the
 * tests inspect.
 */
#include "platform/services/fake_services.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

TEST(FakeServices, TheBundleHandsOutTheFakesTheTestScripts) {
    FakeServices fakes = MakeFakeServices();
    Services services = std::move(fakes.services);  // what the game keeps; the fakes stay reachable

    // Scripted before the call, so the reply already holds its value when PostScore returns and no
    // polling is needed.
    fakes.scores.posts.Script({true, ""});
    EXPECT_TRUE(services.Scores().PostScore({"device"})->Value().accepted);
    EXPECT_EQ(fakes.scores.posts.Calls().at(0).idUser, "device");

    fakes.clock.Set({2024, 2, 29, 23, 59, 59});
    EXPECT_EQ(services.Clock().LocalNow(), (LocalDateTime{2024, 2, 29, 23, 59, 59}));

    fakes.social.loggedIn = true;
    fakes.social.userId = "42";
    EXPECT_EQ(services.Social().UserId(), "42");
    auto login = services.Social().LogInForRead({"user_friends", "public_profile", "email"});
    EXPECT_FALSE(login->IsDone()) << "an unscripted log-in waits for the test";
    // Completes the reply that login already holds; the empty braces give a default result.
    fakes.social.readLogIns.CompleteNext({});
    EXPECT_TRUE(login->IsDone());
}

TEST(FakeAdService, EventsReachOnlyLiveAdvertsAndLoadedFollowsThem) {
    FakeAdService ads;
    std::vector<std::string> heard;
    AdId video = ads.Create(AdFormat::rewardedVideo, "video", [&](const AdEvent& e) {
        // Loaded and failed events both end up as "other" in the list compared at the end.
        heard.push_back(e.kind == AdEvent::Kind::rewarded ? "rewarded" : "other");
    });
    AdId page = ads.Create(AdFormat::interstitial, "page", [&](const AdEvent& e) {
        heard.push_back("page");
        // Destroying the advert from inside its own listener makes Fire cope with the listener's
        // removal while it is still running.
        if (e.kind == AdEvent::Kind::closed) ads.Destroy(ads.Newest(AdFormat::interstitial));
    });
    EXPECT_EQ(ads.Newest(AdFormat::interstitial), page);

    // Load only asks; the advert counts as loaded once the test fires the loaded event.
    ads.Load(video);
    EXPECT_FALSE(ads.IsLoaded(video));
    ads.Show(video);
    EXPECT_FALSE(ads.adverts[video].shown) << "an advert that has not loaded does not show";
    ads.Fire(video, {AdEvent::Kind::loaded});
    EXPECT_TRUE(ads.IsLoaded(video));
    ads.Show(video);
    EXPECT_TRUE(ads.adverts[video].shown);
    ads.Fire(video, {AdEvent::Kind::rewarded, "", "coins", 10});
    // A failure after loading takes the loaded state away again.
    ads.Fire(video, {AdEvent::Kind::failed, "no fill"});
    EXPECT_FALSE(ads.IsLoaded(video));

    // The event was delivered, so Fire answers true although the advert is gone by the time it
    // returns; the next Fire finds nobody.
    EXPECT_TRUE(ads.Fire(page, {AdEvent::Kind::closed}));  // the listener destroys its own advert
    EXPECT_FALSE(ads.Fire(page, {AdEvent::Kind::opened}));
    EXPECT_EQ(ads.Newest(AdFormat::interstitial), 0);
    // In order: loaded, rewarded and failed on the video, then closed on the page. The opened
    // event left no entry.
    EXPECT_EQ(heard, (std::vector<std::string>{"other", "rewarded", "other", "page"}));
}

TEST(FakeRecorderService, BehavesLikeADeviceRecorderOnceReady) {
    FakeRecorderService recorder;
    bool enabled = false;
    recorder.SetListener([&](const RecorderEvent& e) { enabled = e.ready; });
    EXPECT_FALSE(recorder.StartRecording()) << "not ready yet";

    ASSERT_TRUE(recorder.Fire({RecorderEvent::Kind::readyForRecording, true}));
    EXPECT_TRUE(enabled);
    // The steps share one recorder, so each starts from the state the previous one left and their
    // order matters. Sharing, for example, is refused in the first step and works in the last,
    // after a recording has been started and stopped.
    struct Step {
        const char* what;
        // The operations are pointers to members of the interface, so they are called through
        // asGame as the game would call them. While paused, IsRecording is false and IsPaused
        // true.
        bool (RecorderService::*operation)();
        bool answer, recording, paused;
    } steps[] = {
        {"share before any recording", &RecorderService::ShowShareDialog, false, false, false},
        {"resume while not paused", &RecorderService::ResumeRecording, false, false, false},
        {"start", &RecorderService::StartRecording, true, true, false},
        {"start again", &RecorderService::StartRecording, false, true, false},
        {"pause", &RecorderService::PauseRecording, true, false, true},
        {"pause again", &RecorderService::PauseRecording, false, false, true},
        {"stop while paused", &RecorderService::StopRecording, true, false, false},
        {"stop again", &RecorderService::StopRecording, false, false, false},
        {"share", &RecorderService::ShowShareDialog, true, false, false},
    };
    RecorderService& asGame = recorder;
    for (const Step& s : steps) {
        EXPECT_EQ((asGame.*s.operation)(), s.answer) << s.what;
        EXPECT_EQ(recorder.IsRecording(), s.recording) << s.what;
        EXPECT_EQ(recorder.IsPaused(), s.paused) << s.what;
    }

    recorder.SetListener({});
    // False here means that nobody heard the event. Nothing is being recorded at this point, so
    // the refused start below comes from the lost readiness.
    EXPECT_FALSE(recorder.Fire({RecorderEvent::Kind::readyForRecording, false}));
    EXPECT_FALSE(recorder.StartRecording()) << "the event still sets readiness without a listener";
}

TEST(FakeReminderService, ASecondScheduleOfAnIdReplacesTheFirst) {
    FakeReminderService reminders;
    Reminder first;
    first.title = "first";
    Reminder second = first;
    second.title = "second";
    reminders.Schedule(first);
    // Cancelling empties pending but leaves the record in scheduled alone, which is why three
    // calls are counted at the end. A reminder whose id is not set has id 1.
    reminders.Cancel(1);
    reminders.Schedule(first);
    reminders.Schedule(second);
    ASSERT_EQ(reminders.pending.size(), 1u);
    EXPECT_EQ(reminders.pending.at(1).title, "second");
    EXPECT_EQ(reminders.scheduled.size(), 3u);
}

}  // namespace
}  // namespace platform
