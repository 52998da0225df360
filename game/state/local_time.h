#pragma once
// The local calendar date and time, as the saved day stamps and reward clocks record them.

struct LocalDateTime {
    int year = 2000;
    int month = 1;  ///< 1..12
    int day = 1;    ///< 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool operator==(const LocalDateTime&) const = default;
};

/// Now, in the system's local time zone.
LocalDateTime SystemLocalDateTime();
