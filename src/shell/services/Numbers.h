#pragma once

#include <algorithm>
#include <cmath>
#include <compare>
#include <span>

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

/// CompareAscending with a place of its own for NaN, so that the result can order a map.
inline int CompareFloatsAscending(float a, float b)
{
    const std::weak_ordering order = std::weak_order(a, b);
    return (order < 0) - (order > 0);
}

/// 1 when `a` is the longer list or, at equal lengths, the greater at the first difference; -1 the other way round.
inline int CompareFloatVector(std::span<const float> a, std::span<const float> b)
{
    if (a.size() != b.size())
        return a.size() > b.size() ? 1 : -1;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (const int order = CompareFloatsAscending(b[i], a[i]))
            return order;
    return 0;
}
