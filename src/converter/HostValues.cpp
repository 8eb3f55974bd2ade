/*
 * Turns raw host numbers and colours into values the layout can compute with: lengths are clamped
 * and NaN is refused, boxes are flipped so that y runs downward, and colours become a ColorRef.
 */
#include "converter/HostValues.h"

#include "sdk/HostFunctions.h"

#include <algorithm>
#include <cmath>

namespace {

/// In points, about 350 metres. Sums of a few such lengths still fit an int when they are written.
constexpr float kMaxLength = 1'000'000;

bool Limit(float& length)
{
    // Infinity ends up at the limit, but NaN has no place in the range and is refused separately.
    length = std::clamp(length, -kMaxLength, kMaxLength);
    return !std::isnan(length);
}

} // namespace

std::optional<float> LimitLength(float length)
{
    return Limit(length) ? std::optional(length) : std::nullopt;
}

std::optional<HVDRect> LimitBox(const HVDRect& box)
{
    HVDRect limited = box;
    if (Limit(limited.left) && Limit(limited.bottom) && Limit(limited.right) && Limit(limited.top))
        return limited;
    return std::nullopt;
}

KPointList LimitPoints(KPointList points)
{
    // One bad point discards the whole list, not just itself.
    for (KTextPathPoint& point : points)
        if (!Limit(point.x) || !Limit(point.y))
            return {};
    return points;
}

KTextRect FlipBox(const HVDRect& box, float pageHeight)
{
    // With a page height of 800, a top of 700 becomes 100 and a bottom of 650 becomes 150.
    return {.left = box.left, .top = pageHeight - box.top, .right = box.right, .bottom = pageHeight - box.bottom};
}

ColorRef GetColorRef(HVDColor color)
{
    int red = 0;
    int green = 0;
    int blue = 0;
    HVDColorGetRGB(color, &red, &green, &blue);
    return MakeColorRef(red, green, blue);
}

ColorRef GetFillColorRef(HVDPageObject object)
{
    return GetColorRef(HVDColorStateGetFillColor(HVDPageObjectGetColorState(object)));
}
