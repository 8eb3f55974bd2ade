#pragma once

#include "layout/KTextCell.h"
#include "layout/KTextShapeLine.h"

#include <cstddef>
#include <span>
#include <vector>

class KTextLineIndex;

/// What a table is drawn with. The positions ascend, and each line that is not slanted lies exactly on one.
struct KTableRuling {
    KTextLineList lines;
    std::vector<float> rowPositions;
    std::vector<float> columnPositions;
};

/// The cells that ruling lines enclose. They cover the grid exactly once, whatever the lines are.
class KTableCellInfo {
public:
    /// Cleans the ruling in place and finds its cells: none when that leaves no row or no column. The ruling must
    /// have a position of each kind.
    void Build(KTableRuling& ruling);
    void Clear() { *this = {}; }
    void DeleteCells() { m_cells.clear(); }

    /// Row by row, from left to right.
    std::span<const KTableCellEntry> GetCells() const { return m_cells; }
    /// Those that start in the row.
    std::span<const KTableCellEntry> GetRowCells(std::size_t row) const;

    // Cleaning.
    /// Makes one position with a double line of two that lie close together.
    static void MergeCloseLines(KTableRuling& ruling);
    /// Completes the outer frame with invisible lines.
    static void AddFrameLines(KTableRuling& ruling);
    /// Moves the far end of each line onto the nearest position.
    static void SnapLines(KTableRuling& ruling);
    static void EraseLine(KTextLineList& lines, LineDirection direction, float position);
    static void MakeDoubleLine(KTextLineList& lines, LineDirection direction, float position);
    static bool HasLine(const KTextLineList& lines, const KTextPathPoint& start, const KTextPathPoint& end);

private:
    void BuildRow(std::size_t row, const KTableRuling& ruling, const KTextLineIndex& index);
    /// `dividers` are the positions of the vertical lines that run through the whole row, in the order of the list.
    std::size_t GetColSpan(std::size_t row, std::size_t column, std::span<const float> dividers,
                           const KTableRuling& ruling) const;
    std::size_t GetRowSpan(std::size_t row, std::size_t column, std::size_t colSpan, const KTextLineIndex& index,
                           const KTableRuling& ruling) const;
    void MarkOccupied(std::size_t row, std::size_t column, std::size_t colSpan, std::size_t rowSpan);
    bool IsOccupied(std::size_t row, std::size_t column) const { return m_occupied[row * m_columnCount + column]; }

    std::size_t m_rowCount = 0;
    std::size_t m_columnCount = 0;
    std::vector<KTableCellEntry> m_cells;
    std::vector<std::size_t> m_rowStarts; ///< The index of each row's first cell.
    std::vector<bool> m_occupied;
};
