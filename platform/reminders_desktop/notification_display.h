#pragma once
// Shows one notification on the desktop now. LibnotifyDisplay is the freedesktop one (through
// libnotify and the session's notification daemon).
#include <memory>
#include <string>

namespace platform {

class NotificationDisplay {
public:
    virtual ~NotificationDisplay() = default;
    /// False when no notification could be shown (no daemon, no session bus).
    virtual bool Show(const std::string& title, const std::string& message, const std::string& icon) = 0;
};

std::unique_ptr<NotificationDisplay> MakeLibnotifyDisplay(const std::string& applicationName);

}  // namespace platform
