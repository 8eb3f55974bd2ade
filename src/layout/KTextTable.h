#pragma once

#include "layout/KTextBase.h"
#include "layout/KTextRow.h"

#include <span>
#include <vector>

/// A table found from ruling lines. Its cells cover its grid exactly once.
class KTextTable : public KTextBase {
public:
    static constexpr KTextObjectType kType = KTextObjectType::Table;

    /// The positions are those that the grid was built from: at least two of each.
    KTextTable(std::span<const float> rowPositions, std::span<const float> columnPositions, const KTableCellInfo& grid);

    KTextObjectType GetType() const override { return kType; }
    bool CanContain() const override { return true; }
    bool HasContent() const override { return !rows.empty(); }
    std::u16string GetText() const override;
    std::u16string GetDescription() const override;
    void Dump() const override;
    /// The outer margins of both sides are added on the right and at the bottom.
    KTextRect GetBound(unsigned flags = 0) override;

    // Its rows.
    void BuildRows(std::span<const float> rowPositions, std::span<const float> columnPositions,
                   const KTableCellInfo& grid);
    void AddRow(int rowIndex, float rowHeight, const KTableCellInfo& grid);
    void ClearRows();
    int GetRowCount() const { return static_cast<int>(rows.size()); }
    int GetColumnCount() const { return static_cast<int>(columnPositions.size()) - 1; }
    void FindBorderLines(const KTextLineIndex& lines);
    void UpdateRowBounds();

    // Its content.
    /// False for an object that lies in no single row, or that its row refuses.
    bool AddRun(KTextObjectPtr& object) override;
    void SplitCells();
    /// Makes groups of the overlapping objects in each cell.
    void GroupCellObjects();

    void MergeFloatingObjects() override;
    void DetectColumns() override;
    void MergeRuns() override;
    void RegroupParagraphs() override;
    void Layout(KTextLayoutContext& context) override;

    void Convert(CHwpxDocument& document, pugi::xml_node node, KTextLayoutContext& context, WriterFlags flags) override;
    void ConvertObject(CHwpxDocument& document, pugi::xml_node node, KTextLayoutContext& context, WriterFlags flags,
                       const KTextBase* next) override;

    KOwnedList<KTextRow> rows;
    KTextMargins outerMargins{2.83F, 2.83F, 2.83F, 2.83F};
    KTextMargins innerMargins{5.1F, 1.41F, 5.1F, 1.41F};
    std::vector<float> columnPositions;

private:
    HwpBox GetHwpBox(WriterFlags flags, const KTextLayoutContext& context) const;
};
