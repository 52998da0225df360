/*
 * Checks the conversion of a moment to local date and time under several zones, and the current
 * local time against UTC. Each check sets TZ through a scope object that restores it afterwards.
 * TZ belongs to the whole process, so the checks must not overlap.
 */
#include "platform/clock/system_local_clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace platform {
namespace {

// Sets TZ for the length of a scope and puts the old value back.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        // The value is copied because setenv may invalidate the pointer from getenv; an unset TZ
        // stays distinct from an empty one.
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", zone, 1);
    }
    ~ZoneScope() {
        if (old_)
            ::setenv("TZ", old_->c_str(), 1);
        else
            ::unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> old_;
};

TEST(SystemLocalClock, ReadsTheMomentInTheLocalZone) {
    // 1700000000 is 2023-11-14 22:13:20 UTC; 1688000000 is 2023-06-29 00:53:20 UTC.
    struct Case {
        // POSIX zone strings count westward: "JST-9" is nine hours ahead of UTC, "EST5" five
        // behind.
        const char* zone;
        std::time_t moment;
        LocalDateTime expected;
    } cases[] = {
        {"UTC0", 1700000000, {2023, 11, 14, 22, 13, 20}},
        {"JST-9", 1700000000, {2023, 11, 15, 7, 13, 20}},             // past midnight: the next day
        {"EST5", 1700000000, {2023, 11, 14, 17, 13, 20}},
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1700000000, {2023, 11, 14, 23, 13, 20}},  // winter time
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1688000000, {2023, 6, 29, 2, 53, 20}},    // summer time
        {"UTC0", 0, {1970, 1, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        ZoneScope zone(c.zone);
        EXPECT_EQ(LocalDateTimeAt(c.moment), c.expected) << c.zone << " at " << c.moment;
    }
}

TEST(SystemLocalClock, NowFollowsTheZone) {
    ZoneScope zone("JST-9");
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::time_t before = std::time(nullptr);
        LocalDateTime now = SystemLocalClock().LocalNow();
        if (std::time(nullptr) != before) continue;  // the second turned meanwhile
        std::tm utc{};
        gmtime_r(&before, &utc);
        // Adding 24 handles the wrap past midnight: 20:00 UTC is 05:00 local, and (5 - 20 + 24) %
        // 24 = 9.
        EXPECT_EQ((now.hour - utc.tm_hour + 24) % 24, 9);
        EXPECT_EQ(now.minute, utc.tm_min);
        EXPECT_EQ(now.second, utc.tm_sec);
        return;
    }
}

}  // namespace
}  // namespace platform
