// Reminders on a desktop: the one pending entry kept across launches, the system timer, and the
// overdue reminder a later launch shows.
#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <vector>

#include "platform/reminders_desktop/desktop_reminder_service.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::DesktopReminderService;

struct Shown {
    std::vector<std::string> titles;
};

class RecordingDisplay final : public platform::NotificationDisplay {
public:
    explicit RecordingDisplay(Shown& shown) : shown_(shown) {}
    bool Show(const std::string& title, const std::string&, const std::string&) override {
        shown_.titles.push_back(title);
        return true;
    }

private:
    Shown& shown_;
};

class ScriptedTimer final : public platform::ReminderTimer {
public:
    ScriptedTimer(bool available, std::vector<std::string>& log) : available_(available), log_(log) {}
    bool Start(const platform::Reminder& r) override {
        log_.push_back("start " + std::to_string(r.id));
        return available_;
    }
    void Stop(int id) override { log_.push_back("stop " + std::to_string(id)); }

private:
    bool available_;
    std::vector<std::string>& log_;
};

platform::Reminder Remind(float delay, float period, const std::string& title) {
    platform::Reminder r;
    r.id = 1;
    r.delaySeconds = delay;
    r.periodSeconds = period;
    r.title = title;
    r.message = "Hurry back";
    return r;
}

// A system timer that takes as long as the test says: its commands hold until released.
class SlowTimer final : public platform::ReminderTimer {
public:
    explicit SlowTimer(std::shared_future<void> release) : release_(std::move(release)) {}
    bool Start(const platform::Reminder&) override {
        release_.wait();
        return true;
    }
    void Stop(int) override { release_.wait(); }

private:
    std::shared_future<void> release_;
};

class DesktopRemindersTest : public ::testing::Test {
protected:
    // One launch of the game at `now` (seconds since the epoch), with or without a system timer.
    // It returns once the launch's own work (showing what is overdue) is done.
    std::unique_ptr<DesktopReminderService> Launch(int64_t now, bool timer) {
        clock = now;
        auto service = std::make_unique<DesktopReminderService>(
            dir / "reminders.json", std::make_unique<RecordingDisplay>(shown),
            std::make_unique<ScriptedTimer>(timer, timerLog), [this] { return clock; });
        service->Flush();
        return service;
    }

    test::TempFolder dir;
    Shown shown;
    std::vector<std::string> timerLog;
    int64_t clock = 0;
};

TEST_F(DesktopRemindersTest, ReschedulingKeepsOneEntryAndTheTimerFollows) {
    {
        auto service = Launch(1000, true);
        service->Cancel(1);
        service->Schedule(Remind(600, 600, "first"));
    }
    auto service = Launch(1100, true);
    service->Cancel(1);
    service->Schedule(Remind(600, 600, "second"));
    ASSERT_EQ(service->pending().size(), 1u);
    EXPECT_EQ(service->pending().at(1).reminder.title, "second");
    EXPECT_EQ(service->pending().at(1).dueSeconds, 1700);
    EXPECT_EQ(timerLog, (std::vector<std::string>{"stop 1", "start 1", "stop 1", "start 1"}));
    EXPECT_TRUE(shown.titles.empty()) << "the system's timer shows it, not a launch";
}

TEST_F(DesktopRemindersTest, WithoutASystemTimerTheNextLaunchShowsTheOverdueReminder) {
    Launch(1000, false)->Schedule(Remind(600, 0, "once"));
    Launch(1500, false);
    EXPECT_TRUE(shown.titles.empty()) << "not due yet";
    auto late = Launch(1700, false);
    EXPECT_EQ(shown.titles, (std::vector<std::string>{"once"}));
    EXPECT_TRUE(late->pending().empty()) << "a one-shot reminder is done once shown";
    late.reset();
    Launch(5000, false);
    EXPECT_EQ(shown.titles.size(), 1u);

    // A repeating one is shown once however many repeats were missed, and moves to the next.
    Launch(10000, false)->Schedule(Remind(100, 100, "again"));
    auto later = Launch(10450, false);
    EXPECT_EQ(shown.titles.back(), "again");
    EXPECT_EQ(later->pending().at(1).dueSeconds, 10500);
}

TEST_F(DesktopRemindersTest, ADamagedFileCountsAsNoReminders) {
    for (const char* text : {"not json", "{\"id\": 1}", "[{\"id\": \"one\", \"due\": 5}]", ""}) {
        std::ofstream(dir / "reminders.json") << text;
        auto service = Launch(100, false);
        EXPECT_TRUE(service->pending().empty()) << text;
        service->Schedule(Remind(10, 0, "fresh"));
        service.reset();  // the game is closed
        EXPECT_EQ(Launch(200, false)->pending().size(), 0u) << "shown and done: " << text;
    }
    EXPECT_EQ(shown.titles.size(), 4u);
}

// Scheduling runs other programs (systemctl, systemd-run): the caller, a frame, does not wait for
// them, and the reminder counts from when it was asked for.
TEST_F(DesktopRemindersTest, CallsReturnWhileTheSystemTimerIsBusy) {
    std::promise<void> release;
    clock = 1000;
    DesktopReminderService service(dir / "reminders.json", std::make_unique<RecordingDisplay>(shown),
                                   std::make_unique<SlowTimer>(release.get_future().share()), [this] { return clock; });
    service.Cancel(1);
    service.Schedule(Remind(600, 0, "later"));  // returns though the timer holds
    clock = 5000;
    release.set_value();
    const auto pending = service.pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_TRUE(pending.at(1).byTimer);
    EXPECT_EQ(pending.at(1).dueSeconds, 1600);
}

}  // namespace
