#include "layout/Geometry.h"

#include <algorithm>

namespace {

/// Content with less room than this on both sides fills its area.
constexpr float kFillingRoom = 15;
/// Content with this many times more room on its left than on its right is set flush right.
constexpr float kFlushRightRatio = 5;

} // namespace

float GetOverlapLength(float start, float end, float otherStart, float otherEnd)
{
    if (otherStart == otherEnd && start <= otherStart && otherEnd <= end)
        return 1;
    return std::max(0.0F, std::min(end, otherEnd) - std::max(start, otherStart));
}

float RoundToInteger(float value)
{
    return std::round(value);
}

HorzAlign GetHorzAlignClass(float areaLeft, float areaRight, float contentLeft, float contentRight)
{
    const float leftRoom = contentLeft - areaLeft;
    const float rightRoom = areaRight - contentRight;
    if (leftRoom < kFillingRoom && rightRoom < kFillingRoom)
        return HorzAlign::Left;
    if (IsAboutEqual(leftRoom, rightRoom))
        return HorzAlign::Center;
    return std::abs(leftRoom) > kFlushRightRatio * std::abs(rightRoom) ? HorzAlign::Right : HorzAlign::Left;
}
