/*
 * Turns a group of touching ruling lines into a table, and finds the lines that border its cells.
 * MakeTable gathers the distinct positions of the horizontal and vertical lines, builds a grid
 * from copies of the lines, and deletes the group's own lines only once cells have come of it.
 * FindLine and FindDiagonal then serve the cells of the new table, which look for their borders
 * through an index over those copies.
 */
#include "analysis/lines/KTextLineGroup.h"

#include "analysis/lines/KTableCellInfo.h"
#include "analysis/lines/KTextLineIndex.h"
#include "layout/KTextTable.h"
#include "shell/services/Log.h"

#include <algorithm>
#include <cmath>

namespace {

// Two positions enclose one row; with a single one there would be none.
constexpr std::size_t kMinRowPositions = 2;
/// Four would be a plain rectangle.
constexpr std::size_t kMinPositions = 5;

bool HasEnoughPositions(const KTableRuling& ruling)
{
    // With neither list empty, the subtractions in CountSlots cannot wrap around. Four row
    // positions and one column position pass as well: they make 3 * 0 = 0 slots until cleaning
    // adds to them.
    return ruling.rowPositions.size() >= kMinRowPositions && !ruling.columnPositions.empty() &&
           ruling.rowPositions.size() + ruling.columnPositions.size() >= kMinPositions;
}

/// Cleaning may still add a row and a column on every side, which makes no difference at the size that matters.
std::size_t CountSlots(const KTableRuling& ruling)
{
    return (ruling.rowPositions.size() - 1) * (ruling.columnPositions.size() - 1);
}

bool IsFinite(const KTextLinePtr& line)
{
    return std::isfinite(line->width) && std::isfinite(line->height);
}

/// A second line on the same diagonal of a crossed cell leaves only that diagonal.
unsigned AddDiagonal(unsigned flags, DiagonalFlag diagonal)
{
    return flags & diagonal ? diagonal : flags | diagonal;
}

} // namespace

float AddPosition(std::vector<float>& positions, float value)
{
    // The list stays ascending. The search skips what is clearly smaller, so the place it finds
    // holds either a position near the value, which is returned instead of it, or the point of
    // insertion.
    const auto place = std::ranges::partition_point(
        positions, [&](float listed) { return listed < value && !IsNearlyEqual(listed, value); });
    if (place != positions.end() && IsNearlyEqual(*place, value))
        return *place;
    return *positions.insert(place, value);
}

void KTextLineGroup::CollectPositions(std::vector<float>& positions, LineDirection direction)
{
    for (const auto& line : m_lines) {
        if (line->direction != direction)
            continue;
        // The first line met at a position sets it, and later ones nearly there are moved onto it,
        // so that lines of one row or column edge share exactly the same coordinate.
        const float position = AddPosition(positions, line->GetPosition());
        if (position != line->GetPosition())
            line->MoveAcross(position);
    }
}

std::unique_ptr<KTextTable> KTextLineGroup::MakeTable(std::size_t maxSlots)
{
    if (!std::ranges::all_of(m_lines, IsFinite))
        return nullptr;

    KTableRuling ruling;
    CollectPositions(ruling.rowPositions, LineDirection::Horizontal);
    CollectPositions(ruling.columnPositions, LineDirection::Vertical);
    // A group that is refused from here on keeps its lines, but they already lie on the common
    // positions.
    if (!HasEnoughPositions(ruling) || CountSlots(ruling) > maxSlots)
        return nullptr;

    // Cleaning adds, shortens and deletes lines before it is known whether a table comes of it. The copies stand in
    // for the lines, so that the ids of later objects are what they would be without them.
    ruling.lines = CopyLines();
    KTableCellInfo grid;
    grid.Build(ruling);
    if (grid.GetCells().empty())
        return nullptr;

    auto table = std::make_unique<KTextTable>(ruling.rowPositions, ruling.columnPositions, grid);
    // The cells copy styles out of the lines and keep no pointer to them, so the index and the
    // copies may go when this function ends.
    table->FindBorderLines(KTextLineIndex(ruling.lines));
    table->UpdateRowBounds();
    DeleteLines();
    return table;
}

KTextLineList KTextLineGroup::CopyLines() const
{
    KTextLineList copies;
    for (const auto& line : m_lines)
        copies.push_back(std::make_unique<KTextShapeLine>(*line, SameId{}));
    return copies;
}

// Gives the first line, in list order, that covers the whole span by itself. Null is logged, and
// leaves the cell's border style as it was.
const KTextShapeLine* KTextLineGroup::FindLine(LineDirection direction, const KTextLineIndex& lines, float position,
                                               float from, float to)
{
    const bool isHorizontal = direction == LineDirection::Horizontal;
    for (const KTextShapeLine* line : lines.FindNear(direction, position))
        if (isHorizontal ? line->CoversHorizontalSpan(position, from, to)
                         : line->CoversVerticalSpan(position, from, to))
            return line;

    WriteLog("KTextLineGroup::FindLine",
             FormatLog<256>(isHorizontal ? "Horizon, y=%.2f, x1=%.2f, x2=%.2f : not found border line"
                                         : "Vertical, x=%.2f, y1=%.2f, y2=%.2f : not found border line",
                            position, from, to));
    return nullptr;
}

// The index files slanted lines by the y of their start, so a diagonal is found only if it starts
// at the cell's top. The last match is returned, and its style counts for the cell. A slash and a
// back slash set both flags; a further slash then leaves the slash alone.
const KTextShapeLine* KTextLineGroup::FindDiagonal(unsigned& flags, const KTextLineIndex& lines, const KTextRect& cell)
{
    const KTextShapeLine* found = nullptr;
    for (const KTextShapeLine* line : lines.FindNear(LineDirection::Slanted, cell.top)) {
        if (line->RunsBetween({cell.right, cell.top}, {cell.left, cell.bottom}))
            flags = AddDiagonal(flags, DIAGONAL_SLASH);
        else if (line->RunsBetween({cell.left, cell.top}, {cell.right, cell.bottom}))
            flags = AddDiagonal(flags, DIAGONAL_BACK_SLASH);
        else
            continue;
        found = line;
    }
    return found;
}
