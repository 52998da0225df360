/*
 * Records every call, even a cancel of an unknown id, and updates pending to match.
 */
#include "platform/reminders/fake_reminder_service.h"

namespace platform {

void FakeReminderService::Cancel(int id) {
    cancelled.push_back(id);
    pending.erase(id);
}

void FakeReminderService::Schedule(const Reminder& reminder) {
    scheduled.push_back(reminder);
    pending[reminder.id] = reminder;
}

}  // namespace platform
