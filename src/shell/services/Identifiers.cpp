#include "shell/services/Identifiers.h"

#include "platform/Clock.h"

#include <random>

std::uint32_t GetRandomID()
{
    constexpr std::uint32_t kIdBits = 0x0FFFFFFF;
    static std::mt19937 engine(static_cast<std::uint32_t>(CurrentCalendarTime()));
    return engine() & kIdBits;
}

std::int64_t CurrentCalendarTime()
{
    return platform::GetCalendarTime();
}
