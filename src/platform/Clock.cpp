/*
 * Reads the system clock, either as local calendar fields with milliseconds or as a plain count of
 * seconds.
 */
#include "platform/Clock.h"

#include <ctime>

namespace platform {

LocalTime GetLocalTime()
{
    constexpr int kFirstYear = 1900;
    constexpr long kNanosecondsPerMillisecond = 1'000'000;

    std::timespec now{};
    std::timespec_get(&now, TIME_UTC);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become January 2024.
    return {.year = kFirstYear + local.tm_year,
            .month = local.tm_mon + 1,
            .day = local.tm_mday,
            .hour = local.tm_hour,
            .minute = local.tm_min,
            .second = local.tm_sec,
            .millisecond = static_cast<int>(now.tv_nsec / kNanosecondsPerMillisecond)};
}

std::int64_t GetCalendarTime()
{
    return std::time(nullptr);
}

} // namespace platform
