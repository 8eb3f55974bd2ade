/*
 * Holds a table as a stack of rows over one set of column positions, and writes it as an hp:tbl
 * element. Building turns the differences between row positions into row heights and sums them
 * into the table's height; work on borders, runs and paragraphs is passed on to the rows. Layout
 * and writing each number the rows in their own copy of the context, so the count of an enclosing
 * table is not disturbed.
 */
#include "layout/KTextTable.h"

#include "hwpx/CommonElements.h"
#include "hwpx/Units.h"
#include "hwpx/XmlElement.h"
#include "layout/KTextLayoutContext.h"
#include "shell/services/Log.h"

#include <algorithm>

namespace {

/// The template's border fill without lines: each cell brings its own.
constexpr int kPlainBorderFillId = 1;

// The context comes by value: the caller's level, row and column stay as they were, and nothing
// has to be restored afterwards.
KTextLayoutContext EnterTable(KTextLayoutContext context)
{
    ++context.tableLevel;
    context.tableRow = 0;
    context.tableColumn = 0;
    return context;
}

} // namespace

KTextTable::KTextTable(std::span<const float> rowPositions, std::span<const float> columnPositions,
                       const KTableCellInfo& grid)
    : columnPositions(columnPositions.begin(), columnPositions.end())
{
    // In this body the name columnPositions means the parameter, which hides the field that was
    // filled from it.
    BuildRows(rowPositions, columnPositions, grid);
}

std::u16string KTextTable::GetText() const
{
    std::u16string text;
    for (const auto& row : rows)
        text += row->GetText() + u'\n';
    return text;
}

std::u16string KTextTable::GetDescription() const
{
    return FormatTextW("Table id(%d), rows(%d)", id, rows.size());
}

void KTextTable::Dump() const
{
    WriteLog("KTextTable::Dump",
             FormatLog<64>("Table(%d) has %d Rows, Width=%.2f, Height=%.2f", id, rows.size(), width, height));
    std::ranges::for_each(rows, &KTextBase::Dump);
    WriteLog("KTextTable::Dump", FormatLog<64>("Table(%d) end of Dump", id));
}

KTextRect KTextTable::GetBound(unsigned flags)
{
    KTextRect bound = KTextBase::GetBound(flags);
    bound.right += outerMargins.left + outerMargins.right;
    bound.bottom += outerMargins.top + outerMargins.bottom;
    return bound;
}

// Both spans must hold at least one position, since front() is read without a check. The positions
// 10, 30 and 55 give two rows, 20 and 25 high, and a table height of 45; a single position gives
// no row.
void KTextTable::BuildRows(std::span<const float> rowPositions, std::span<const float> columnPositions,
                           const KTableCellInfo& grid)
{
    // This has to come first, because it also sets the position back to zero.
    ClearRows();
    SetPosition(columnPositions.front(), rowPositions.front());
    // AddRow only ever raises the width and the loop adds to the height, so a size kept from an
    // earlier build would distort the new one.
    SetSize(0, 0);
    for (std::size_t i = 1; i < rowPositions.size(); ++i) {
        const float rowHeight = rowPositions[i] - rowPositions[i - 1];
        // The row is not in the list yet, so the count before the call is its index from zero.
        AddRow(GetRowCount(), rowHeight, grid);
        height += rowHeight;
    }
}

// The widest row sets the table's width. The height is left alone: BuildRows adds it, and so must
// anyone else who calls this.
void KTextTable::AddRow(int rowIndex, float rowHeight, const KTableCellInfo& grid)
{
    rows.push_back(std::make_unique<KTextRow>(rowIndex, rowHeight, grid));
    rows.back()->owner = this;
    width = std::max(width, rows.back()->GetWidth());
}

void KTextTable::ClearRows()
{
    rows.clear();
    SetPosition(0, 0);
}

void KTextTable::FindBorderLines(const KTextLineIndex& lines)
{
    for (const auto& row : rows)
        row->ApplyBorderLines(lines);
}

void KTextTable::UpdateRowBounds()
{
    std::ranges::for_each(rows, &KTextRow::UpdateBound);
}

// A row that contains the object but refuses it does not end the search. The first that accepts
// does, so the pointer is not read again once a row may have taken it over.
bool KTextTable::AddRun(KTextObjectPtr& object)
{
    return std::ranges::any_of(rows, [&](const auto& row) { return row->Contains(*object) && row->AddRun(object); });
}

void KTextTable::SplitCells()
{
    for (const auto& row : rows)
        row->SplitCells(columnPositions);
}

void KTextTable::GroupCellObjects()
{
    for (const auto& row : rows)
        std::ranges::for_each(row->cells, &KTextCell::GroupOverlappingObjects);
}

void KTextTable::MergeFloatingObjects()
{
    std::ranges::for_each(rows, &KTextBase::MergeFloatingObjects);
}

void KTextTable::DetectColumns()
{
    std::ranges::for_each(rows, &KTextBase::DetectColumns);
}

void KTextTable::MergeRuns()
{
    std::ranges::for_each(rows, &KTextBase::MergeRuns);
}

void KTextTable::RegroupParagraphs()
{
    std::ranges::for_each(rows, &KTextBase::RegroupParagraphs);
}

void KTextTable::Layout(KTextLayoutContext& context)
{
    WriteLog("KTextTable::Layout", FormatLog<64>("Table(%d) OffsetX=%.2f, OffsetY=%.2f, Width=%.2f, Height=%.2f", id,
                                                 left, top, width, height));
    KTextLayoutContext tableContext = EnterTable(context);
    for (const auto& row : rows) {
        row->Layout(tableContext);
        // The rows learn their number from the context, so it moves on once for each row, after
        // that row is done.
        ++tableContext.tableRow;
    }
}

void KTextTable::Convert(CHwpxDocument& document, pugi::xml_node node, KTextLayoutContext& context, WriterFlags flags)
{
    ConvertInNewRun(document, node, context, flags);
}

void KTextTable::ConvertObject(CHwpxDocument& document, pugi::xml_node node, KTextLayoutContext& context,
                               WriterFlags flags, const KTextBase* next)
{
    const pugi::xml_node element = AppendElement(node, "hp:tbl");
    SetObjectAttributes(element, 0, "TABLE", flags);
    SetAttributes(element, {{"pageBreak", "CELL"},
                            {"repeatHeader", 1},
                            {"rowCnt", GetRowCount()},
                            {"colCnt", GetColumnCount()},
                            {"cellSpacing", 0},
                            {"borderFillIDRef", kPlainBorderFillId},
                            {"noAdjust", 0}});

    // The box is measured with the caller's context, as the table itself stands in the
    // surroundings; only the rows get the nested one.
    const HwpBox box = GetHwpBox(flags, context);
    AppendSize(element, box, true);
    AppendPosition(element, box, flags);
    AppendMargins(element, "hp:outMargin", ToHwpMargins(outerMargins));
    AppendMargins(element, "hp:inMargin", ToHwpMargins(innerMargins));

    KTextLayoutContext tableContext = EnterTable(context);
    for (const auto& row : rows) {
        row->ConvertRow(document, tableContext, element);
        ++tableContext.tableRow;
    }
    // The tab goes into the node that holds the table, behind the element, and not into the table.
    InsertTab(next, node);
}

// The position is that of the outer margin's corner, while the size leaves the margins out. If
// both flags are set, the paragraph wins. With left 100, paragraphX 40 and a margin of 2.83, x is
// 57.17 before it is rounded.
HwpBox KTextTable::GetHwpBox(WriterFlags flags, const KTextLayoutContext& context) const
{
    float x = left - outerMargins.left;
    float y = top - outerMargins.top;
    if (flags & WRITE_IN_PARAGRAPH) {
        x = left - context.paragraphX - outerMargins.left;
        y = top - context.paragraphY - outerMargins.top;
    } else if (!(flags & WRITE_ON_PAGE)) {
        x = left - context.left - outerMargins.left;
        y = top - (context.top + context.offsetY + outerMargins.top);
    }
    // Only y is held at zero or more; x may be negative. On the page, a top of 1 less a margin of
    // 2.83 becomes 0.
    return {RoundToHwpUnit(x), RoundToHwpUnit(std::max(y, 0.0F)), RoundToHwpUnit(width), RoundToHwpUnit(height)};
}
