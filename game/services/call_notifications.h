#pragma once
// The reminder that brings the player back after a few days. At its first tick (every start of the
// main scene) it replaces the pending reminder (id 1): it cancels it, then schedules one
// `timeDelay` seconds ahead, on the first allowed weekday at least `minDate` days away, at that
// weekday's time of day, repeating with the same period when `loopRemind` is set. The title and the
// message are the text table's notifiTitle and notifiContent in the current language.
//
// The day: counting from today's weekday + `minDate`, the first weekday whose entry allows reminders,
// `days` being `minDate` plus the days skipped. When no entry allows one (or the table is empty), the
// weekday `minDate` days ahead is taken all the same. The entry of the chosen weekday gives the time
// of day; the delay is `days` * 86400 + (its time of day - the time of day now), in seconds.
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "platform/clock/local_clock.h"

/// One weekday of the reminder table, Sunday first.
struct DayOfWeek {
    std::string dayName;
    bool alowRemind = false;  ///< a reminder may fall on this day
    /// Time of day "H:MM", "H:MM:SS", optionally followed by "AM" or "PM"; an unreadable time counts
    /// as midnight (and is logged).
    std::string time;
    void Describe(engine::FieldVisitor& v);
};

/// Seconds since midnight of a time-of-day text as DayOfWeek reads it, or -1 when it is unreadable.
int ParseTimeOfDay(const std::string& text);
/// 0 for Sunday to 6 for Saturday.
int WeekdayOf(const platform::LocalDateTime& date);

struct ReminderDay {
    int days = 0;     ///< from today, at least minDate
    int weekday = 0;  ///< 0 Sunday .. 6 Saturday
    int64_t delaySeconds = 0;
};
/// The day and delay of the next reminder from `now`, by the rule above.
ReminderDay ChooseReminderDay(const std::vector<DayOfWeek>& table, int minDate, const platform::LocalDateTime& now);

class CallNotifications : public engine::Component {
    TRAMBOLT_COMPONENT(CallNotifications)
public:
    std::vector<DayOfWeek> dayOfWeek;  ///< Sunday first
    int minDate = 4;                   ///< days at least
    int timeDelay = 10;                ///< seconds; the computed delay once scheduled
    bool loopRemind = true;

    void Describe(engine::FieldVisitor& v) override;
    void OnFirstTick() override;
};
