/*
 * Turns the ruling lines of a table into a grid of cells with spans. Build first cleans the
 * ruling, then walks the slots row by row and starts a cell at each slot that is still free. The
 * column span comes from vertical lines that run through the row, the row span from horizontal
 * lines below the cell. The occupancy map carries finished cells over to later rows, so rows have
 * to be built from the top down.
 */
#include "analysis/lines/KTableCellInfo.h"

#include "analysis/lines/KTextLineIndex.h"
#include "shell/services/Log.h"

#include <algorithm>

namespace {

/// A vertical line belongs to a column position that is closer than this.
constexpr float kColumnTolerance = 2;

std::vector<float> GetDividers(const KTextLineList& lines, float top, float bottom)
{
    std::vector<float> dividers;
    for (const auto& line : lines)
        if (line->direction == LineDirection::Vertical && top >= line->start.y - kPositionTolerance &&
            line->end.y + kPositionTolerance >= bottom)
            dividers.push_back(line->start.x);
    return dividers;
}

/// The horizontal line runs through the range, or at least into it.
bool Separates(const KTextShapeLine& line, float left, float right)
{
    // The tolerance moves both ends inward, so a line that begins at the right edge or ends at the
    // left edge belongs to a neighbour and does not count.
    const auto isInside = [&](float x) { return left < x && x < right; };
    return IsWithinRange(line.start.x, line.end.x, left, right, kPositionTolerance) ||
           isInside(line.start.x + kPositionTolerance) || isInside(line.end.x - kPositionTolerance);
}

} // namespace

void KTableCellInfo::Build(KTableRuling& ruling)
{
    Clear();
    MergeCloseLines(ruling);
    AddFrameLines(ruling);
    SnapLines(ruling);

    // Counted only after the cleaning, which adds and removes positions. Three row and four column
    // positions give 2 x 3 = 6 slots; an empty list would wrap the unsigned count around.
    m_rowCount = ruling.rowPositions.size() - 1;
    m_columnCount = ruling.columnPositions.size() - 1;
    m_occupied.assign(m_rowCount * m_columnCount, false);
    const KTextLineIndex index(ruling.lines);
    for (std::size_t row = 0; row < m_rowCount; ++row)
        BuildRow(row, ruling, index);
}

std::span<const KTableCellEntry> KTableCellInfo::GetRowCells(std::size_t row) const
{
    const std::size_t end = row + 1 < m_rowStarts.size() ? m_rowStarts[row + 1] : m_cells.size();
    return GetCells().subspan(m_rowStarts[row], end - m_rowStarts[row]);
}

void KTableCellInfo::BuildRow(std::size_t row, const KTableRuling& ruling, const KTextLineIndex& index)
{
    const std::vector<float>& xs = ruling.columnPositions;
    const std::vector<float>& ys = ruling.rowPositions;
    const std::vector<float> dividers = GetDividers(ruling.lines, ys[row], ys[row + 1]);

    m_rowStarts.push_back(m_cells.size());
    for (std::size_t column = 0; column < m_columnCount; ++column) {
        // Taken by a cell further left in this row or by one that reaches down from above.
        if (IsOccupied(row, column))
            continue;
        // The row span depends on the column span, because only lines within the cell's full width
        // can end it.
        const std::size_t colSpan = GetColSpan(row, column, dividers, ruling);
        const std::size_t rowSpan = GetRowSpan(row, column, colSpan, index, ruling);
        m_cells.push_back({xs[column], ys[row], xs[column + colSpan] - xs[column], ys[row + rowSpan] - ys[row],
                           static_cast<int>(column), static_cast<int>(row), static_cast<int>(colSpan),
                           static_cast<int>(rowSpan)});
        MarkOccupied(row, column, colSpan, rowSpan);
    }
}

std::size_t KTableCellInfo::GetColSpan(std::size_t row, std::size_t column, std::span<const float> dividers,
                                       const KTableRuling& ruling) const
{
    const std::vector<float>& xs = ruling.columnPositions;
    // This is the first match in list order, and so the nearest divider only where the list runs
    // from left to right. With positions 0, 50, 100 and dividers 0 and 100, column 0 finds 100 and
    // spans two columns.
    const auto divider = std::ranges::find_if(dividers, [&](float x) { return x - kPositionTolerance > xs[column]; });
    if (divider == dividers.end())
        return 1;

    // The last position is the right border and has no slot, hence the check before IsOccupied.
    // Stopping at an occupied slot keeps cells from overlapping.
    for (std::size_t end = column + 1; end < xs.size(); ++end)
        if (IsNearlyEqual(xs[end], *divider, kColumnTolerance) || (end < m_columnCount && IsOccupied(row, end)))
            return end - column;

    DebugPrint("ColSpan over %d -> %d\n", xs.size() - column, m_columnCount - column);
    // The divider matches no column position. The rest of the row is free, or the loop would have
    // stopped, so the cell takes it all.
    return m_columnCount - column;
}

std::size_t KTableCellInfo::GetRowSpan(std::size_t row, std::size_t column, std::size_t colSpan,
                                       const KTextLineIndex& index, const KTableRuling& ruling) const
{
    const auto separates = [&](const KTextShapeLine* line) {
        return Separates(*line, ruling.columnPositions[column], ruling.columnPositions[column + colSpan]);
    };
    // The bottom border needs no test, as a cell that meets no line ends there anyway. With three
    // rows and a separating line only at position 2, a cell in row 0 spans two rows.
    for (std::size_t end = row + 1; end < m_rowCount; ++end)
        if (std::ranges::any_of(index.FindNear(LineDirection::Horizontal, ruling.rowPositions[end]), separates))
            return end - row;
    return m_rowCount - row;
}

// The slots below a free one are free too, since every earlier cell starts in this row or above it.
void KTableCellInfo::MarkOccupied(std::size_t row, std::size_t column, std::size_t colSpan, std::size_t rowSpan)
{
    for (std::size_t y = row; y < row + rowSpan; ++y)
        for (std::size_t x = column; x < column + colSpan; ++x)
            m_occupied[y * m_columnCount + x] = true;
}
