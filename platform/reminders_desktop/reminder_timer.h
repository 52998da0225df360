#pragma once
// The system's own timer for a reminder, so that it shows while the game is closed.
// SystemdUserTimer: a transient timer of the user's systemd ("systemd-run --user") that runs
// notify-send; it is gone after a reboot, when the next launch shows what is overdue.
#include <memory>
#include <string>

#include "platform/reminders/reminder_service.h"

namespace platform {

class ReminderTimer {
public:
    virtual ~ReminderTimer() = default;
    /// False when the system has no timer for us (then the next launch shows it).
    virtual bool Start(const Reminder& reminder) = 0;
    virtual void Stop(int id) = 0;
};

/// Units are named "<unitPrefix>-<id>.timer".
std::unique_ptr<ReminderTimer> MakeSystemdUserTimer(const std::string& unitPrefix, const std::string& applicationName);

}  // namespace platform
