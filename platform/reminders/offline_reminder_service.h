#pragma once
// No notification system: each schedule and cancel writes one info line to the log, nothing shows.
#include "platform/reminders/reminder_service.h"

namespace platform {

class OfflineReminderService final : public ReminderService {
public:
    void Cancel(int id) override;
    void Schedule(const Reminder& reminder) override;
};

}  // namespace platform
