#include "host/page/BoxIndex.h"

#include "host/engine/Budget.h"

namespace halvo {
namespace {

constexpr int kCellsPerSide = 16;

int GetCell(float offset, float side)
{
    return static_cast<int>(std::clamp(Tame(offset / side * kCellsPerSide), 0.0F, kCellsPerSide - 1.0F));
}

} // namespace

fz_irect BoxIndex::GetCells(const fz_rect& box) const
{
    return {GetCell(box.x0 - m_area.x0, Width(m_area)), GetCell(box.y0 - m_area.y0, Height(m_area)),
            GetCell(box.x1 - m_area.x0, Width(m_area)), GetCell(box.y1 - m_area.y0, Height(m_area))};
}

void BoxIndex::Add(const fz_rect& box)
{
    m_cells.resize(kCellsPerSide * kCellsPerSide);
    const fz_irect cells = GetCells(box);
    for (int y = cells.y0; y <= cells.y1; ++y)
        for (int x = cells.x0; x <= cells.x1; ++x)
            m_cells[y * kCellsPerSide + x].push_back(static_cast<unsigned>(m_boxes.size()));
    m_boxes.push_back(box);
}

std::vector<std::size_t> BoxIndex::Find(const fz_rect& box) const
{
    Budget::Check();
    std::vector<std::size_t> found;
    if (m_boxes.empty())
        return found;
    const fz_irect cells = GetCells(box);
    for (int y = cells.y0; y <= cells.y1; ++y)
        for (int x = cells.x0; x <= cells.x1; ++x)
            std::ranges::copy_if(m_cells[y * kCellsPerSide + x], std::back_inserter(found),
                                 [&](unsigned number) { return Touches(m_boxes[number], box); });
    std::ranges::sort(found);
    found.erase(std::ranges::unique(found).begin(), found.end());
    return found;
}

} // namespace halvo
