#pragma once
// The local calendar date and time, as the saved day stamps and reward clocks record them.
//
// Implementations: SystemLocalClock (the real one: the system clock in the local time zone; also
// what offline services use) and FakeLocalClock (a test sets the time).
namespace platform {

struct LocalDateTime {
    int year = 2000;
    int month = 1;  ///< 1..12
    int day = 1;    ///< 1..31
    int hour = 0;   ///< 0..23
    int minute = 0;
    int second = 0;  ///< 0..60 (60 on a leap second)
    bool operator==(const LocalDateTime&) const = default;
};

/// Main thread only.
class LocalClock {
public:
    virtual ~LocalClock() = default;
    /// Now, in local time.
    virtual LocalDateTime LocalNow() const = 0;
};

}  // namespace platform
