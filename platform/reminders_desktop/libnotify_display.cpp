#include <libnotify/notify.h>

#include "engine/core/log.h"
#include "platform/reminders_desktop/notification_display.h"

namespace platform {

namespace {

class LibnotifyDisplay final : public NotificationDisplay {
public:
    explicit LibnotifyDisplay(std::string name) : name_(std::move(name)) {}
    ~LibnotifyDisplay() override {
        if (started_) notify_uninit();
    }

    bool Show(const std::string& title, const std::string& message, const std::string& icon) override {
        if (!started_) started_ = notify_init(name_.c_str());
        if (!started_) return false;
        NotifyNotification* note = notify_notification_new(title.c_str(), message.c_str(), icon.c_str());
        notify_notification_set_urgency(note, NOTIFY_URGENCY_NORMAL);
        GError* error = nullptr;
        const bool shown = notify_notification_show(note, &error);
        if (error) {
            engine::Log::Info(std::string("no desktop notification: ") + error->message);
            g_error_free(error);
        }
        g_object_unref(G_OBJECT(note));
        return shown;
    }

private:
    std::string name_;
    bool started_ = false;
};

}  // namespace

std::unique_ptr<NotificationDisplay> MakeLibnotifyDisplay(const std::string& applicationName) {
    return std::make_unique<LibnotifyDisplay>(applicationName);
}

}  // namespace platform
