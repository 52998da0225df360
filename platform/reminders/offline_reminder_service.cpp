/*
 * Turns reminder calls into log lines and keeps no state.
 */
#include "platform/reminders/offline_reminder_service.h"

#include <cstdio>

#include "engine/core/log.h"

namespace platform {

void OfflineReminderService::Cancel(int id) { engine::Log::Info("reminder " + std::to_string(id) + " cancelled"); }

void OfflineReminderService::Schedule(const Reminder& reminder) {
    char line[160];
    // Only the fixed part goes through the buffer; the title is joined on afterwards, so its
    // length does not matter.
    std::snprintf(line, sizeof line, "reminder %d not shown (no notifications): in %.0f s, every %.0f s: ", reminder.id,
                  reminder.delaySeconds, reminder.periodSeconds);
    engine::Log::Info(line + reminder.title);
}

}  // namespace platform
