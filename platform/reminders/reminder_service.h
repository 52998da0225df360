#pragma once
// Local notifications: reminders the system shows after a delay, once or repeatedly, while the
// game is not running.
//
// Implementations: DesktopReminderService (reminders_desktop/: the user's systemd timer and
// freedesktop notifications), OfflineReminderService (logs what it would schedule; nothing is
// shown) and FakeReminderService (keeps the pending reminders for a test to read).
//
// Called from the main thread; nothing calls back. An implementation may do the work on a thread
// of its own, in order: Flush waits for it.
#include <string>

#include "engine/core/math.h"

namespace platform {

struct Reminder {
    int id = 1;                 ///< scheduling an id again replaces its reminder
    float delaySeconds = 0;     ///< until it first shows
    float periodSeconds = 0;    ///< between repeats; 0 shows it once
    std::string title, message;
    engine::Color colour = engine::Color::FromBytes(255, 68, 68);
    bool sound = true, vibration = true, lights = true;
    std::string smallIcon = "app_icon";
    bool operator==(const Reminder&) const = default;
};

class ReminderService {
public:
    virtual ~ReminderService() = default;
    /// Drops the pending reminder with that id, if any.
    virtual void Cancel(int id) = 0;
    virtual void Schedule(const Reminder& reminder) = 0;
    /// Waits until what Cancel and Schedule started is done (the system has the reminder, and what
    /// must be kept is written). Call before the process ends.
    virtual void Flush() {}
};

}  // namespace platform
