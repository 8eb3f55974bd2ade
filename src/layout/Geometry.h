#pragma once

#include "hwpx/Alignment.h"

#include <cmath>

/// Positions count as equal within a point, unless a rule names its own tolerance.
inline constexpr float kPositionTolerance = 1;

inline bool IsNearlyEqual(float a, float b, double tolerance = kPositionTolerance)
{
    return tolerance > std::abs(static_cast<double>(a) - b);
}

inline bool IsSamePoint(double tolerance, float x1, float y1, float x2, float y2)
{
    return IsNearlyEqual(x1, x2, tolerance) && IsNearlyEqual(y1, y2, tolerance);
}

/// The values differ by less than `factor` times their sum.
inline bool IsNearlyEqualRatio(float a, float b, double factor)
{
    return (a + b) * factor > std::abs(a - b);
}

/// The values differ by less than a tenth of their sum.
inline bool IsAboutEqual(float a, float b)
{
    return (a + b) / 10 > std::abs(a - b);
}

/// The other range sticks out of the first by less than `tolerance`.
inline bool IsWithinRange(float start, float end, float otherStart, float otherEnd, float tolerance)
{
    return otherStart > start - tolerance && end + tolerance > otherEnd;
}

/// The length that two ranges share. An other range that is a single point inside the first counts as 1.
float GetOverlapLength(float start, float end, float otherStart, float otherEnd);

/// Halves go away from zero.
float RoundToInteger(float value);

/// How content sits between the edges of its area.
HorzAlign GetHorzAlignClass(float areaLeft, float areaRight, float contentLeft, float contentRight);
