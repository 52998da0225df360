/*
 * Keeps a map of pending reminders, mirrored in a JSON file. A reminder is shown by the system
 * timer or, where none was started, by the first later launch that finds it due. The constructor
 * posts the load and the overdue check to worker_ before Cancel or Schedule can post their
 * changes, so these work on the loaded map. Each change is saved within the task that makes it.
 */
#include "platform/reminders_desktop/desktop_reminder_service.h"

#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/text_file.h"
#include "engine/platform/atomic_file.h"

namespace platform {

namespace {

int64_t SystemNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Negative times count as 0 and halves round up: 2.5 gives 3.
int64_t WholeSeconds(float s) { return static_cast<int64_t>(std::llround(std::max(0.0f, s))); }

}  // namespace

DesktopReminderService::DesktopReminderService(std::filesystem::path pendingFile,
                                               std::unique_ptr<NotificationDisplay> display,
                                               std::unique_ptr<ReminderTimer> timer, Now now)
    : file_(std::move(pendingFile)), display_(std::move(display)), timer_(std::move(timer)),
      now_(now ? std::move(now) : Now(SystemNow)) {
    worker_.Post([this] {
        Load();
        ShowOverdue();
    });
}

std::map<int, PendingReminder> DesktopReminderService::pending() {
    // Waits for the posted tasks first, so the copy holds the effect of earlier calls and is not
    // taken during a change.
    worker_.Drain();
    return pending_;
}

void DesktopReminderService::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    std::string text;
    if (!engine::ReadWholeFile(file_, text)) {
        engine::Log::Warning("cannot read the pending reminders in " + file_.filename().string() + ": none kept");
        return;
    }
    // With exceptions off, text that cannot be parsed gives a discarded value, which also fails
    // the array test.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_array()) {
        engine::Log::Warning("the pending reminders in " + file_.filename().string() + " are damaged: none kept");
        return;
    }
    for (const nlohmann::json& e : doc) {
        // An entry needs a whole-number id and due time, otherwise it alone is skipped; other
        // absent fields get defaults. Of two entries with one id, the later wins.
        if (!e.is_object() || !e.contains("id") || !e["id"].is_number_integer() || !e.contains("due") ||
            !e["due"].is_number_integer())
            continue;
        PendingReminder p;
        p.reminder.id = e["id"].get<int>();
        p.dueSeconds = e["due"].get<int64_t>();
        p.reminder.periodSeconds = e.value("period", 0.0f);
        p.reminder.title = e.value("title", std::string());
        p.reminder.message = e.value("message", std::string());
        p.reminder.smallIcon = e.value("icon", std::string("app_icon"));
        p.byTimer = e.value("byTimer", false);
        if (p.reminder.periodSeconds < 0) p.reminder.periodSeconds = 0;
        pending_[p.reminder.id] = p;
    }
}

void DesktopReminderService::Save() const {
    nlohmann::json doc = nlohmann::json::array();
    for (const auto& [id, p] : pending_)
        doc.push_back({{"id", id},
                       {"due", p.dueSeconds},
                       {"period", p.reminder.periodSeconds},
                       {"title", p.reminder.title},
                       {"message", p.reminder.message},
                       {"icon", p.reminder.smallIcon},
                       {"byTimer", p.byTimer}});
    std::string error;
    if (!engine::WriteFileAtomically(file_, doc.dump(2) + "\n", &error))
        engine::Log::Warning("cannot keep the pending reminders: " + error);
}

void DesktopReminderService::ShowOverdue() {
    const int64_t now = now_();
    bool changed = false;
    for (auto it = pending_.begin(); it != pending_.end();) {
        PendingReminder& p = it->second;
        // Reminders handed to the system timer are left to it, as showing them here too would
        // repeat them.
        if (p.byTimer || p.dueSeconds > now) {
            ++it;
            continue;
        }
        if (display_) display_->Show(p.reminder.title, p.reminder.message, p.reminder.smallIcon);
        changed = true;
        const int64_t period = WholeSeconds(p.reminder.periodSeconds);
        // With due 100, period 60 and now 250, the step is (150 / 60 + 1) * 60 = 180, so the next
        // is due at 280. A period that rounds to 0 counts as a single showing.
        if (period > 0) {
            // Missed repeats are not shown one by one: the next one is the first still to come.
            p.dueSeconds += ((now - p.dueSeconds) / period + 1) * period;
            ++it;
        } else {
            it = pending_.erase(it);
        }
    }
    if (changed) Save();
}

void DesktopReminderService::Cancel(int id) {
    worker_.Post([this, id] {
        // The timer is told to stop even when the map has no such id; the file is rewritten only
        // if an entry was removed.
        if (timer_) timer_->Stop(id);
        if (pending_.erase(id) > 0) Save();
        engine::Log::Info("reminder " + std::to_string(id) + " cancelled");
    });
}

void DesktopReminderService::Schedule(const Reminder& reminder) {
    // Due from the moment it was asked for, however long the commands before it take.
    const int64_t due = now_() + WholeSeconds(reminder.delaySeconds);
    // The reminder is captured by value, since the caller's object may be gone when the task runs.
    worker_.Post([this, reminder, due] {
        PendingReminder p;
        p.reminder = reminder;
        p.dueSeconds = due;
        // Started before saving, so the file records who shows the reminder: false leaves it to
        // ShowOverdue at a later launch.
        p.byTimer = timer_ && timer_->Start(reminder);
        pending_[reminder.id] = p;
        Save();
        engine::Log::Info("reminder " + std::to_string(reminder.id) + " in " +
                          std::to_string(WholeSeconds(reminder.delaySeconds)) + " s" +
                          (p.byTimer ? " (system timer)" : " (shown at a launch once due)"));
    });
}

}  // namespace platform
