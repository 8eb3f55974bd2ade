#include "hwpx/Units.h"

#include <fmt/format.h>

std::string FormatColor(ColorRef color)
{
    return fmt::format("#{:02x}{:02x}{:02x}", color & 0xFF, color >> 8 & 0xFF, color >> 16 & 0xFF);
}
