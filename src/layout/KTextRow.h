#pragma once

#include "layout/KTextBase.h"
#include "layout/KTextCell.h"

#include <span>

class KTableCellInfo;

/// The cells that start in one row of a table's grid, from left to right. Cells from above may leave it none.
class KTextRow : public KTextBase {
public:
    KTextRow(int rowIndex, float rowHeight, const KTableCellInfo& grid);

    void Dump() const override;

    // Its cells.
    void BuildCells(int rowIndex, const KTableCellInfo& grid);
    void AddCell(const KTableCellEntry& entry);
    void ClearCells() { cells.clear(); }
    void ApplyBorderLines(const KTextLineIndex& lines);
    /// Cuts each cell of two columns in two whose content lies in two columns.
    void SplitCells(std::span<const float> columnPositions);
    /// The union of the cells' boxes; all zero without cells.
    void UpdateBound();

    // Measures.
    /// -1 without cells.
    int GetRowIndex() const { return cells.empty() ? -1 : cells.front()->row; }
    /// Of all cells together.
    float GetWidth() const override;
    /// Of the highest cell.
    float GetHeight() const override;
    float GetTop() const;
    bool Contains(const KTextBase& object) const;

    /// Hands the object to the cell that it lies in. A run across several cells is cut into its characters, provided
    /// that each of them finds a cell.
    bool AddRun(KTextObjectPtr& object) override;

    void MergeFloatingObjects() override;
    void DetectColumns() override;
    void MergeRuns() override;
    void RegroupParagraphs() override;
    void Layout(KTextLayoutContext& context) override;
    void ConvertRow(CHwpxDocument& document, KTextLayoutContext& context, pugi::xml_node node);

    KOwnedList<KTextCell> cells;
    float rowHeight; ///< Of the grid row, whatever its cells span.

private:
    KTextCell* FindCell(const KTextBase& object) const;
    bool HasCellsFor(const KTextObjectList& pieces) const;
    static KTextObjectList SplitIntoChars(const KTextBase& run);
};
