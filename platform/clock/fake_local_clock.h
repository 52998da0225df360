#pragma once
// A clock that shows what the test set, until it sets another time.
#include "platform/clock/local_clock.h"

namespace platform {

class FakeLocalClock final : public LocalClock {
public:
    LocalDateTime LocalNow() const override { return now_; }
    void Set(const LocalDateTime& now) { now_ = now; }

private:
    LocalDateTime now_;
};

}  // namespace platform
