/*
 * Finds the upright rectangle around a list of points, treating a line as a list of its two ends;
 * the edges are the smallest and largest coordinates.
 */
#include "hwpx/Shapes.h"

#include <algorithm>
#include <array>

HwpBounds GetLineBounds(HwpPoint start, HwpPoint end)
{
    return GetPointsBounds(std::array{start, end});
}

HwpBounds GetPointsBounds(std::span<const HwpPoint> points)
{
    if (points.empty())
        return {};
    const auto [leftmost, rightmost] = std::ranges::minmax(points, {}, &HwpPoint::x);
    const auto [topmost, bottommost] = std::ranges::minmax(points, {}, &HwpPoint::y);
    return {.left = leftmost.x, .top = topmost.y, .right = rightmost.x, .bottom = bottommost.y};
}
