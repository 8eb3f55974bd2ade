/*
 * Packs colour channels into one number with red lowest, and splits it again to print it, so that
 * 0x0000FF becomes "#ff0000".
 */
#include "hwpx/Units.h"

#include <fmt/format.h>

ColorRef MakeColorRef(int red, int green, int blue)
{
    // The masks keep a value such as 256 from spilling into the next channel.
    return (red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16;
}

ColorChannels SplitColor(ColorRef color)
{
    return {.red = static_cast<std::uint8_t>(color),
            .green = static_cast<std::uint8_t>(color >> 8),
            .blue = static_cast<std::uint8_t>(color >> 16)};
}

std::string FormatColor(ColorRef color)
{
    const auto [red, green, blue] = SplitColor(color);
    return fmt::format("#{:02x}{:02x}{:02x}", red, green, blue);
}
