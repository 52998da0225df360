#pragma once
// The system clock in the system's local time zone (the TZ environment variable when set).
#include <ctime>

#include "platform/clock/local_clock.h"

namespace platform {

class SystemLocalClock final : public LocalClock {
public:
    LocalDateTime LocalNow() const override;
};

/// The local date and time of a moment given in seconds since 1970-01-01 UTC.
LocalDateTime LocalDateTimeAt(std::time_t moment);

}  // namespace platform
