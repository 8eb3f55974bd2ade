#include "hwpx/CHwpxBorderFill.h"

#include <array>
#include <tuple>

namespace {

constexpr std::array kLines{&CHwpxBorderFill::left, &CHwpxBorderFill::top, &CHwpxBorderFill::right,
                            &CHwpxBorderFill::bottom, &CHwpxBorderFill::diagonal};

int CompareLines(const CHwpxBorderFill& a, const CHwpxBorderFill& b)
{
    for (const auto line : kLines)
        if (const int order = (a.*line).Compare(b.*line))
            return order;
    return 0;
}

auto InteriorOf(const CHwpxBorderFill& fill)
{
    return std::tie(fill.diagonalFlags, fill.hasFill, fill.fillColor, fill.hasImage, fill.imageItemId);
}

} // namespace

int CHwpxBorderFill::Compare(const CHwpxBorderFill& other) const
{
    if (const int order = CompareLines(*this, other))
        return order;
    return InteriorOf(*this) == InteriorOf(other) ? 0 : 1;
}

bool CHwpxBorderFill::operator<(const CHwpxBorderFill& other) const
{
    if (const int order = CompareLines(*this, other))
        return order > 0;
    return InteriorOf(*this) < InteriorOf(other);
}
