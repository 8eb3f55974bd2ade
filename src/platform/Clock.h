#pragma once

#include <cstdint>

namespace platform {

/// A moment in the local time zone. Months and days count from 1.
struct LocalTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

LocalTime GetLocalTime();

/// Seconds since 1970.
std::int64_t GetCalendarTime();

} // namespace platform
