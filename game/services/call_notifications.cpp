/*
 * Works out when the next reminder is due and hands it to the platform's reminder service.
 * OnFirstTick passes the weekday table, `minDate` and the local time to ChooseReminderDay, which
 * finds today's weekday with WeekdayOf and reads the chosen entry's time with ParseTimeOfDay. The
 * resulting delay is kept in `timeDelay`, from which both the first delay and the repeat period
 * are taken.
 */
#include "game/services/call_notifications.h"

#include <cctype>
#include <cstdio>

#include "engine/core/log.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"
#include "platform/services/world_services.h"

namespace {

// Cancel and Schedule must use the same id, or the earlier reminder would stay pending beside the
// new one.
constexpr int kReminderId = 1;
constexpr int64_t kSecondsPerDay = 86400;

// The table's text, or the game's own words while the table has none (not read yet).
std::string TextOr(std::string_view key, const std::string& fallback) {
    const AllLanguages::Entry* entry = AllLanguages::Find(key);
    const std::string text = entry ? Modules::Text(*entry) : std::string();
    return text.empty() ? fallback : text;
}

int SecondsOfDay(const platform::LocalDateTime& t) { return t.hour * 3600 + t.minute * 60 + t.second; }

}  // namespace

void DayOfWeek::Describe(engine::FieldVisitor& v) {
    v.Field("dayName", dayName);
    v.Field("alowRemind", alowRemind);
    v.Field("time", time);
}

int ParseTimeOfDay(const std::string& text) {
    int hour = 0, minute = 0, second = 0, used = 0;
    const char* s = text.c_str();
    // %n is not counted in sscanf's result, so 2 means that both numbers were read; `used` then
    // tells where the rest of the text begins.
    if (std::sscanf(s, " %2d:%2d%n", &hour, &minute, &used) != 2) return -1;
    s += used;
    if (*s == ':') {
        if (std::sscanf(s, ":%2d%n", &second, &used) != 1) return -1;
        s += used;
    }
    while (*s == ' ') ++s;
    std::string suffix;
    // The suffix is compared in upper case, so "pm" works like "PM". The cast matters because
    // toupper is undefined for negative char values.
    for (; *s && *s != ' '; ++s) suffix += static_cast<char>(std::toupper(static_cast<unsigned char>(*s)));
    while (*s == ' ') ++s;
    // Text after the suffix makes the whole time unreadable, as in "9:00 AM x".
    if (*s) return -1;
    if (suffix == "AM" || suffix == "PM") {
        if (hour < 1 || hour > 12) return -1;
        // 12 % 12 is 0, which puts the hour 12 at the start of its half of the day: "12:30 AM"
        // gives 1800 and "12:30 PM" gives 45000.
        hour = hour % 12 + (suffix == "PM" ? 12 : 0);
    } else if (!suffix.empty()) {
        return -1;
    }
    // The lower bounds are needed too, since %2d accepts a sign: "-1:30" arrives here with hour
    // -1.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return -1;
    return hour * 3600 + minute * 60 + second;
}

int WeekdayOf(const platform::LocalDateTime& date) {
    // Days from 1970-01-01 (a Thursday) by the civil-calendar count.
    const int y = date.year - (date.month <= 2 ? 1 : 0);
    // Years start in March here, so a leap day is the last day of its year and does not shift the
    // months before it. An era is 400 years, or 146097 days. For 1970-01-01, y is 1969, era 4, yoe
    // 369, doy 306 and doe 135080, which makes `days` 0.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int mp = (date.month + 9) % 12;
    const int doy = (153 * mp + 2) / 5 + date.day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t days = static_cast<int64_t>(era) * 146097 + doe - 719468;
    // The remainder is negative for dates before 1970; adding 11 makes it positive and also maps
    // day 0 to 4, Thursday. Day -1 gives 10 % 7 = 3, Wednesday.
    return static_cast<int>(((days % 7) + 11) % 7);
}

ReminderDay ChooseReminderDay(const std::vector<DayOfWeek>& table, int minDate, const platform::LocalDateTime& now) {
    minDate = std::max(minDate, 0);
    const int start = (WeekdayOf(now) + minDate) % 7;
    ReminderDay day{minDate, start, 0};
    // Seven tries cover each weekday once. On a Wednesday with minDate 4, start is 0; if only
    // Tuesday is allowed, two days are skipped and the result is 6 days, weekday 2.
    for (int skipped = 0; skipped < 7; ++skipped) {
        const int weekday = (start + skipped) % 7;
        if (weekday < static_cast<int>(table.size()) && table[weekday].alowRemind) {
            day = {minDate + skipped, weekday, 0};
            break;
        }
    }
    int timeOfDay = SecondsOfDay(now);  // no entry for that day: the same time as now
    if (day.weekday < static_cast<int>(table.size())) {
        timeOfDay = ParseTimeOfDay(table[day.weekday].time);
        if (timeOfDay < 0) {
            engine::Log::Warning("reminder: unreadable time of day \"" + table[day.weekday].time + "\" for " +
                                 table[day.weekday].dayName + ", midnight taken");
            timeOfDay = 0;
        }
    }
    // The time difference is negative when the chosen time is earlier in the day than now. Six
    // days ahead at 09:00, reckoned at 15:00, gives 518400 - 21600 = 496800 seconds.
    day.delaySeconds = day.days * kSecondsPerDay + (timeOfDay - SecondsOfDay(now));
    return day;
}

void CallNotifications::Describe(engine::FieldVisitor& v) {
    v.Field("dayOfWeek", dayOfWeek, engine::MaxSize{7});
    v.Field("minDate", minDate, engine::Range{0, 365});
    v.Field("timeDelay", timeDelay);
    v.Field("loopRemind", loopRemind);
}

void CallNotifications::OnFirstTick() {
    platform::Services& services = platform::ServicesOf(&world());
    platform::ReminderService& reminders = services.Reminders();
    reminders.Cancel(kReminderId);

    const ReminderDay day = ChooseReminderDay(dayOfWeek, minDate, services.Clock().LocalNow());
    // With minDate up to 365 the day is at most 371 days away, about 32 million seconds, which
    // fits an int.
    timeDelay = static_cast<int>(day.delaySeconds);
    engine::Log::Info("=====\nRimind after: " + std::to_string(day.days) + " days count down: " +
                      std::to_string(timeDelay) + " secs\n======");

    platform::Reminder reminder;
    reminder.id = kReminderId;
    reminder.delaySeconds = static_cast<float>(timeDelay);
    reminder.periodSeconds = loopRemind ? static_cast<float>(timeDelay) : 0.0f;
    reminder.title = TextOr("notifiTitle", AllLanguages::gameName);
    reminder.message = TextOr("notifiContent", "You can be the best! Hurry back and put your skills at test!");
    reminder.colour = engine::Color::FromBytes(255, 68, 68, 255);
    reminder.sound = reminder.vibration = reminder.lights = true;
    reminder.smallIcon = "app_icon";
    reminders.Schedule(reminder);
}
