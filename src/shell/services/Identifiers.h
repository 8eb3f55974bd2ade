#pragma once

#include <cstdint>

/// A random value of 28 bits, which is therefore never negative as an int.
std::uint32_t GetRandomID();

/// Seconds since 1970.
std::int64_t CurrentCalendarTime();
