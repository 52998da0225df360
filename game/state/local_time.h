#pragma once
// The local calendar date and time, as the saved day stamps and reward clocks record them; the
// clock service (platform/clock) tells it.
#include "platform/clock/local_clock.h"

using LocalDateTime = platform::LocalDateTime;
