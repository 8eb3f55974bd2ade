/*
 * Places the children of a section from top to bottom and writes them to the document.
 * LayoutSection aligns the content as a whole, then appends the children again one by one, filling
 * the space above each with empty paragraphs and a margin. The running position is
 * context.offsetY, counted from context.top. Convert depends on the alignment found during layout,
 * so layout has to come first. FitIntoHeight and FixObjectsThatPushTextOut deal with content that
 * is higher than the section.
 */
#include "analysis/flow/KTextSection.h"

#include "analysis/flow/KTextParagraph.h"
#include "hwpx/CommonElements.h"
#include "layout/KTextLayoutContext.h"
#include "shell/services/Log.h"
#include "shell/services/Numbers.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace {

constexpr const char* kLayoutOrigin = "KTextSection::LayoutSection";
constexpr float kEmptyHeight = KTextParagraph::kEmptyHeight;
/// More than the tallest page of a PDF holds, so that only a wild position meets this limit.
constexpr int kMostEmptyParagraphs = 1000;
constexpr double kNegligibleGap = 0.3;
/// Content with this many times more room above than below sits at the bottom.
constexpr float kBottomRatio = 10;

// Margins that do not fit are evened out, not scaled: 8 and 6 in a room of 10 become 5 and 5,
// while 8 and 1 stay. A negative room gives 0 and 0.
void FitMarginPair(float& before, float& after, float room)
{
    room = std::max(0.0F, room);
    if (before + after > room)
        before = after = room / 2;
}

/// The position below the flowing tables that an empty paragraph at `position` would run into.
float SkipFlowTables(float position, std::span<const KTextBase* const> flowTables)
{
    // One pass, in which each table is compared with the position the earlier ones have already
    // moved. Tables that follow each other are therefore all skipped only if they are listed from
    // top to bottom.
    for (const KTextBase* table : flowTables)
        if (!table->IsFixed() && table->top < position + kEmptyHeight && table->GetBottom() > position)
            position = table->GetBottom();
    return position;
}

/// The last child that can grow or shrink by that much. A fixed one has no height to give up.
KTextParaBase* FindReceiver(const KTextParaList& children, float leftover)
{
    const auto receiver = std::find_if(children.rbegin(), children.rend(),
                                       [&](const auto& child) { return leftover > 0 || !child->IsFixed(); });
    return receiver != children.rend() ? receiver->get() : nullptr;
}

/// Adds the paragraph's inline objects that reach more than a line below `level`, and answers how far they do.
float CollectObjectsReachingBelow(const KTextParaBase& paragraph, float level, std::vector<KTextBase*>& objects)
{
    float deepest = 0;
    for (KTextBase* object : paragraph.GetObjects()) {
        const float depth = object->GetBottom() - level;
        if (depth > kDefaultFontSize && !object->IsFixed() && object->GetType() != KTextObjectType::Text) {
            objects.push_back(object);
            deepest = std::max(deepest, depth);
        }
    }
    return deepest;
}

} // namespace

void KTextSection::Layout(KTextLayoutContext& context)
{
    // The children work on a copy, so the caller's context only moves down by this section's
    // height.
    KTextLayoutContext inside = context;
    if (columnCount > 0) {
        inside.left = left;
        inside.top = top;
    }
    // This applies to a block, whose children are the columns themselves; its first column starts
    // where the block does.
    if (!children.empty() && children.size() == columns.ranges.size() && ParaCast<KTextSection>(children.front().get()))
        children.front()->left = inside.left;

    WriteLog("KTextSection::Layout", FormatText("ID=%d", id));
    LayoutSection(inside);
    context.offsetY += GetHeight();
}

void KTextSection::LayoutSection(KTextLayoutContext& context, std::span<const KTextBase* const> flowTables)
{
    AlignContent(context);
    // The section's own top, seen from the context, plus the shift that AlignContent has just
    // worked out.
    const float startOffset = top - context.top + vertOffset;
    context.childIndex = 0;
    context.lineCount = 0;
    context.offsetY = startOffset;

    // The children return one at a time, so that empty paragraphs land before the child they make
    // room for and FindReceiver sees only what lies above it.
    for (auto& child : std::exchange(children, {})) {
        // Columns stand side by side, so each starts again at the top instead of below the one
        // before.
        if (!columns.ranges.empty() && child->GetColumnCount() > 0)
            context.offsetY = startOffset;
        const float position =
            child->IsFixed() ? context.top + context.offsetY : FillGapAbove(*child, context, flowTables);
        LayoutChild(AppendChild(std::move(child)), position, context);
    }
    WriteLog(kLayoutOrigin, FormatText("End(%d)", id));
}

void KTextSection::AlignContent(const KTextLayoutContext& context)
{
    const KTextRect content = GetChildrenBound(children);
    const float freeHeight = height - content.Height();
    if (context.isInnerSection) {
        FitMarginPair(marginLeft, marginRight, width - content.Width());
        FitMarginPair(marginTop, marginBottom, freeHeight);
    }
    // Only inner sections and table cells are aligned; other sections stay at the top. In a height
    // of 100, content of 60 leaves 40 free: the offset is 0 at the top, 20 in the centre and 40 at
    // the bottom.
    vertClass = context.isInnerSection || context.tableRow >= 0 ? GetVertClass(content) : VertAlign::Top;
    vertOffset = vertClass == VertAlign::Top ? 0 : freeHeight;
    if (vertClass == VertAlign::Center)
        vertOffset /= 2;

    const std::string column = columnCount > 0 ? FormatText(", Column(%d/%d)", columnIndex, columnCount) : "";
    WriteLog(kLayoutOrigin, FormatText("Start(%d), SectionTree:%s%s", id, GetTreePath(), column));
    WriteLog(kLayoutOrigin,
             FormatText("Layout with loc(l=%.2f, r=%.2f, t=%.2f, b=%.2f), bound-top=%.2f, bound-bottom=%.2f",
                        context.offsetX, context.offsetX + context.width, context.top, context.top + context.height,
                        content.top, content.bottom));
}

VertAlign KTextSection::GetVertClass(const KTextRect& content) const
{
    const float above = content.top - top;
    const float below = top + height - content.bottom;
    // This test comes first because the ratio means little for tiny distances: with nothing below,
    // the smallest distance above would count as bottom. Otherwise 50 above and 4 below is bottom
    // (50 > 40), 30 and 10 is centre, and 5 and 30 is top.
    if (IsAboutEqual(above, below))
        return VertAlign::Center;
    if (above > kBottomRatio * below)
        return VertAlign::Bottom;
    return above >= below || IsNearlyEqual(above, below) ? VertAlign::Center : VertAlign::Top;
}

// Answers where the child starts. If kEmptyHeight were 10, a gap of 34 would take three empty
// paragraphs, and the remaining 4 would become the margin after the last of them.
float KTextSection::FillGapAbove(KTextParaBase& child, KTextLayoutContext& context,
                                 std::span<const KTextBase* const> flowTables)
{
    float position = context.top + context.offsetY;
    const float gap = child.top - position;
    const int needed = TruncateToInt(gap / kEmptyHeight);
    if (needed > 0)
        WriteLog(kLayoutOrigin, FormatText("EmptyParagraph (%d) needed for Vertical space(%.2f)", needed, gap));
    // A top of 0 stands for no position. The child then follows directly, with nothing left over
    // for a margin.
    if (child.top == 0)
        child.top = position;

    for (int i = 0; i < std::min(needed, kMostEmptyParagraphs); ++i) {
        position = SkipFlowTables(position, flowTables);
        // Skipping a table can use up the space, so fewer empty paragraphs than needed may fit.
        // The child then starts below the table without a margin.
        if (position + kEmptyHeight > child.top)
            return position;
        AppendEmptyParagraph(child, position, context);
        position += kEmptyHeight;
    }

    // Negative when the child begins above the end of the content before it; the receiver then has
    // to give up height.
    const float leftover = child.top - position;
    KTextParaBase* receiver = std::abs(leftover) > kNegligibleGap ? FindReceiver(children, leftover) : nullptr;
    if (!receiver)
        return position;
    receiver->SetAfterParagraphMargin(leftover);
    WriteLog(kLayoutOrigin, FormatText("Para(%d) : AfterParagraphMargin=%.2f", receiver->id, leftover));
    return child.top;
}

void KTextSection::AppendEmptyParagraph(const KTextParaBase& below, float position, KTextLayoutContext& context)
{
    auto empty = std::make_unique<KTextParagraph>();
    // The empty paragraph takes the column layout of the one below it, so that it does not
    // interrupt the columns.
    empty->columns.Assign(below.columns);
    empty->SetPosition(below.columns.ranges.empty() ? left + empty->leftIndent : below.columns.ranges.front().position,
                       position);
    empty->SetSize(width - empty->leftIndent - empty->rightIndent, kEmptyHeight);

    context.offsetX = 0;
    context.offsetY = position - context.top;
    empty->Layout(context);
    WriteLog(kLayoutOrigin, FormatText("EmptyPara(%d) : paraY=%.2f, layoutpos=%.2f", empty->id, empty->top, position));
    AppendChild(std::move(empty));
    ++context.childIndex;
}

void KTextSection::LayoutChild(KTextParaBase& child, float position, KTextLayoutContext& context)
{
    context.offsetX = 0;
    context.offsetY = position - context.top;
    child.Layout(context);

    const bool isFixed = child.IsFixed();
    // A fixed child takes no room, so whatever its layout did to the offset is undone. For the
    // others the offset stays as Layout left it, and `position` only serves the log.
    if (isFixed)
        context.offsetY = position - context.top;
    else
        position += child.GetHeight();
    WriteLog(kLayoutOrigin,
             FormatText("Result Para(%d) YOffset=%.2f, height=%.2f, layoutpos=%.2f, offsetY=%.2f%s", child.id,
                        child.top, child.GetHeight(), context.offsetY, position, isFixed ? " :Fixed" : ""));
    ++context.childIndex;
}

// Estimates how far the text would be pushed down: the bottom of the children plus, for each
// paragraph, the reach of its deepest object below the next paragraph's top. If the text ends at
// 780 and one object reaches 50 too far, 830 exceeds a section ending at 800, and all objects
// gathered are put behind the text.
void KTextSection::FixObjectsThatPushTextOut()
{
    float bottom = GetChildrenBound(children).bottom;
    std::vector<KTextBase*> pushing;
    std::vector<KTextParaBase*> paragraphs = CollectLeafObjects();
    std::erase_if(paragraphs, std::mem_fn(&KTextBase::IsFixed));
    for (std::size_t i = 0; i + 1 < paragraphs.size(); ++i) {
        // Neighbours in the list with different owners, such as the end of one column and the
        // start of the next, do not lie below each other.
        if (paragraphs[i]->owner == paragraphs[i + 1]->owner)
            bottom += CollectObjectsReachingBelow(*paragraphs[i], paragraphs[i + 1]->top, pushing);
    }
    if (bottom <= top + height)
        return;
    for (KTextBase* object : pushing)
        object->layoutMode = KTextLayoutMode::FixedBehind;
}

void KTextSection::FitIntoHeight()
{
    const float full = GetWrittenHeight(1);
    if (full <= height)
        return;
    // In a block another column may become the tallest on the way, which only makes this share the safer.
    const float tightest = GetWrittenHeight(0);
    // The share lies on the straight line between both heights. With a height of 100, 130 at full
    // spacing and 80 without, it is 20 / 50 = 0.4. If even no spacing is too high, it is 0.
    ShrinkSpacing(tightest < height ? (height - tightest) / (full - tightest) : 0);
}

float KTextSection::GetWrittenHeight(float spacingShare) const
{
    const bool isBlock = columns.ranges.size() > 1;
    float written = 0;
    for (const auto& child : children) {
        const float childHeight = child->GetWrittenHeight(spacingShare);
        // The columns of a block stand side by side, so the tallest counts; other children add up.
        written = isBlock ? std::max(written, childHeight) : written + childHeight;
    }
    return written;
}

void KTextSection::ShrinkSpacing(float spacingShare)
{
    for (const auto& child : children)
        child->ShrinkSpacing(spacingShare);
}

void KTextSection::Convert(CHwpxDocument& document, pugi::xml_node node, KTextLayoutContext& context, WriterFlags flags)
{
    const pugi::xml_node subList = AppendSubList(node, "BREAK", vertClass);
    context.childIndex = 1;
    context.offsetY = vertOffset;
    // A section without children still writes one paragraph, so the list is not left empty.
    if (children.empty())
        KTextParagraph().Convert(document, subList, context, 0);
    for (const auto& child : children) {
        child->Convert(document, subList, context, flags);
        context.offsetY += child->GetHeight();
        ++context.childIndex;
    }
}

void KTextSection::ConvertBody(CHwpxDocument& document, pugi::xml_node node, KTextLayoutContext& context)
{
    const std::string column =
        columns.ranges.empty() ? "" : FormatText(" - MultiColumn(%d/%d)", columnIndex, columnCount);
    WriteLog("KTextSection::ConvertBody", "Start Section" + column);

    context.childIndex = 0;
    for (const auto& child : children) {
        child->ConvertBody(document, node, context);
        // A child with a position sets the offset anew; one without it follows the child before.
        if (child->top > 0)
            context.offsetY = child->top - context.top;
        context.offsetY += child->GetHeight();
        ++context.childIndex;
    }
}
