#include <libnotify/notify.h>

#include "engine/core/log.h"
#include "engine/core/opened_library.h"
#include "platform/reminders_desktop/notification_display.h"

namespace platform {

namespace {

// libnotify is opened with the first notification shown: it and what it pulls in (GIO, GdkPixbuf,
// ...) would otherwise be mapped and relocated at every start, for reminders most runs never show.
#define TRAMBOLT_NOTIFY_FUNCTIONS(X)                                                                   \
    X(notify_init) X(notify_uninit) X(notify_notification_new) X(notify_notification_set_urgency)       \
    X(notify_notification_show) X(g_error_free) X(g_object_unref)

struct NotifyLibrary {
    TRAMBOLT_NOTIFY_FUNCTIONS(TRAMBOLT_FUNCTION_POINTER)
};

bool Fill(NotifyLibrary& table, std::string& error) {
    const char* const library = "libnotify.so.4";
    void* const handles[] = {engine::OpenLibraryForGood(library, error)};
    if (!handles[0]) return false;
    TRAMBOLT_NOTIFY_FUNCTIONS(TRAMBOLT_RESOLVE_FUNCTION)
    return true;
}

// The table, the library opened on the first call (by its ABI's name; GLib's two functions come
// from the libraries it depends on); null, logged once, when it or a function is missing.
const NotifyLibrary* LoadNotify() {
    static const NotifyLibrary* const loaded = [] {
        std::string error;
        const NotifyLibrary* table = engine::FillTableOnce<NotifyLibrary>(Fill, &error);
        if (!table) engine::Log::Info("no desktop notifications: " + error);
        return table;
    }();
    return loaded;
}

class LibnotifyDisplay final : public NotificationDisplay {
public:
    explicit LibnotifyDisplay(std::string name) : name_(std::move(name)) {}
    ~LibnotifyDisplay() override {
        if (started_) LoadNotify()->notify_uninit();
    }

    bool Show(const std::string& title, const std::string& message, const std::string& icon) override {
        const NotifyLibrary* notify = LoadNotify();
        if (!notify) return false;
        if (!started_) started_ = notify->notify_init(name_.c_str());
        if (!started_) return false;
        NotifyNotification* note = notify->notify_notification_new(title.c_str(), message.c_str(), icon.c_str());
        notify->notify_notification_set_urgency(note, NOTIFY_URGENCY_NORMAL);
        GError* error = nullptr;
        const bool shown = notify->notify_notification_show(note, &error);
        if (error) {
            engine::Log::Info(std::string("no desktop notification: ") + error->message);
            notify->g_error_free(error);
        }
        notify->g_object_unref(note);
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
