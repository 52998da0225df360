// The reminder: its weekday rule on a fake clock, and the one pending reminder it leaves.
#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "game/services/call_notifications.h"
#include "platform/services/fake_services.h"
#include "platform/services/world_services.h"
#include "tests/support/game_statics.h"

namespace {

// Sunday first; times of day as the scene writes them.
std::vector<DayOfWeek> Week(const std::string& allowed) {
    const char* names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    const char* times[] = {"10:00", "19:30", "19:30", "19:30", "19:30", "18:00", "10:30"};
    std::vector<DayOfWeek> week;
    for (int d = 0; d < 7; ++d) week.push_back({names[d], allowed.find(static_cast<char>('0' + d)) != std::string::npos, times[d]});
    return week;
}

constexpr platform::LocalDateTime kTuesdayEvening{2024, 12, 24, 18, 0, 0};  // weekday 2

TEST(ReminderDay, TheFirstAllowedWeekdayAtLeastMinDateAwayAtItsTimeOfDay) {
    struct Case {
        const char* name;
        std::string allowed;  // weekday digits
        int minDate;
        int days, weekday;
        int64_t delay;
    };
    const Case cases[] = {
        // Four days from Tuesday is Saturday: allowed, at 10:30 (7.5 hours earlier in the day than now).
        {"the day itself", "0356", 4, 4, 6, 4 * 86400 - 27000},
        {"the next day", "035", 4, 5, 0, 5 * 86400 - 28800},
        {"over the week's end", "3", 4, 8, 3, 8 * 86400 + 5400},
        {"every day", "0123456", 1, 1, 3, 86400 + 5400},
        {"no day allowed: minDate days all the same", "", 4, 4, 6, 4 * 86400 - 27000},
        {"a week and more", "2", 7, 7, 2, 7 * 86400 + 5400},
    };
    for (const Case& c : cases) {
        const ReminderDay day = ChooseReminderDay(Week(c.allowed), c.minDate, kTuesdayEvening);
        EXPECT_EQ(day.days, c.days) << c.name;
        EXPECT_EQ(day.weekday, c.weekday) << c.name;
        EXPECT_EQ(day.delaySeconds, c.delay) << c.name;
    }
    // A short or empty table has no times: the reminder comes at the same time of day.
    EXPECT_EQ(ChooseReminderDay({}, 4, kTuesdayEvening).delaySeconds, 4 * 86400);
}

TEST(ReminderDay, WeekdaysAndTimesOfDayAreReadAsWritten) {
    struct Date {
        platform::LocalDateTime date;
        int weekday;
    };
    for (const Date& d : {Date{{2024, 12, 24}, 2}, Date{{2000, 1, 1}, 6}, Date{{2024, 2, 29}, 4}, Date{{1969, 12, 31}, 3},
                          Date{{2100, 3, 1}, 1}})
        EXPECT_EQ(WeekdayOf(d.date), d.weekday) << d.date.year << "-" << d.date.month << "-" << d.date.day;

    struct Time {
        const char* text;
        int seconds;
    };
    for (const Time& t : {Time{"19:30", 70200}, Time{"7:05:09", 25509}, Time{" 08:00 ", 28800}, Time{"12:00 AM", 0},
                          Time{"12:30 PM", 45000}, Time{"8:00 pm", 72000}, Time{"25:00", -1}, Time{"10:60", -1},
                          Time{"13:00 PM", -1}, Time{"soon", -1}, Time{"", -1}, Time{"10:00 tomorrow", -1}})
        EXPECT_EQ(ParseTimeOfDay(t.text), t.seconds) << '"' << t.text << '"';

    // An unreadable time of day counts as midnight.
    std::vector<DayOfWeek> week = Week("6");
    week[6].time = "half past ten";
    EXPECT_EQ(ChooseReminderDay(week, 4, kTuesdayEvening).delaySeconds, 4 * 86400 - 64800);
}

class CallNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetGameStatics();
        fakes.clock.Set(kTuesdayEvening);
    }
    void TearDown() override { test::ResetGameStatics(); }

    // One start of the main scene: a world whose reminder component has its first tick.
    void StartMainScene(bool loop) {
        engine::World world;
        world.AddSystem(std::make_unique<platform::WorldServices>(fakes.services));
        auto* call = world.CreateObject("DeviceServices")->AddComponent<CallNotifications>();
        call->dayOfWeek = Week("0356");
        call->loopRemind = loop;
        world.Frame(1.0f / 60);
        EXPECT_EQ(call->timeDelay, 4 * 86400 - 27000);
    }

    platform::FakeServices fakes = platform::MakeFakeServices();
};

TEST_F(CallNotificationsTest, StartingTwiceLeavesOneRepeatingReminder) {
    StartMainScene(true);
    fakes.clock.Set({2024, 12, 24, 18, 0, 0});
    StartMainScene(true);

    ASSERT_EQ(fakes.reminders.pending.size(), 1u);
    const platform::Reminder& r = fakes.reminders.pending.at(1);
    EXPECT_EQ(r.delaySeconds, 4 * 86400 - 27000);
    EXPECT_EQ(r.periodSeconds, r.delaySeconds);
    EXPECT_EQ(r.title, "Trambolt");
    EXPECT_FALSE(r.message.empty());
    EXPECT_EQ(r.colour, engine::Color::FromBytes(255, 68, 68, 255));
    EXPECT_TRUE(r.sound && r.vibration && r.lights);
    EXPECT_EQ(r.smallIcon, "app_icon");
    // Each start cancels before it schedules.
    EXPECT_EQ(fakes.reminders.cancelled, (std::vector<int>{1, 1}));
    EXPECT_EQ(fakes.reminders.scheduled.size(), 2u);
}

TEST_F(CallNotificationsTest, WithoutLoopTheReminderShowsOnce) {
    StartMainScene(false);
    ASSERT_EQ(fakes.reminders.pending.size(), 1u);
    EXPECT_EQ(fakes.reminders.pending.at(1).periodSeconds, 0.0f);
}

}  // namespace
