#pragma once
// A push service a test drives: it reads the set-ups the game made and opens a notification by hand.
#include <string>
#include <utility>
#include <vector>

#include "platform/common/listener_slot.h"
#include "platform/push/push_service.h"

namespace platform {

class FakePushService final : public PushService {
public:
    struct SetupCall {
        std::string applicationId;
        bool showInFront = false;
    };

    void Setup(const std::string& applicationId, OpenedHandler onOpened, bool showInFront) override {
        setups.push_back({applicationId, showInFront});
        handler_.Set(std::move(onOpened));
    }
    void Poll() override {}

    /// Runs the opened handler now with `result`; false when there is none.
    bool OpenNotification(const std::string& result) {
        if (!handler_.IsSet()) return false;
        handler_.Fire(result);
        return true;
    }

    std::vector<SetupCall> setups;

private:
    ListenerSlot<std::string> handler_;
};

}  // namespace platform
