/*
 * Decides which objects of a page flow with the body and which stay pinned at their place, then
 * lays out and writes both. PostProcessing gathers the admitted objects into one list in reading
 * order, fixes overlapping ones, hands them to m_body or m_fixedObjects, and only then fits the
 * margins to what the body holds. PrepareLayout, Layout and Convert follow in that order and work
 * on these two stores. Stripe lines stay apart until Convert writes them as one group after the
 * fixed objects.
 */
#include "analysis/page/KTextPage.h"

#include "analysis/page/KReadingOrder.h"
#include "layout/KTextContainer.h"
#include "layout/KTextFieldState.h"
#include "layout/KTextLayoutContext.h"
#include "layout/KTextRun.h"
#include "layout/KTextShapeLine.h"
#include "layout/KTextTable.h"
#include "shell/services/Log.h"

#include <algorithm>
#include <utility>

namespace {

/// Objects overlap when each reaches further than this into the other.
constexpr float kOverlapDepth = 3;
/// The overlaps of a heap of objects grow with the square of their number. Only so many of a page's are logged, and
/// only so many are weighed; each further object that overlaps another is simply fixed.
constexpr std::size_t kMaxLoggedOverlaps = 10'000;
// Tested before each object, not within one, so the count may end above it by the overlaps of a
// single object.
constexpr std::size_t kMaxWeighedOverlaps = 4'000'000;

/// A flowing object sticks out of the page area by less than this, above and below.
constexpr float kFlowSlack = 4;

constexpr float kMinSideMargin = 10;
/// The room that stays below the lowest paragraph.
constexpr float kBottomReserve = 16;

/// False when it is fixed already.
bool MakeFixed(KTextBase& object)
{
    if (object.IsFixed())
        return false;
    object.layoutMode = KTextLayoutMode::FixedBehind;
    return true;
}

} // namespace

// Numbers objects by their place in the list it refers to, so the list must neither change nor go
// away during the search.
struct KTextPage::OverlapSearch {
    explicit OverlapSearch(const KTextObjectList& objects)
        : list(objects), index(objects, GetObjectBox), isOverlapped(objects.size())
    {
    }

    /// Tells which objects count as overlapping this one.
    static auto Overlapping(const KTextBase& object)
    {
        return [&object](const KTextBase& other) {
            return &other != &object && other.OverlapsBy(object, kOverlapDepth) && !other.IsFixed();
        };
    }

    const KTextObjectList& list;
    ObjectIndex index;
    std::vector<KTextBase*> overlapped;
    std::vector<bool> isOverlapped; ///< By place in the list.
    std::size_t overlapCount = 0;
};

// The order matters: objects are distributed by the old page area, FindPageMargin then recomputes
// it from the body's content, and columns are searched between the new edges. Fixed objects merge
// their runs last, when PlaceFloatingObjects has added its share.
void KTextPage::PostProcessing()
{
    KTextObjectList objects = TakeObjectsInReadingOrder();
    MakeOverlappingObjectsAsFixed(objects);
    DistributeObjects(std::move(objects));
    FindPageMargin();
    PlaceFloatingObjects();
    m_body.DetectMultiColumn(m_pageArea.left, m_pageArea.right);
    m_body.MergeRuns();
    for (const KTextObjectPtr& object : m_fixedObjects)
        object->MergeRuns();
}

KTextObjectList KTextPage::TakeObjectsInReadingOrder()
{
    KReadingOrder order;
    order.InsertAll(m_texts, ORDER_READING | ORDER_MARK_SCRIPTS);
    order.InsertAll(m_tables, ORDER_READING);
    order.InsertAll(m_shapes, ORDER_READING);
    order.InsertAll(m_lines, ORDER_READING);
    return order.TakeObjects();
}

// Works in two stages. The first loop only records who overlaps whom, because the search skips
// fixed objects: fixing one there would change the overlap lists on which the later choice rests.
void KTextPage::MakeOverlappingObjectsAsFixed(const KTextObjectList& list)
{
    OverlapSearch search(list);
    std::vector<KTextBase*> unweighed;
    for (std::size_t place = 0; place < list.size(); ++place) {
        if (search.overlapCount < kMaxWeighedOverlaps)
            CompareOverlappingObject(search, place);
        else if (search.index.FindFirst(list[place]->GetBox(), OverlapSearch::Overlapping(*list[place])))
            unweighed.push_back(list[place].get());
    }
    // Nothing can be unweighed here either: the limit is only reached through counted overlaps,
    // and each of those lists an object in `overlapped`.
    if (search.overlapped.empty())
        return;

    int fixedCount = 0;
    for (KTextBase* object : search.overlapped)
        fixedCount += FindMostOverlapped(*object);
    for (KTextBase* object : unweighed)
        fixedCount += MakeFixed(*object);
    WriteLog("KTextPage::MakeOverlappingObjectsAsFixed", FormatLog<256>("Total %d objects are overlapped", fixedCount));

    // From here on objects are merged and deleted.
    for (const KTextObjectPtr& object : list)
        object->overlappingObjects.clear();
}

std::size_t KTextPage::CompareOverlappingObject(OverlapSearch& search, std::size_t place)
{
    KTextBase& object = *search.list[place];
    const auto otherPlaces = search.index.FindPlaces(object.GetBox(), OverlapSearch::Overlapping(object));
    for (const std::size_t otherPlace : otherPlaces) {
        KTextBase& other = *search.list[otherPlace];
        AddUniqueObject(search, otherPlace);
        if (search.overlapCount++ < kMaxLoggedOverlaps)
            WriteLogW(u"KTextPage::CompareOverlappingObject",
                      FormatLogW<256>("Object overlapped (%s:id=%d, %s:id=%d)", other.GetTypeName(), other.id,
                                      object.GetTypeName(), object.id));

        // An earlier object has recorded the pair already, unless it passed over this one as being fixed.
        if (otherPlace > place || object.IsFixed()) {
            // Take loose objects at places 2 and 5. Visiting 2 records the pair, as 5 > 2;
            // visiting 5 finds 2 again and records nothing. If 5 is fixed, the visit to 2 skips
            // it, and the pair is recorded on the visit to 5.
            other.overlappingObjects.push_back(&object);
            object.overlappingObjects.push_back(&other);
        }
    }
    return otherPlaces.size();
}

void KTextPage::AddUniqueObject(OverlapSearch& search, std::size_t place)
{
    if (search.isOverlapped[place])
        return;
    search.isOverlapped[place] = true;
    search.overlapped.push_back(search.list[place].get());
}

bool KTextPage::FindMostOverlapped(KTextBase& object)
{
    // What gets fixed is whichever object GetMostOverlapped answers. If two calls arrive at the
    // same one, the second answers false, so the total counts it once.
    return MakeFixed(object.GetMostOverlapped());
}

// Reading order shapes the result: a text added to the fixed list records its baseline, and later
// texts on that baseline follow it, while earlier ones stay in the body. The layout mode is not
// consulted, so an object fixed for its overlaps can still go to the body.
void KTextPage::DistributeObjects(KTextObjectList objects)
{
    m_body.SetBound({0, 0, m_pageWidth, m_pageHeight});
    for (KTextObjectPtr& object : objects) {
        m_hyperLinks.CheckHyperLink(*object);
        if (IsFlowObject(*object))
            m_body.AddRun(object);
        else
            AddFixedObject(std::move(object));
    }
}

bool KTextPage::IsFlowObject(const KTextBase& object) const
{
    // With a page area that starts at 41.7, a box whose top is at 38 sticks out by 3.7 and may
    // flow; one at 37 sticks out by 4.7 and is fixed.
    return !HasFixedTextOnBaseline(object) && m_pageArea.SpansVertically(object.GetBox(), kFlowSlack);
}

bool KTextPage::HasFixedTextOnBaseline(const KTextBase& object) const
{
    const KTextRun* run = ObjectCast<KTextRun>(&object);
    // Baselines are compared as exact floats, so 100.0 and 100.1 are two different lines.
    return run && m_fixedBaselines.contains(run->baseline);
}

void KTextPage::AddFixedObject(KTextObjectPtr object)
{
    // Only the latest fixed object is offered the merge. An absorbed object is not listed and its
    // baseline is not recorded.
    if (!m_fixedObjects.empty() && m_fixedObjects.back()->Merge(*object, MergeMode::Interleave) != MergeResult::Refused)
        return;
    if (const KTextRun* run = ObjectCast<KTextRun>(object.get()))
        m_fixedBaselines.insert(run->baseline);
    object->layoutMode = KTextLayoutMode::FixedBehind;
    m_fixedObjects.push_back(std::move(object));
}

// Margins can only shrink here. On an A4 page with the default margins contentRight starts at
// 510.24; a child that reaches 555.28 leaves 40 points, and half of that, 20, becomes the right
// margin. If nothing goes past 510.24, the margin still falls from 85.04 to 42.52.
void KTextPage::FindPageMargin()
{
    float contentRight = m_pageWidth - m_margins.right;
    std::optional<float> contentBottom;
    for (const auto& child : m_body.children) {
        const KTextRect bound = child->GetBound();
        if (!bound.IsEmpty()) {
            m_margins.left = std::min(m_margins.left, std::max(bound.left, kMinSideMargin));
            contentRight = std::max(contentRight, bound.right);
        }
        contentBottom = std::max(contentBottom.value_or(bound.bottom), bound.bottom);
    }
    m_margins.right = std::min(m_margins.right, std::max((m_pageWidth - contentRight) / 2, kMinSideMargin));
    // On the same page a lowest edge of 820 gives 841.86 - 820 - 16 = 5.86, and an edge past
    // 825.86 gives a negative margin. A body without children keeps 29.7.
    m_margins.bottom =
        std::min(m_margins.bottom, m_pageHeight - contentBottom.value_or(m_margins.bottom) - kBottomReserve);

    WriteLog("KTextSection::FindPageMargin",
             FormatLog<128>("PageWidth=%.2f, PageMargin left=%.2f, right=%.2f, top=%.2f, bottom=%.2f", m_pageWidth,
                            m_margins.left, m_margins.right, m_margins.top, m_margins.bottom));
    UpdatePageArea();
}

void KTextPage::PlaceFloatingObjects()
{
    KTextObjectList unplaced;
    m_body.CollectFloatingObjects(unplaced);
    // What the body could not place becomes fixed. This has to precede the loop below, so that the
    // newcomers take in their floating objects too.
    for (KTextObjectPtr& object : unplaced)
        AddFixedObject(std::move(object));

    // What floats inside a fixed object is only written once a paragraph has taken it.
    for (const KTextObjectPtr& object : m_fixedObjects)
        object->MergeFloatingObjects();
}

void KTextPage::PrepareLayout()
{
    m_body.RegroupParagraphs();
    for (const KTextObjectPtr& object : m_fixedObjects)
        object->RegroupParagraphs();
}

void KTextPage::Layout()
{
    WriteLog("KTextPage::Layout", "Start Page Layout");
    m_body.SetPosition(m_margins.left, m_margins.top);
    m_body.SetSize(m_pageWidth - m_margins.left - m_margins.right, m_pageHeight - m_margins.top - m_margins.bottom);

    KTextLayoutContext context = MakeAreaContext();
    WriteLog("KTextPage::Layout", FormatLog<128>("PageArea left=%.2f, top=%.2f, right=%.2f, bottom=%.2f",
                                                 m_pageArea.left, m_pageArea.top, m_pageArea.right, m_pageArea.bottom));
    m_body.FixObjectsThatPushTextOut();
    m_body.LayoutSection(context, m_flowTables);
    m_body.FitIntoHeight();
    LayoutFixedObjects();
}

void KTextPage::LayoutFixedObjects()
{
    KTextLayoutContext context = MakeAreaContext();
    for (const KTextObjectPtr& object : m_fixedObjects) {
        object->layoutMode = KTextLayoutMode::FixedBehind;
        object->Layout(context);
    }
}

KTextLayoutContext KTextPage::MakeAreaContext() const
{
    return {m_pageArea.left, m_pageArea.top, m_pageArea.Width(), m_pageArea.Height()};
}

KTextLayoutContext KTextPage::MakeBodyContext() const
{
    return {m_margins.left, m_margins.top + m_headerHeight, m_pageWidth - m_margins.left - m_margins.right,
            m_pageHeight - m_margins.top - m_margins.bottom - m_footerHeight};
}

// The fixed objects go first because their anchor is looked up as the section's last child, and
// that has to happen before the body is written into the same section.
void KTextPage::Convert(CHwpxDocument& document, pugi::xml_node section)
{
    KTextLayoutContext pageContext(0, 0, m_pageWidth, m_pageHeight);
    ConvertFixedObjects(document, section, pageContext);
    KTextLayoutContext bodyContext = MakeBodyContext();
    m_body.ConvertBody(document, section, bodyContext);
}

void KTextPage::ConvertFixedObjects(CHwpxDocument& document, pugi::xml_node section, KTextLayoutContext& context)
{
    pugi::xml_node paragraph = section.last_child();
    KTextFieldState state;
    for (const KTextObjectPtr& object : m_fixedObjects) {
        // Built anew for each object, so nothing that one table changes in its context reaches the
        // next. The other objects share the page-wide context.
        KTextLayoutContext tableContext = MakeBodyContext();
        state.closeAfter = object == m_fixedObjects.back();
        object->ConvertBase(document, paragraph, object->GetType() == KTextTable::kType ? tableContext : context,
                            WRITE_FIXED_LIST, state, nullptr);
    }
    // Comes before the line segments are moved, so that the stripes too end up in front of them.
    ConvertStripes(document, paragraph, context);

    // The format wants a paragraph's line segments after all of its runs.
    if (const pugi::xml_node segments = paragraph.child("hp:linesegarray"))
        paragraph.append_move(segments);
}

void KTextPage::ConvertStripes(CHwpxDocument& document, pugi::xml_node paragraph, KTextLayoutContext& context)
{
    if (m_stripes.empty())
        return;
    std::ranges::sort(m_stripes, {}, &KTextBase::id);
    KTextContainer group;
    // The exchange leaves m_stripes empty, so the lines are handed over to the group just once.
    for (KTextLinePtr& line : std::exchange(m_stripes, {}))
        group.AddObject(std::move(line), MemberOrder::Append);
    group.Layout(context);
    group.layoutMode = KTextLayoutMode::FixedBehind;

    KTextFieldState state;
    group.ConvertBase(document, paragraph, context, WRITE_FIXED_LIST, state, nullptr);
}
