/*
 * Defines the orders by which paragraph formats and tab lists are sorted and told apart.
 */
#include "hwpx/CHwpxParaPr.h"

#include "shell/services/Numbers.h"

#include <array>
#include <span>

namespace {

// A new measure must be added here, or formats that differ only in it count as equal.
auto MeasuresOf(const CHwpxParaPr& paraPr)
{
    return std::array{paraPr.left,        paraPr.right,       paraPr.indent,
                      paraPr.lineSpacing, paraPr.spaceBefore, paraPr.spaceAfter};
}

std::span<const float> TabsOf(const CHwpxParaPr& paraPr)
{
    // The span borrows the list from `paraPr`, which must outlive it.
    return paraPr.tabs ? *paraPr.tabs : std::span<const float>();
}

} // namespace

bool CHwpxParaPr::operator<(const CHwpxParaPr& other) const
{
    if (align != other.align)
        return align < other.align;
    if (const int order = CompareFloatVector(MeasuresOf(*this), MeasuresOf(other)))
        return order < 0;
    return CompareFloatVector(TabsOf(*this), TabsOf(other)) < 0;
}

bool CHwpxTabPr::operator<(const CHwpxTabPr& other) const
{
    return CompareFloatVector(positions, other.positions) < 0;
}
