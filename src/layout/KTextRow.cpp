/*
 * Manages the cells of one table row and passes most work on to them in list order, from border
 * lines and merging to layout and writing. Width, height and top are worked out from the cells at
 * each call, while the row's stored box changes only through UpdateBound. AddRun gives an object
 * to a single cell or spreads the characters of a text over several, and does the latter only when
 * every character has a place.
 */
#include "layout/KTextRow.h"

#include "hwpx/XmlElement.h"
#include "layout/KTextLayoutContext.h"
#include "shell/services/Log.h"

#include <algorithm>

namespace {

constexpr float kTopWithoutCells = 10000;

} // namespace

void KTextRow::Dump() const
{
    WriteLog("KTextRow::Dump", FormatLog<64>("Row(%d) has OffsetY=%.2f, height=%.2f, %d Cells", GetRowIndex(), GetTop(),
                                             GetHeight(), cells.size()));
    for (const auto& cell : cells)
        cell->Dump();
}

void KTextRow::AddCell(const KTableCellEntry& entry)
{
    cells.push_back(std::make_unique<KTextCell>(entry));
    // The cell points back to this row, so the row has to stay at its address while it holds
    // cells.
    cells.back()->owner = this;
}

void KTextRow::ApplyBorderLines(const KTextLineIndex& lines)
{
    for (const auto& cell : cells)
        cell->FindBorderLines(lines);
}

void KTextRow::SplitCells(std::span<const float> columnPositions)
{
    for (auto cell = cells.begin(); cell != cells.end(); ++cell) {
        const auto column = static_cast<std::size_t>((*cell)->column);
        // Splitting needs the boundaries on both sides of the right half: a cell at column 1 uses
        // positions 2 and 3, so a list of three is too short.
        if ((*cell)->colSpan != 2 || column + 2 >= columnPositions.size())
            continue;
        if (auto rightHalf = (*cell)->Split(columnPositions[column + 1], columnPositions[column + 2]))
            cell = cells.insert(cell + 1, std::move(rightHalf));
    }
}

void KTextRow::UpdateBound()
{
    KTextRectUnion bound;
    for (const auto& cell : cells)
        bound.Add(cell->GetBound());
    // A row without cells gets an all-zero box.
    SetBound(bound.GetOr({}));
}

float KTextRow::GetWidth() const
{
    float sum = 0;
    for (const auto& cell : cells)
        sum += cell->width;
    return sum;
}

float KTextRow::GetHeight() const
{
    float largest = 0;
    for (const auto& cell : cells)
        largest = std::max(largest, cell->height);
    return largest;
}

float KTextRow::GetTop() const
{
    // The high value keeps an empty row from seeming to start at the top of the page.
    float smallest = cells.empty() ? kTopWithoutCells : cells.front()->top;
    for (const auto& cell : cells)
        smallest = std::min(smallest, cell->top);
    return smallest;
}

bool KTextRow::Contains(const KTextBase& object) const
{
    return ContainsNear(object);
}

KTextCell* KTextRow::FindCell(const KTextBase& object) const
{
    const auto found = std::ranges::find_if(cells, [&](const auto& cell) { return cell->ContainsNear(object); });
    return found == cells.end() ? nullptr : found->get();
}

bool KTextRow::AddRun(KTextObjectPtr& object)
{
    // A cell that holds the whole object has the last word; if it refuses, no split is tried.
    if (KTextCell* cell = FindCell(*object))
        return cell->AddRun(object);

    const auto isCrossed = [&](const auto& cell) { return cell->ContainsVertically(*object); };
    if (object->GetType() != KTextObjectType::Text || std::ranges::none_of(cells, isCrossed))
        return false;

    KTextObjectList pieces = SplitIntoChars(*object);
    if (pieces.size() < 2 || !HasCellsFor(pieces))
        return false;
    // HasCellsFor has found a cell for each piece, so the result of FindCell can be used without a
    // null check.
    for (KTextObjectPtr& piece : pieces)
        FindCell(*piece)->AddRun(piece);
    // The pieces replace the original, and the caller is left with a null pointer.
    object.reset();
    return true;
}

bool KTextRow::HasCellsFor(const KTextObjectList& pieces) const
{
    // Counting all pieces instead of stopping at the first misfit gives the log its figures, such
    // as 4 of 5; in that case none is added.
    const auto placed = std::ranges::count_if(pieces, [&](const auto& piece) {
        const KTextCell* cell = FindCell(*piece);
        return cell && cell->Accepts(*piece);
    });
    if (placed == std::ssize(pieces))
        return true;

    if (placed > 0) {
        std::u16string text;
        for (const auto& piece : pieces)
            text += piece->GetText();
        WriteLogW(u"KTextRow::AddRun", FormatLogW<256>("Partial chars are added(%d of %d), in row(%d), remained:%s",
                                                       placed, pieces.size(), GetRowIndex(), text));
    }
    return false;
}

void KTextRow::MergeFloatingObjects()
{
    // The algorithm calls the member function through std::invoke, which also accepts the smart
    // pointers in the list.
    std::ranges::for_each(cells, &KTextBase::MergeFloatingObjects);
}

void KTextRow::DetectColumns()
{
    std::ranges::for_each(cells, &KTextBase::DetectColumns);
}

void KTextRow::MergeRuns()
{
    std::ranges::for_each(cells, &KTextBase::MergeRuns);
}

void KTextRow::RegroupParagraphs()
{
    std::ranges::for_each(cells, &KTextBase::RegroupParagraphs);
}

void KTextRow::Layout(KTextLayoutContext& context)
{
    // This counts cells, not grid columns: after a cell that spans columns 0 and 1, the next cell
    // gets 1. Afterwards the context keeps the number of cells.
    context.tableColumn = 0;
    for (const auto& cell : cells) {
        cell->Layout(context);
        ++context.tableColumn;
    }
}

void KTextRow::ConvertRow(CHwpxDocument& document, KTextLayoutContext& context, pugi::xml_node node)
{
    // Appended before the loop, so a row without cells still yields an element.
    const pugi::xml_node element = AppendElement(node, "hp:tr");
    context.tableColumn = 0;
    for (const auto& cell : cells) {
        cell->ConvertCell(document, context, element);
        ++context.tableColumn;
    }
}
