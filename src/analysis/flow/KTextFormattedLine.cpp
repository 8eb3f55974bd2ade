/*
 * Keeps the objects of one line in an owned list and derives the line's bound, heights, columns
 * and text traits from it. AddRun, Remove and Clear change the list without updating the stored
 * bound, so GetBound must run before code relies on the line's box. Fixed objects stay in the list
 * but do not add to the flowing bound, the line height or the advance in Layout. Layout also
 * records the tab stops that HasSameTabStops compares.
 */
#include "analysis/flow/KTextFormattedLine.h"

#include "analysis/flow/TextClasses.h"
#include "layout/KTextLayoutContext.h"
#include "layout/KTextRun.h"
#include "layout/ObjectLists.h"
#include "shell/services/Log.h"
#include "shell/services/Numbers.h"

#include <algorithm>
#include <ranges>

namespace {

constexpr float kNarrowestTabGap = 10;
/// A line is torn by a gap of more than this many times its height.
constexpr float kWidestContiguousGap = 2;
constexpr std::size_t kLongestLeadingText = 7;
constexpr std::size_t kShortestListItem = 2;

} // namespace

bool KTextFormattedLine::IsNumeric() const
{
    // True for a line without children, whereas IsFixed needs at least one child.
    return std::ranges::all_of(children, &KTextBase::IsNumeric);
}

bool KTextFormattedLine::IsFixed() const
{
    return !children.empty() && std::ranges::all_of(children, &KTextBase::IsFixed);
}

bool KTextFormattedLine::HasContent() const
{
    return std::ranges::any_of(children, &KTextBase::HasContent);
}

std::u16string KTextFormattedLine::GetText() const
{
    std::u16string text;
    for (const auto& child : children)
        text += child->GetText();
    return text;
}

void KTextFormattedLine::Dump() const
{
    for (const auto& child : children)
        child->Dump();
}

bool KTextFormattedLine::AddRun(KTextObjectPtr& object)
{
    KTextBase& added = *object;
    added.owner = this;
    // A child that compares equal does not stop the search, so equal objects keep the order in
    // which they were added.
    InsertBeforeFirst(children, std::move(object),
                      [&](KTextBase& child) { return added.CompareOrder(child, ORDER_SAME_LINE) > 0; });
    return true;
}

KTextObjectPtr KTextFormattedLine::Remove(const KTextBase& object)
{
    return RemoveObjectFromList(children, object);
}

void KTextFormattedLine::Clear()
{
    DeleteChildren();
    positionY = 0;
}

KTextRect KTextFormattedLine::GetBound(unsigned flags)
{
    KTextRectUnion flowing;
    // Stands in when nothing flows: an empty box of default height, at the last fixed child if
    // there is one, otherwise at the origin.
    KTextRect anchor = KTextRect::FromSize(0, 0, 0, kDefaultFontSize);
    for (const auto& child : children) {
        // With this flag, other objects are skipped before the fixed test, so they cannot move the
        // anchor either.
        if ((flags & BOUND_RUNS_ONLY) && child->GetType() != KTextObjectType::Text)
            continue;
        if (child->IsFixed())
            anchor = KTextRect::FromSize(child->left, child->top, 0, kDefaultFontSize);
        else
            flowing.Add(child->GetBound(flags));
    }
    const KTextRect bound = flowing.GetOr(anchor);
    // Measuring has a side effect: the result becomes the line's own box.
    SetBound(bound);
    return bound;
}

float KTextFormattedLine::GetFontSize() const
{
    float largest = 0;
    // Fixed runs count here, although GetMaxHeight leaves them out.
    for (const auto& child : children)
        if (const auto* run = ObjectCast<KTextRun>(child.get()))
            largest = std::max(largest, run->GetCharHeight());
    return largest > 0 ? largest : kDefaultFontSize;
}

float KTextFormattedLine::GetMaxHeight() const
{
    float tallest = 0;
    for (const auto& child : children)
        if (!child->IsFixed())
            tallest = std::max(tallest, child->GetHeight());
    return tallest > 0 ? tallest : kDefaultFontSize;
}

float KTextFormattedLine::GetLineHeight(float lineSpacing) const
{
    // The extra spacing scales with the font size, not with the tallest object. A height of 12, a
    // font size of 10 and a spacing of 1.6 give 12 + 6 = 18; a spacing of 1 gives just the tallest
    // height.
    return GetMaxHeight() + GetFontSize() * (lineSpacing - 1);
}

float KTextFormattedLine::GetFirstWordWidth() const
{
    if (children.empty())
        return 0;
    // A line that opens with an object other than a run treats the whole object as its first word.
    const KTextRun* run = GetLeadingRun();
    return run ? run->GetFirstWordWidth() : children.front()->width;
}

KMultiColumn KTextFormattedLine::MakeColumns(int factor) const
{
    KMultiColumn layout;
    float start = 0;
    float right = 0;
    for (const auto& child : children) {
        const auto* run = ObjectCast<KTextRun>(child.get());
        const float size = run ? run->GetCharHeight() : kDefaultFontSize;
        // Set again for each child until the first column is closed, so the tolerance ends up as
        // the size of the child that opens the second column, or of the last child when there is
        // only one column.
        if (layout.ranges.empty())
            layout.tolerance = size;
        // The gap is measured from the furthest right edge so far, not from the previous child.
        // With a factor of 2 and a size of 10, text ending at 100 and a child at 125 leave 25,
        // more than 20, so 100 closes one column and 125 opens the next.
        const bool startsColumn = right > 0 && child->left - right > static_cast<float>(factor) * size;
        if (startsColumn)
            layout.AddInterval(start, right, false);
        // A start of zero also means that no column has been opened yet.
        if (startsColumn || start == 0)
            start = child->left;
        // A child may end inside an earlier, wider one, so the edge must not move back.
        right = std::max(right, child->GetRight());
    }
    // The loop closes a column only when the next one starts, so the last one is still open here.
    if (start > 0 && right > start)
        layout.AddInterval(start, right, false);
    return layout;
}

int KTextFormattedLine::CountRuns() const
{
    return static_cast<int>(std::ranges::count_if(children, [](const auto& child) { return IsFlowingRun(*child); }));
}

bool KTextFormattedLine::IsFlowingRun(const KTextBase& object)
{
    return object.GetType() == KTextObjectType::Text && !object.IsFixed();
}

KTextRun* KTextFormattedLine::GetLeadingRun() const
{
    return children.empty() ? nullptr : ObjectCast<KTextRun>(children.front().get());
}

KTextRun* KTextFormattedLine::GetTrailingRun() const
{
    return children.empty() ? nullptr : ObjectCast<KTextRun>(children.back().get());
}

KTextRun* KTextFormattedLine::GetLastRun() const
{
    // Looks past trailing objects that are no runs, where GetTrailingRun would give null.
    for (const auto& child : children | std::views::reverse)
        if (auto* run = ObjectCast<KTextRun>(child.get()))
            return run;
    return nullptr;
}

bool KTextFormattedLine::IsContiguous() const
{
    const auto isTorn = [](const KTextObjectPtr& previous, const KTextObjectPtr& next) {
        // The taller neighbour sets the limit: heights of 10 and 12 allow a gap of up to 24.
        return next->GetLeft() - previous->GetRight() > kWidestContiguousGap * std::max(previous->height, next->height);
    };
    return std::ranges::adjacent_find(children, isTorn) == children.end();
}

bool KTextFormattedLine::HasSameTabStops(std::span<const float> other) const
{
    return CompareFloatVector(tabStops, other) == 0;
}

KTextOverlap KTextFormattedLine::IsOverlappingWith(const KTextBase& object) const
{
    const KTextRect box = object.GetBox();
    if (!GetBox().OverlapsVertically(box, kTextOverlapDepth))
        return KTextOverlap::None;
    // Only the first child that the object reaches into is compared, even if the object covers
    // several.
    const auto covered = std::ranges::find_if(
        children, [&](const auto& child) { return child->GetBox().OverlapsHorizontally(box, kTextOverlapDepth); });
    if (covered == children.end())
        return KTextOverlap::None;

    const int coveredId = (*covered)->GetOriginID();
    WriteLog(
        "KTextFormattedLine::IsOverlappingWith",
        FormatText("Shape(Origin id=%d) is overlapped with body run(Origin id=%d)", object.GetOriginID(), coveredId));
    // The lower origin id counts as painted earlier. An object with id 12 over a run with id 7 is
    // in front; equal ids give Behind.
    return coveredId < object.GetOriginID() ? KTextOverlap::InFront : KTextOverlap::Behind;
}

std::u16string KTextFormattedLine::GetLeadingText() const
{
    std::u16string text;
    const KTextRun* first = GetLeadingRun();
    for (const auto& child : children) {
        const auto* run = ObjectCast<KTextRun>(child.get());
        // When the first child is no run, `first` is null, but then `run` is null as well in the
        // first round and the loop ends before `first` is used. The length is tested before
        // appending, so the text can grow past the limit and is cut on return.
        if (!run || text.size() >= kLongestLeadingText || !first->HasSameFormat(*run, FONT_SIZE | FONT_STYLE))
            break;
        text += run->text;
    }
    return text.substr(0, kLongestLeadingText);
}

bool KTextFormattedLine::IsListItem() const
{
    const std::u16string text = GetLeadingText();
    // A single character is not enough, whatever it is.
    return text.size() >= kShortestListItem && IsListMarkerText(text);
}

bool KTextFormattedLine::IsSentenceEnd() const
{
    const KTextRun* run = GetTrailingRun();
    return run && IsSentenceEndText(run->text);
}

bool KTextFormattedLine::IsBulletFont() const
{
    const KTextRun* run = GetLeadingRun();
    return run && run->GetFaceName().find(u"Wingdings") != std::u16string::npos;
}

void KTextFormattedLine::CollectFloatingObjects(KTextObjectList& list)
{
    // Runs are passed over; other children collect from their own content.
    for (const auto& child : children)
        if (child->GetType() != KTextObjectType::Text)
            child->CollectFloatingObjects(list);
}

void KTextFormattedLine::MergeFloatingObjects()
{
    std::ranges::for_each(children, &KTextBase::MergeFloatingObjects);
}

void KTextFormattedLine::RegroupParagraphs()
{
    std::ranges::for_each(children, &KTextBase::RegroupParagraphs);
}

void KTextFormattedLine::Layout(KTextLayoutContext& context)
{
    for (const auto& child : children) {
        child->Layout(context);
        // The gap runs from the end of the flow so far to the child. With the area at 50, an
        // offset of 30 and a child at 95 it is 15, which gives a tab stop at 45. The offset that
        // the caller passes in decides the gap of the first child.
        if (const float gap = child->left - (context.left + context.offsetX); gap >= kNarrowestTabGap) {
            tabStops.push_back(child->left - context.left);
            child->leadingGap = gap;
        }
        // A fixed child does not advance the flow, so the next gap still starts at the last
        // flowing child. The offset is taken from the real right edge, so small gaps that got no
        // tab stop do not add up.
        if (!child->IsFixed())
            context.offsetX = child->GetRight() - context.left;
    }
}
