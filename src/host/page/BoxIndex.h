#pragma once

#include "host/page/Geometry.h"

#include <cstddef>
#include <vector>

namespace halvo {

/// Finds the boxes near a place without looking at all of them. Boxes are numbered from 0 as they are added.
class BoxIndex {
public:
    /// Boxes may lie outside the area, but are then found more slowly.
    explicit BoxIndex(const fz_rect& area) : m_area(area) {}

    void Add(const fz_rect& box);
    /// The numbers of the boxes that touch `box`, ascending. Throws BudgetSpent.
    std::vector<std::size_t> Find(const fz_rect& box) const;

private:
    fz_irect GetCells(const fz_rect& box) const;

    fz_rect m_area;
    std::vector<fz_rect> m_boxes;
    std::vector<std::vector<unsigned>> m_cells;
};

} // namespace halvo
