#pragma once

#include "shell/services/Numbers.h"

#include <cstdint>
#include <string>

/// 24 bits, with red in the low byte.
using ColorRef = std::uint32_t;

inline constexpr ColorRef kBlack = 0x000000;
inline constexpr ColorRef kWhite = 0xFFFFFF;

/// A colour taken apart.
struct ColorChannels {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

/// Only the low byte of each value counts.
ColorRef MakeColorRef(int red, int green, int blue);
ColorChannels SplitColor(ColorRef color);

/// As "#rrggbb".
std::string FormatColor(ColorRef color);

/// A HWPUNIT is 1/7200 inch.
inline constexpr float kHwpUnitsPerPoint = 100;

/// For page sizes, page margins and character heights.
inline int ToHwpUnit(float points)
{
    return TruncateToInt(points * kHwpUnitsPerPoint);
}

/// For the positions and sizes of objects.
inline int RoundToHwpUnit(float points)
{
    return TruncateToInt(static_cast<double>(points * kHwpUnitsPerPoint) + 0.5);
}

/// Paragraph margins are doubled, and their lowest bit would mean "in characters".
inline int ToMarginUnit(float points)
{
    return TruncateToInt(points * (2 * kHwpUnitsPerPoint)) & ~1;
}
