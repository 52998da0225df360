#include "platform/clock/system_local_clock.h"

namespace platform {

LocalDateTime SystemLocalClock::LocalNow() const { return LocalDateTimeAt(std::time(nullptr)); }

LocalDateTime LocalDateTimeAt(std::time_t moment) {
    std::tm parts{};
    // localtime_r need not read TZ again; tzset makes a TZ changed since start take effect.
    tzset();
    localtime_r(&moment, &parts);
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

}  // namespace platform
