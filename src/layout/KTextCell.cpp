/*
 * Decides what belongs to a table cell and writes the cell as an hp:tc element. AddRun first
 * checks the object's place, then tries it as the background, and otherwise passes it to
 * KTextBase::AddRun for the inner section. ConvertCell turns ruling lines, diagonal and background
 * into one border fill that the element refers to by id, lets the inner section write the content,
 * and adds the cell's grid place, size and margins.
 */
#include "layout/KTextCell.h"

#include "hwpx/CHwpxDocument.h"
#include "hwpx/CommonElements.h"
#include "hwpx/XmlElement.h"
#include "layout/KTextImage.h"
#include "layout/KTextLayoutContext.h"
#include "layout/KTextPath.h"
#include "shell/services/Log.h"

namespace {

constexpr float kMargin = 1.41F;
/// How far an object may stick out on the left and above, and on the right and below.
constexpr double kLeadingSlack = 1.1;
constexpr double kTrailingSlack = 2.2;

// Checks one axis, with both ends tested separately. A cell from 100 to 200 takes an object that
// starts at 98.9 or later and ends at 202.2 or earlier.
bool IsInside(double start, double size, double cellStart, double cellSize)
{
    return start >= cellStart - kLeadingSlack && cellStart + cellSize >= start + size - kTrailingSlack;
}

} // namespace

KTextCell::KTextCell(const KTableCellEntry& entry, const KCellBorders& borders)
    : KTextBase(entry.left, entry.top, entry.width, entry.height), borders(borders), column(entry.column),
      row(entry.row), colSpan(entry.colSpan), rowSpan(entry.rowSpan)
{
    // Must come before SetInnerSectionRect, which would otherwise create the section with default
    // margins, and these would then be ignored. ConvertCell uses the section without a null check
    // and relies on it being made here.
    CreateInnerSection({kMargin, kMargin, kMargin, kMargin});
    SetInnerSectionRect(left, top, width, height);
}

void KTextCell::Dump() const
{
    WriteLog("KTextCell::Dump",
             FormatLog<128>("Cell X=%.2f, Y=%.2f, height=%.2f, width=%.2f, RowIndex=%d, RowSpan=%d, ColIndex=%d, "
                            "ColSpan=%d, border=(%.2f,%.2f,%.2f,%.2f), color(0x%x,0x%x,0x%x,0x%x)",
                            left, top, height, width, row, rowSpan, column, colSpan, borders.left.width,
                            borders.top.width, borders.right.width, borders.bottom.width, borders.left.color,
                            borders.top.color, borders.right.color, borders.bottom.color));
    WriteLogW(u"KTextCell::Dump", GetText());
}

bool KTextCell::Accepts(const KTextBase& object) const
{
    return IsInside(object.left, object.width, left, width) && IsInside(object.top, object.height, top, height);
}

// An object outside the cell is refused and stays with the caller, who can offer it elsewhere. The
// text is read at the start because both log lines need it.
bool KTextCell::AddRun(KTextObjectPtr& object)
{
    const std::u16string text = object->GetText();
    if (!Accepts(*object)) {
        // The logged pairs are top and bottom, of the cell and then of the run; the horizontal
        // edges, which may be the cause of the refusal, are not shown.
        WriteLogW(u"KTextCell::AddRun",
                  FormatLogW<256>("AddRun fail Cell(%d,%d) cell=(%.2f,%.2f), run=(%.2f, %.2f): %s", row, column, top,
                                  GetBottom(), object->top, object->GetBottom(), text));
        return false;
    }
    // Has to precede the normal path, or a fill that covers the cell would end up among its
    // content.
    if (SetBackgroundObject(object))
        return true;

    WriteLogW(u"KTextCell::AddRun",
              FormatLogW<256>("Cell(%d,%d) : %s", row, column, text.empty() ? object->GetDescription() : text));
    return KTextBase::AddRun(object);
}

// All four measures must match the cell, not merely cover it. Text with the very same box remains
// content because of its type.
bool KTextCell::FitsAsBackground(const KTextBase& object) const
{
    const KTextObjectType type = object.GetType();
    return (type == KTextObjectType::Path || type == KTextObjectType::Image) && IsNearlyEqual(object.left, left) &&
           IsNearlyEqual(object.top, top) && IsNearlyEqual(object.width, width) && IsNearlyEqual(object.height, height);
}

// On false the pointer is untouched, so AddRun can go on using the object. On true it has been
// moved from.
bool KTextCell::SetBackgroundObject(KTextObjectPtr& object)
{
    if (!FitsAsBackground(*object))
        return false;
    SetBackground(std::move(object));
    return true;
}

// SetBackground takes objects of other types too; for those the answer is false and the fill stays
// as it was.
bool KTextCell::GetBackgroundFill(CHwpxBorderFill& fill) const
{
    if (const auto* path = ObjectCast<KTextPath>(GetBackgroundObject())) {
        fill.hasFill = true;
        fill.fillColor = path->fillColor;
        return true;
    }
    if (const auto* image = ObjectCast<KTextImage>(GetBackgroundObject())) {
        fill.hasImage = true;
        fill.imageItemId = image->name;
        return true;
    }
    return false;
}

CHwpxBorderFill KTextCell::GetBorderFill() const
{
    // The initialiser goes by position, so the edges must keep the order of the members in
    // CHwpxBorderFill.
    CHwpxBorderFill fill{borders.left, borders.top, borders.right, borders.bottom, diagonal, diagonalFlags};
    // The answer can be ignored: without a usable background the fill simply keeps its lines and
    // diagonal.
    GetBackgroundFill(fill);
    return fill;
}

void KTextCell::ConvertCell(CHwpxDocument& document, const KTextLayoutContext& context, pugi::xml_node rowElement)
{
    const pugi::xml_node element = AppendElement(rowElement, "hp:tc",
                                                 {{"name", ""},
                                                  {"header", 0},
                                                  {"hasMargin", 1},
                                                  {"protect", 0},
                                                  {"editable", 0},
                                                  {"dirty", 0},
                                                  {"borderFillIDRef", document.GetBorderFillID(GetBorderFill())}});
    // Works on a copy, so that the area of this cell does not leak into the caller's context and
    // the cells written after it.
    KTextLayoutContext cellContext = context;
    cellContext.SetArea(left, top, width, height);
    m_innerSection->Convert(document, element, cellContext, 0);

    // Elements are appended at the end, so the order of these calls, after the content, is their
    // order in the document.
    AppendElement(element, "hp:cellAddr", {{"colAddr", column}, {"rowAddr", row}});
    AppendElement(element, "hp:cellSpan", {{"colSpan", colSpan}, {"rowSpan", rowSpan}});
    AppendElement(element, "hp:cellSz", {{"width", RoundToHwpUnit(width)}, {"height", RoundToHwpUnit(height)}});
    AppendMargins(element, "hp:cellMargin", ToHwpMargins(GetMargins()));
}

// Each side is rounded by itself. Naming the members guards against swapping top and right, since
// HwpMargins puts right before top.
HwpMargins ToHwpMargins(const KTextMargins& margins)
{
    return {.left = RoundToHwpUnit(margins.left),
            .right = RoundToHwpUnit(margins.right),
            .top = RoundToHwpUnit(margins.top),
            .bottom = RoundToHwpUnit(margins.bottom)};
}
