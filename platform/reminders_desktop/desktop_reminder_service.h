#pragma once
// Reminders on a desktop. The pending reminders (one per id; the game keeps only id 1) are kept in a
// file; each is also handed to the system's timer (ReminderTimer) so that it shows while the game is
// closed. A reminder the system could not take is shown by the next launch once it is due: at
// construction every such overdue reminder is shown (NotificationDisplay) and, when it repeats, moved
// on to its next time, else dropped.
//
// An unreadable pending file counts as no reminders (logged); it is replaced at the next change.
//
// Calls return at once: the timer's commands, the notifications and the file's writes run on a
// thread of the service's own, in the order asked (starting another program takes milliseconds,
// which a frame cannot wait). Flush waits for them. Nothing calls back.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/serial_worker.h"
#include "platform/reminders/reminder_service.h"
#include "platform/reminders_desktop/notification_display.h"
#include "platform/reminders_desktop/reminder_timer.h"

namespace platform {

struct PendingReminder {
    Reminder reminder;
    int64_t dueSeconds = 0;  ///< since the epoch
    bool byTimer = false;    ///< the system's timer shows it
};

class DesktopReminderService final : public ReminderService {
public:
    using Now = std::function<int64_t()>;  ///< seconds since the epoch
    /// `timer` may be null (no system timer). `now` defaults to the system clock.
    DesktopReminderService(std::filesystem::path pendingFile, std::unique_ptr<NotificationDisplay> display,
                           std::unique_ptr<ReminderTimer> timer, Now now = {});

    void Cancel(int id) override;
    void Schedule(const Reminder& reminder) override;
    void Flush() override { worker_.Drain(); }

    /// The pending reminders once everything asked before is done.
    std::map<int, PendingReminder> pending();

private:
    void Load();
    void Save() const;
    void ShowOverdue();

    std::filesystem::path file_;
    std::unique_ptr<NotificationDisplay> display_;
    std::unique_ptr<ReminderTimer> timer_;
    Now now_;
    std::map<int, PendingReminder> pending_;  // the worker's
    // Last: its tasks use everything above. In the background: the commands it runs are not
    // urgent, and at start-up they would take the processor from the game's first frames.
    engine::SerialWorker worker_{engine::SerialWorker::Priority::background};
};

}  // namespace platform
