/*
 * Writes laid-out objects into the paragraphs and runs of an HWPX document and opens and closes
 * hyperlink fields around them. ConvertBase gets a run from OpenRun, then writes a lone object
 * with ConvertObject, or an object with attached children as a container through ConvertGroup.
 * KTextFieldState carries the open field, the current run and the last object from one call to the
 * next, so objects must be passed in document order. The writer flags decide what a position is
 * measured from: the page, the paragraph or the area in the context.
 */
#include "layout/KTextBase.h"

#include "hwpx/CHwpxDocument.h"
#include "hwpx/XmlElement.h"
#include "layout/KTextFieldState.h"
#include "layout/KTextLayoutContext.h"
#include "shell/services/Log.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

/// In HWPUNIT.
constexpr int kWidestGapWithoutTab = 10;
constexpr int kLeftAlignedTab = 1;

} // namespace

void KTextBase::Convert(CHwpxDocument&, pugi::xml_node, KTextLayoutContext&, WriterFlags)
{
    WriteLog("KTextBase::Convert", "Unimplemented");
}

void KTextBase::ConvertObject(CHwpxDocument&, pugi::xml_node, KTextLayoutContext&, WriterFlags, const KTextBase*)
{
    WriteLog("KTextBase::ConvertObject", "Unimplemented");
}

void KTextBase::ConvertBase(CHwpxDocument& document, pugi::xml_node paragraph, KTextLayoutContext& context,
                            WriterFlags flags, KTextFieldState& state, const KTextBase* next)
{
    // Text, a group and the first object counted in the context each start a run. A later lone
    // object, such as a second image, may share the last run of the paragraph.
    const bool needsNewRun =
        GetType() == KTextObjectType::Text || !attachedChildren.empty() || context.objectCount == 0;
    state.run = OpenRun(paragraph, needsNewRun, state);
    // Must follow OpenRun, which compares this object's url with that of the previous one. Set
    // earlier, the object would be compared with itself and no field would ever open or close.
    state.lastObject = this;

    if (attachedChildren.empty())
        ConvertObject(document, state.run, context, GetWriterFlags() | flags, next);
    else
        ConvertGroup(document, state.run, context, flags, next);
    ++context.objectCount;

    // The end mark goes into a run of its own behind the object. A fieldId of 0 means that no
    // field is open, so nothing is ended twice.
    if (state.closeAfter && state.fieldId > 0) {
        CHwpxDocument::InsertHyperlinkEnd(CHwpxDocument::InsertRun(paragraph), state.fieldId);
        state.Reset();
    }
}

// Fields follow changes of url. Objects with the urls "", A, A, B, "" give Keep, Open, Keep,
// Reopen and Close in turn.
pugi::xml_node KTextBase::OpenRun(pugi::xml_node paragraph, bool needsNewRun, KTextFieldState& state) const
{
    const FieldAction action = GetFieldAction(state);
    if (action == FieldAction::Keep)
        return GetRunNode(paragraph, needsNewRun);
    if (action == FieldAction::Close) {
        const pugi::xml_node run = GetRunNode(paragraph, needsNewRun);
        // The exchange hands over the id and leaves 0 behind, which keeps ConvertBase from ending
        // the same field again when closeAfter is set.
        CHwpxDocument::InsertHyperlinkEnd(run, std::exchange(state.fieldId, 0));
        return run;
    }

    if (action == FieldAction::Reopen || !state.run)
        state.run = CHwpxDocument::InsertRun(paragraph);
    // The old field has to end before the next one begins, because the line below overwrites
    // fieldId and its old value would be lost.
    if (action == FieldAction::Reopen)
        CHwpxDocument::InsertHyperlinkEnd(state.run, state.fieldId);
    state.fieldId = CHwpxDocument::InsertHyperlinkBegin(state.run, url);
    return GetRunNode(paragraph, true);
}

void KTextBase::ConvertGroup(CHwpxDocument& document, pugi::xml_node run, const KTextLayoutContext& context,
                             WriterFlags flags, const KTextBase* next)
{
    // The container is placed with the group's own layout flags and the outer context. The members
    // get only the caller's flags plus WRITE_IN_GROUP, and a copy of the context whose origin is
    // the group's corner: with no page or paragraph flag, a member at top 130 in a group at top
    // 100 lands 30 points down.
    const WriterFlags groupFlags = GetWriterFlags() | flags;
    const HwpBox box = GetHwpPosition(groupFlags, context);
    WriteLog("KTextBase::ConvertBase", FormatText("Number of Child=%d", attachedChildren.size()));

    KTextLayoutContext inside = context;
    inside.left = left;
    inside.top = top;
    inside.offsetY = 0;
    ++inside.groupLevel;

    const pugi::xml_node container = AppendElement(run, "hp:container");
    document.SetShapeCommon(container, box, groupFlags);
    ConvertObject(document, container, inside, flags | WRITE_IN_GROUP, next);
    ConvertChildren(document, container, inside, flags | WRITE_IN_GROUP);
    SetAttributes(container, {{"zOrder", GetMinChildID()}});
    CHwpxDocument::SetShapePosition(container, box, groupFlags);
}

// Writes all descendants depth first into the same element, without nested containers, and answers
// how many elements that made. Each child counts as one plus what its ConvertObject reports in
// lastElementCount: two childless children reporting 2 and 0 give 3 + 1 = 4.
int KTextBase::ConvertChildren(CHwpxDocument& document, pugi::xml_node element, KTextLayoutContext& context,
                               WriterFlags flags)
{
    int count = 0;
    for (const auto& child : attachedChildren) {
        // Without this reset, a child that reports nothing would be counted with the number left
        // by the one before.
        context.lastElementCount = 0;
        child->ConvertObject(document, element, context, flags, nullptr);
        count += 1 + context.lastElementCount;
        count += child->ConvertChildren(document, element, context, flags);
    }
    return count;
}

void KTextBase::ConvertInFirstRun(CHwpxDocument& document, pugi::xml_node node, KTextLayoutContext& context,
                                  WriterFlags flags)
{
    if (const pugi::xml_node run = node.child("hp:run"))
        ConvertObject(document, run, context, flags, nullptr);
    else
        ConvertInNewRun(document, node, context, flags);
}

void KTextBase::ConvertInNewRun(CHwpxDocument& document, pugi::xml_node node, KTextLayoutContext& context,
                                WriterFlags flags)
{
    const pugi::xml_node run = CHwpxDocument::InsertRun(node);
    ConvertObject(document, run, context, flags, nullptr);
    AppendElement(run, "hp:t");
}

// Flowing sets no bit, so GetHwpPosition measures from the context's area. FixedBehind differs
// from FixedInFront only by lacking WRITE_IN_FRONT.
WriterFlags KTextBase::GetWriterFlags() const
{
    switch (layoutMode) {
    case KTextLayoutMode::Flowing:
        return 0;
    case KTextLayoutMode::Floating:
        return WRITE_IN_PARAGRAPH;
    case KTextLayoutMode::FloatingInFront:
        return WRITE_IN_PARAGRAPH | WRITE_IN_FRONT;
    case KTextLayoutMode::FixedInFront:
        return WRITE_ON_PAGE | WRITE_IN_FRONT;
    case KTextLayoutMode::FixedBehind:
        break;
    }
    return WRITE_ON_PAGE;
}

// The page flag is tested first and wins when the caller's flags add the paragraph flag as well.
// Against a paragraph at (40, 70), an object at (100, 50) gets x = 60 and y = 0 before rounding: y
// is held at zero instead of becoming -20, while x may be negative.
HwpBox KTextBase::GetHwpPosition(WriterFlags flags, const KTextLayoutContext& context) const
{
    const auto at = [&](float x, float y) {
        return HwpBox{RoundToHwpUnit(x), RoundToHwpUnit(y), RoundToHwpUnit(width), RoundToHwpUnit(height)};
    };
    if (flags & WRITE_ON_PAGE)
        return at(left, top);
    if (flags & WRITE_IN_PARAGRAPH)
        return at(left - context.paragraphX, std::max(0.0F, top - context.paragraphY));
    return at(left - context.left - context.offsetX, top - context.top - context.offsetY);
}

ShapePlacement KTextBase::GetPlacement(WriterFlags flags, int groupLevel) const
{
    return {.flags = flags, .groupLevel = groupLevel, .zOrder = flags & WRITE_IN_GROUP ? 0 : id};
}

FieldAction KTextBase::GetFieldAction(const KTextFieldState& state) const
{
    // The view looks into the last object's own string, so that object must still be alive when
    // the next one is written.
    const std::u16string_view lastUrl = state.lastObject ? state.lastObject->url : std::u16string_view();
    if (url == lastUrl)
        return FieldAction::Keep;
    if (lastUrl.empty())
        return FieldAction::Open;
    return url.empty() ? FieldAction::Close : FieldAction::Reopen;
}

pugi::xml_node KTextBase::GetRunNode(pugi::xml_node paragraph, bool forceNew)
{
    const pugi::xml_node last = forceNew ? pugi::xml_node() : LastChild(paragraph, "hp:run");
    return last ? last : CHwpxDocument::InsertRun(paragraph);
}

void KTextBase::InsertTab(const KTextBase* next, pugi::xml_node element)
{
    // The gap belongs to the next object, and no next object counts as no gap. A rounded gap of 10
    // writes nothing, while 11 writes a tab of width 11.
    const int gap = next ? RoundToHwpUnit(next->leadingGap) : 0;
    if (gap <= kWidestGapWithoutTab)
        return;
    // A tab has to sit inside hp:t, so one is added unless the caller already passed it. The
    // string_view makes this a comparison of characters, not of pointers.
    const pugi::xml_node text = std::string_view(element.name()) == "hp:t" ? element : AppendElement(element, "hp:t");
    AppendElement(text, "hp:tab", {{"width", gap}, {"leader", 0}, {"type", kLeftAlignedTab}});
}
