#include "hwpx/CHwpxCharPr.h"

#include <tuple>

bool CHwpxCharPr::operator<(const CHwpxCharPr& other) const
{
    if (const int order = CompareFloatsAscending(size, other.size))
        return order > 0;
    return std::tie(flags, color, spacing, face) < std::tie(other.flags, other.color, other.spacing, other.face);
}
