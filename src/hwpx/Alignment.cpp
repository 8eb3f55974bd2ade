#include "hwpx/Alignment.h"

#include <array>
#include <cstddef>

namespace {

constexpr std::array kHorzAlignNames{"JUSTIFY", "LEFT", "CENTER", "RIGHT", "INSIDE", "OUTSIDE"};
constexpr std::array kVertAlignNames{"TOP", "CENTER", "BOTTOM", "INSIDE", "OUTSIDE"};

} // namespace

const char* GetHorzAlignName(HorzAlign align)
{
    return kHorzAlignNames.at(static_cast<std::size_t>(align));
}

const char* GetVertAlignName(VertAlign align)
{
    return kVertAlignNames.at(static_cast<std::size_t>(align));
}
