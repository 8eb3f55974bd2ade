#pragma once

#include <algorithm>
#include <cmath>

/// Truncates toward zero. The numbers of a PDF can be anything, so NaN gives 0, and the result stays small enough
/// that twice a length, or the sum of two, is still an int.
inline int TruncateToInt(double value)
{
    constexpr double kLimit = 500'000'000;
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

/// 1 when `a` is the smaller, -1 when it is the greater, else 0: the sense of the layout objects' comparisons.
template <typename Value>
int CompareAscending(const Value& a, const Value& b)
{
    return (a < b) - (b < a);
}
