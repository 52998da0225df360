#pragma once
// Reminders a test reads: the pending ones by id, as the system would hold them, and every call.
#include <map>
#include <vector>

#include "platform/reminders/reminder_service.h"

namespace platform {

class FakeReminderService final : public ReminderService {
public:
    void Cancel(int id) override;
    void Schedule(const Reminder& reminder) override;

    std::map<int, Reminder> pending;
    std::vector<Reminder> scheduled;  ///< every schedule, oldest first
    std::vector<int> cancelled;       ///< every cancel, oldest first
};

}  // namespace platform
