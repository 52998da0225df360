#pragma once
// Push notifications: set up once with the game's application id and a handler of the
// notifications the player opens.
//
// Implementations: OfflinePushService (never receives anything) and FakePushService (a test opens
// a notification by hand).
//
// Main thread only. The handler runs from Poll(), never from inside Setup(), and never after a
// Setup with an empty handler or the service's destruction.
#include <functional>
#include <string>

namespace platform {

class PushService {
public:
    using OpenedHandler = std::function<void(const std::string& result)>;
    virtual ~PushService() = default;

    /// `showInFront`: notifications that arrive while the game is in front are shown as system
    /// notifications too.
    virtual void Setup(const std::string& applicationId, OpenedHandler onOpened, bool showInFront) = 0;
    virtual void Poll() = 0;
};

}  // namespace platform
