// The members of rows and cells that need to know what a section and a line are.

#include "analysis/flow/KTextFormattedLine.h"
#include "analysis/flow/KTextSection.h"
#include "layout/KTextCell.h"
#include "layout/KTextLayoutContext.h"
#include "layout/KTextRow.h"
#include "shell/services/Log.h"

#include <optional>
#include <utility>
#include <vector>

namespace {

/// Content that comes closer than this to a side of its cell gets no horizontal margins.
constexpr float kEdgeTolerance = 3;

/// How a cell's content lies around a column boundary.
struct Sides {
    const KTextBase* onlyLeft = nullptr; ///< Set when the content begins with one object on each side.
    // Set in both cases: the last object on the right, or the one seen first if there is one on
    // each side.
    const KTextBase* lastRight = nullptr;
};

bool StartsRightOf(const KTextBase& object, float boundary)
{
    return object.left > boundary - kPositionTolerance;
}

/// Nothing when an object crosses the boundary, or when one side is empty.
std::optional<Sides> FindSides(const KTextSection& section, float boundary)
{
    std::vector<const KTextBase*> onLeft;
    std::vector<const KTextBase*> onRight;
    for (const KTextBase* object : section.GetObjects()) {
        if (object->GetRight() < boundary + kPositionTolerance) {
            onLeft.push_back(object);
            continue;
        }
        if (!StartsRightOf(*object, boundary))
            return std::nullopt;
        onRight.push_back(object);
        // Ends the search at once, so the objects after these two are not looked at. With a
        // boundary at 200, objects at 100-150 and 210-260 end here. If two objects on the left
        // come first, the search runs to the end and onlyLeft stays null.
        if (onLeft.size() == 1 && onRight.size() == 1)
            return Sides{onLeft.front(), object};
    }
    if (onLeft.empty() || onRight.empty())
        return std::nullopt;
    return Sides{nullptr, onRight.back()};
}

} // namespace

KTextObjectList KTextRow::SplitIntoChars(const KTextBase& run)
{
    KTextFormattedLine line;
    line.SplitRunIntoChars(run);
    // The line is destroyed on return, so the pieces must not keep pointing to it as their owner.
    for (const auto& piece : line.children)
        piece->owner = nullptr;
    return std::exchange(line.children, {});
}

void KTextCell::SetBackground(KTextObjectPtr object)
{
    GetInnerSection()->AppendObjects(std::move(object));
}

KTextBase* KTextCell::GetBackgroundObject() const
{
    return GetInnerSection()->backgroundObject.get();
}

void KTextCell::GroupOverlappingObjects()
{
    KTextObjectList& floating = GetInnerSection()->floatingObjects;
    if (!floating.empty())
        KTextSection::MakeContainerWithOverlappings(floating);
}

// Cuts the cell in two at the boundary and answers the right half. With nothing to separate it
// answers null and has changed nothing. The backgrounds are settled before TakeObjectsFrom, which
// would otherwise move the same objects over as text and leave the pointers in `sides` of no use.
std::unique_ptr<KTextCell> KTextCell::Split(float boundary, float rightEdge)
{
    const std::optional<Sides> sides = FindSides(*GetInnerSection(), boundary);
    if (!sides)
        return nullptr;

    std::unique_ptr<KTextCell> rightHalf = CutAt(boundary, rightEdge);
    if (sides->onlyLeft)
        TakeBackgroundFrom(*this, *sides->onlyLeft);
    // If the last object on the right is no background, the right half gets a copy of the one this
    // cell has by now, which may be the object just taken from its left side.
    if (!rightHalf->TakeBackgroundFrom(*this, *sides->lastRight) && GetBackgroundObject())
        rightHalf->SetBackground(GetBackgroundObject()->Clone());
    rightHalf->TakeObjectsFrom(*this);
    ShareFloatingObjectsWith(*rightHalf);
    // A paragraph that lost all its objects would be written without a run, and indented from the page's corner.
    GetInnerSection()->RemoveEmptyParagraphs();
    return rightHalf;
}

// A cell from 100 to 300 cut at 180 keeps a width of 80, and the new one gets 120. The new cell is
// built before this one's right border is cleared, so the outer border passes to it, while the cut
// shows no line on either side.
std::unique_ptr<KTextCell> KTextCell::CutAt(float boundary, float rightEdge)
{
    auto rightHalf = std::make_unique<KTextCell>(
        KTableCellEntry{boundary, top, rightEdge - boundary, height, column + 1, row, 1, rowSpan}, borders);
    rightHalf->owner = owner;
    rightHalf->borders.left.type = LineType::None;

    colSpan = 1;
    width = boundary - left;
    borders.right.type = LineType::None;
    return rightHalf;
}

bool KTextCell::TakeBackgroundFrom(KTextCell& source, const KTextBase& object)
{
    // Asked before anything is removed, so a refused object stays in the source.
    if (!FitsAsBackground(object))
        return false;
    SetBackground(source.GetInnerSection()->RemoveObject(object));
    return true;
}

bool KTextCell::ClaimsAsRightHalf(const KTextBase& object) const
{
    // For the right half, `left` is the boundary of the cut.
    return StartsRightOf(object, left) && Accepts(object);
}

void KTextCell::TakeObjectsFrom(KTextCell& source)
{
    KTextSection& section = *source.GetInnerSection();
    for (const KTextBase* object : section.GetObjects()) {
        if (!ClaimsAsRightHalf(*object))
            continue;
        KTextObjectPtr taken = section.RemoveObject(*object);
        AddRun(taken);
    }
}

void KTextCell::ShareFloatingObjectsWith(KTextCell& rightHalf)
{
    KTextObjectList& floating = GetInnerSection()->floatingObjects;
    // The list is emptied and then gets back only what neither the right half nor this cell's
    // background has taken.
    for (KTextObjectPtr& object : std::exchange(floating, {})) {
        if (rightHalf.ClaimsAsRightHalf(*object))
            rightHalf.AddRun(object);
        else if (!SetBackgroundObject(object))
            floating.push_back(std::move(object));
    }
}

KTextMargins KTextCell::GetMargins() const
{
    const KTextSection& section = *GetInnerSection();
    return {section.marginLeft, section.marginTop, section.marginRight, section.marginBottom};
}

void KTextCell::Layout(KTextLayoutContext& context)
{
    KTextSection& section = *GetInnerSection();
    const KTextRect content = section.GetBound();
    // Being close to one side is enough to drop both margins: in a cell starting at 100, content
    // at 102 does it. This has to happen before GetMargins is read for the area.
    if (IsNearlyEqual(left, content.left, kEdgeTolerance) || IsNearlyEqual(GetRight(), content.right, kEdgeTolerance))
        section.marginLeft = section.marginRight = 0;

    const KTextMargins margins = GetMargins();
    context.SetArea(left + margins.left, top + margins.top, width - (margins.left + margins.right),
                    height - (margins.top + margins.bottom));
    WriteLog("KTextCell::Layout", FormatLog<128>("Cell(%d,%d)  x=%.2f, y=%.2f, width=%.2f, height=%.2f",
                                                 context.tableRow, context.tableColumn, left, top, width, height));
    section.LayoutSection(context);
}
