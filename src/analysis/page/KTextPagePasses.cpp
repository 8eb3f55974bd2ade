/*
 * Rebuilds the raw lines, texts and shapes of a page as larger objects: stripe fills, clip groups,
 * dashed lines, text decorations and tables. PreProcessing runs the passes in a fixed order; what
 * one pass takes out of m_lines, m_texts or m_shapes is no longer there for the next to misread.
 * Loops that move objects out leave null entries behind, which are erased once the loop is done.
 * Line groups hand their remaining segments back to m_lines.
 */
#include "analysis/page/KTextPage.h"

#include "analysis/lines/KTextLineGroupGroup.h"
#include "layout/KTextContainer.h"
#include "layout/KTextRun.h"
#include "layout/KTextShapeLine.h"
#include "layout/KTextTable.h"
#include "layout/ObjectLists.h"
#include "shell/services/CHostProgress.h"
#include "shell/services/Log.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

// How far a page has come, in percent.
constexpr int kProgressDecorated = 40;
constexpr int kProgressCombined = 45;
constexpr int kProgressPlaced = 50;

/// A page with more stripe lines is better kept as a picture.
constexpr std::size_t kMaxStripeLines = 200;
/// No stripe lies further from its neighbour than this many pen widths.
constexpr float kStripeReach = 1.5F;

/// No line decorates a text that lies further from it.
constexpr float kDecorationReach = 3;
/// A line that is longer than its texts by this much at either end is more than their decoration.
constexpr float kDecorationOverhang = 8;

KTextRect GetTopEdge(KTextShapeLine& line)
{
    return KTextRect::FromSize(line.left, line.top, line.width, 0);
}

/// Gives the texts the decoration that the line is to the first of them. True when the line is nothing but that.
bool DecorateTexts(KListIndex<KTextRun>& texts, const KTextShapeLine& line)
{
    const auto decorated = texts.Find(line.GetBox().Grown(kDecorationReach),
                                      [&](const KTextRun& text) { return text.GetDecoration(line) != 0; });
    if (decorated.empty())
        return false;

    // The first text found decides. A text to which the line is a different decoration is neither
    // marked nor counted in the span.
    const unsigned decoration = decorated.front()->GetDecoration(line);
    KTextRect span = decorated.front()->GetBox();
    for (KTextRun* text : decorated) {
        if (text->GetDecoration(line) != decoration)
            continue;
        text->attributes |= decoration;
        span.Unite(text->GetBox());
    }
    // With texts from 100 to 200, a line from 95 to 205 is off by 5 at each end, so it is mere
    // decoration and the caller deletes it. A line that runs on to 230 stays, although the texts
    // are already marked.
    return IsNearlyEqual(span.left, line.GetLeft(), kDecorationOverhang) &&
           IsNearlyEqual(span.right, line.GetRight(), kDecorationOverhang);
}

/// Appends the lines that the segments make, and answers how many of them are not solid.
int CombineDashes(KTextLineGroup& group, KTextLineList& lines)
{
    // Each BuildDotDashLine has to use up segments, or the loop would not end. A single segment
    // left over makes no pattern and stays in the group.
    int count = 0;
    while (group.GetCount() > 1) {
        lines.push_back(group.BuildDotDashLine());
        if (lines.back()->style.type > LineType::Solid)
            ++count;
    }
    return count;
}

} // namespace

// Stripes leave m_lines first, and dashes are joined before MarkUnderlines and CombineTables,
// which then meet one line instead of many short pieces. Containers are filled only at the end,
// when groups, tables and rectangles exist.
void KTextPage::PreProcessing(CHostProgress& progress, CBaseConverter& converter, HVDPage hostPage)
{
    GatherStripeFill();
    CombineClippedPath();
    MoveClippedObjectsToShapes();
    ConvertComplexPolygonToImage(converter, hostPage);
    BuildDotDashLines();
    MarkUnderlines();
    progress.SetSubPercent(kProgressDecorated);

    CombineTables();
    MergeShapeOutline();
    ConvertLinesToPaths();
    MergeRectangleShapes();
    CombineShadeTexts();
    progress.SetSubPercent(kProgressCombined);

    MoveObjectsIntoContainers();
    SplitTableCells();
    AttachLinesToContainers();
    progress.SetSubPercent(kProgressPlaced);
}

void KTextPage::GatherStripeFill()
{
    MoveStripeLines();
    if (!m_stripes.empty())
        WriteLog("KTextPage::GatherStripeFill", FormatLog<64>("StripeFill Line %d", m_stripes.size()));
}

bool KTextPage::MoveStripeLines()
{
    LineIndex lines(m_lines, GetTopEdge);
    LineIndex stripes(m_stripes, GetTopEdge);
    for (KTextLinePtr& line : m_lines)
        if (IsStripeLine(lines, stripes, *line))
            m_stripes.push_back(std::move(line));
    // Erasing shifts the places of the remaining lines, so the index used while admitting lines
    // must start afresh.
    if (std::erase(m_lines, nullptr) > 0)
        m_admittedLines.Reset();
    return m_stripes.size() > kMaxStripeLines;
}

bool KTextPage::IsStripeLine(LineIndex& lines, LineIndex& stripes, const KTextShapeLine& line)
{
    if (!line.IsHorizontalLine())
        return false;
    // A pen 4 points wide makes the search reach 6 points around the line.
    const KTextRect surroundings = line.GetBox().Grown(kStripeReach * line.style.width);
    const auto isNeighbour = [&](const KTextShapeLine& other) {
        return &other != &line && line.IsStripeNeighbour(other);
    };
    // Both lists are searched because the neighbours of a fill's last line have by then moved to
    // the stripes.
    return lines.FindFirst(surroundings, isNeighbour) || stripes.FindFirst(surroundings, isNeighbour);
}

// Groups are made first and filled in a second loop. Clip ids 3, 0, 3, 7 give a group of two and a
// group of one, while the unclipped shape stays in m_shapes. The map's pointers survive the growth
// of `groups`, since the containers are held through pointers.
void KTextPage::CombineClippedPath()
{
    KOwnedList<KTextContainer> groups;
    std::map<int, KTextContainer*> groupOfClip;
    for (const KTextObjectPtr& shape : m_shapes) {
        if (shape->clipId <= 0 || shape->GetType() == KTextContainer::kType || groupOfClip.contains(shape->clipId))
            continue;
        groups.push_back(std::make_unique<KTextContainer>());
        groups.back()->clipId = shape->clipId;
        groupOfClip[shape->clipId] = groups.back().get();
    }

    for (KTextObjectPtr& shape : m_shapes)
        if (const auto group = groupOfClip.find(shape->clipId); group != groupOfClip.end())
            group->second->AddObject(std::move(shape), MemberOrder::Append);
    std::erase(m_shapes, nullptr);

    for (const auto& group : groups)
        WriteLog("KTextPage::CombineClippedPath", FormatLog<128>("%d items are grouped with a ClipPath, group id=%d",
                                                                 group->GetObjectCount(), group->id));
    MoveObjectsSorted(m_shapes, groups, SortOrder::Append);
}

// Runs after CombineClippedPath, so clipped texts and lines join m_shapes on their own and not as
// members of a clip group. The later passes over m_texts and m_lines no longer meet them.
void KTextPage::MoveClippedObjectsToShapes()
{
    if (const std::size_t count = TakeClippedObjects(m_texts, m_shapes))
        WriteLog("KTextPage::PreProcessing", FormatLog<128>("%d Text Objects converted to Image", count));
    if (const std::size_t count = TakeClippedObjects(m_lines, m_shapes))
        WriteLog("KTextPage::PreProcessing", FormatLog<128>("%d Line Objects converted to Image", count));
}

template <typename Object>
std::size_t KTextPage::TakeClippedObjects(KOwnedList<Object>& source, KTextObjectList& target)
{
    for (auto& object : source)
        if (object->clipId > 0)
            target.push_back(std::move(object));
    return std::erase(source, nullptr);
}

void KTextPage::BuildDotDashLines()
{
    const std::size_t countBefore = m_lines.size();
    KTextLineGroupGroup::MarkAllLineEnds(m_lines);
    KTextLineGroupGroup groups;
    groups.MakeLineSegmentAsGroup(m_lines);

    for (const auto& group : groups.TakeGroups()) {
        const std::size_t segmentCount = group->GetCount();
        // The dashes are built here, while the log text is put together, so this is more than
        // logging. A group whose segments are all connected is left as it is.
        const std::string outcome =
            group->IsAllConnected() ? "drop" : FormatText("combined : %d", CombineDashes(*group, m_lines));
        WriteLog("KTextPage::BuildDotDashLines", FormatLog<64>("LineGroup(%d) : Dashline %s", segmentCount, outcome));
        group->MoveLinesTo(m_lines);
    }
    if (m_lines.size() != countBefore)
        WriteLog("KTextPage::BuildDotDashLines",
                 FormatLog<64>("Combine DotDash Line done : %d/%d", countBefore, m_lines.size()));
}

void KTextPage::MarkUnderlines()
{
    KListIndex<KTextRun> texts(m_texts, [](KTextRun& text) { return text.GetBound(); });
    for (KTextLinePtr& line : m_lines)
        if (line->IsHorizontalLine() && DecorateTexts(texts, *line))
            line.reset();
    std::erase(m_lines, nullptr);
}

void KTextPage::CombineTables()
{
    KTextLineGroupGroup groups;
    groups.GroupTouchingLines(m_lines, LineGrouping::Touching);
    WriteLog("KTextPage::CombineTables", "Table build LineGroup Begin");
    groups.Dump();
    WriteLog("KTextPage::CombineTables", "Table build LineGroup End");

    // The tables of a page share the limit, or many meshes would take what a single one may not.
    std::size_t slotsLeft = KTextLineGroup::kMaxTableSlots;
    for (const auto& group : groups.TakeGroups()) {
        if (auto table = group->MakeTable(slotsLeft)) {
            // The minimum keeps the unsigned count from wrapping: with 100 slots left, a table of
            // 12 by 10 leaves 0.
            slotsLeft -= std::min<std::size_t>(slotsLeft, table->GetRowCount() * table->GetColumnCount());
            if (!table->IsFixed())
                AddFlowTable(*table);
            InsertTableOrdered(std::move(table));
        }
        // Lines still in the group return to the page, where MergeShapeOutline and
        // ConvertLinesToPaths come next; otherwise they would be lost with the group.
        group->MoveLinesTo(m_lines);
    }
}

// Keeps inner tables ahead of the tables that enclose them. `inner` is bound before the move and
// stays valid, because only the pointer changes hands and the table keeps its address.
void KTextPage::InsertTableOrdered(std::unique_ptr<KTextTable> table)
{
    const KTextTable& inner = *table;
    InsertBeforeFirst(m_tables, std::move(table),
                      [&](const KTextTable& outer) { return outer.ContainsStrictly(inner); });
}

// Keeps a plain pointer without ownership for LayoutSection, so the table has to live until Layout
// has run.
void KTextPage::AddFlowTable(const KTextTable& table)
{
    m_flowTables.push_back(&table);
}
