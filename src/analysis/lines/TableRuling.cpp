// The members of rows and cells that need the grid or the ruling lines.

#include "analysis/lines/KTableCellInfo.h"
#include "analysis/lines/KTextLineGroup.h"
#include "layout/KTextCell.h"
#include "layout/KTextRow.h"

// Gives rows their cells from the grid, and cells their border styles from the ruling lines. A row
// is filled when it is constructed; the borders come later, once a line index exists, and are
// looked up along the edges of each cell's box.
KTextRow::KTextRow(int rowIndex, float rowHeight, const KTableCellInfo& grid) : rowHeight(rowHeight)
{
    BuildCells(rowIndex, grid);
}

void KTextRow::BuildCells(int rowIndex, const KTableCellInfo& grid)
{
    // A repeated call replaces the cells instead of appending to them.
    ClearCells();
    for (const KTableCellEntry& entry : grid.GetRowCells(static_cast<std::size_t>(rowIndex)))
        AddCell(entry);
}

void KTextCell::FindBorderLines(const KTextLineIndex& lines)
{
    // Where no line is found, the cell keeps the style it had.
    const auto takeStyle = [](CHwpxLineStyle& style, const KTextShapeLine* line) {
        if (line)
            style = line->style;
    };
    const KTextRect box = GetBox();
    takeStyle(borders.top, KTextLineGroup::FindLine(LineDirection::Horizontal, lines, box.top, box.left, box.right));
    takeStyle(borders.bottom,
              KTextLineGroup::FindLine(LineDirection::Horizontal, lines, box.bottom, box.left, box.right));
    takeStyle(borders.left, KTextLineGroup::FindLine(LineDirection::Vertical, lines, box.left, box.top, box.bottom));
    takeStyle(borders.right, KTextLineGroup::FindLine(LineDirection::Vertical, lines, box.right, box.top, box.bottom));
    takeStyle(diagonal, KTextLineGroup::FindDiagonal(diagonalFlags, lines, box));
}
