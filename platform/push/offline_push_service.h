#pragma once
// No push service: set-up is accepted and nothing ever arrives.
#include "platform/push/push_service.h"

namespace platform {

class OfflinePushService final : public PushService {
public:
    void Setup(const std::string&, OpenedHandler, bool) override {}
    void Poll() override {}
};

}  // namespace platform
