/*
 * Joins objects that were drawn separately but belong together: outlines with filled shapes,
 * touching lines into paths, rectangles in one column with each other, and texts with their
 * shadows. The passes that search by position move objects out of a list and leave nulls behind,
 * so that the places an index has handed out stay valid. Only after the search are the nulls
 * erased and the results merged back with MoveObjectsSorted.
 */
#include "analysis/page/KTextPage.h"

#include "analysis/lines/KTextLineGroupGroup.h"
#include "layout/KTextPath.h"
#include "layout/KTextRun.h"
#include "layout/KTextShapeLine.h"
#include "layout/ObjectLists.h"
#include "shell/services/Log.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

/// No shadow lies further from its text.
constexpr float kShadeReach = 3;

// The box has no width, so a search with it meets rectangles that begin at the same left edge and
// not those that merely overlap.
KTextRect GetLeftEdge(KTextBase& object)
{
    return KTextRect::FromSize(object.left, object.top, 0, object.height);
}

/// The places of the lines that start at one of the path's points, as those on its edges do.
std::set<std::size_t> FindLinesAtCorners(KListIndex<KTextShapeLine>& lineStarts, const KTextPath& path)
{
    // A line that starts near two points must be offered only once, since its entry may be null
    // after the first time. The set also yields the places in list order.
    std::set<std::size_t> places;
    for (const KTextPathPoint& point : path.points)
        for (const std::size_t place : lineStarts.FindPlaces(GetPointBox(point).Grown(kPositionTolerance)))
            places.insert(place);
    return places;
}

// TakeOutlineFromTwin empties a path that has given its outline away. It is erased only after the
// loop over m_shapes has ended.
bool IsEmptiedPath(const KTextObjectPtr& shape)
{
    const KTextPath* path = ObjectCast<KTextPath>(shape.get());
    return path && path->points.empty();
}

// Outlined rectangles are left out, because their borders would vanish where two of them are
// joined.
bool IsPlainRectangle(const KTextBase& shape)
{
    const KTextPath* path = ObjectCast<KTextPath>(&shape);
    return path && path->filled && !path->outlined && path->IsRectangle();
}

} // namespace

/// The texts that have not yet been looked at for shadows.
struct KTextPage::ShadeQueue {
    // The list must hold no nulls at this point, because its size is taken as the number of texts
    // still waiting.
    explicit ShadeQueue(KOwnedList<KTextRun>& list) : texts(list), corners(list, GetTopLeftCorner), count(list.size())
    {
    }

    // The place must still hold a text, or count would no longer match the entries that are left.
    std::unique_ptr<KTextRun> Take(std::size_t place)
    {
        --count;
        return std::move(texts[place]);
    }

    // Needs count above zero; otherwise the loop would run past the end of the list.
    std::unique_ptr<KTextRun> TakeFirst()
    {
        while (!texts[front])
            ++front;
        return Take(front);
    }

    KOwnedList<KTextRun>& texts;
    KListIndex<KTextRun> corners;
    std::size_t count;
    // The entries before this place are null, so the search for the next text need not start over.
    std::size_t front = 0;
};

void KTextPage::MergeShapeOutline()
{
    LineIndex lineStarts(m_lines, [](KTextShapeLine& line) { return GetPointBox(line.start); });
    ObjectIndex shapeCorners(m_shapes, GetTopLeftCorner);
    for (const KTextObjectPtr& shape : m_shapes)
        if (KTextPath* path = ObjectCast<KTextPath>(shape.get()); path && path->filled)
            MergeOutlineOfShape(*path, lineStarts, shapeCorners);
    std::erase(m_lines, nullptr);
    std::erase_if(m_shapes, IsEmptiedPath);
}

// Border lines are tried first, and a second path of the same bounds only when they make no
// outline.
bool KTextPage::MergeOutlineOfShape(KTextPath& path, LineIndex& lineStarts, ObjectIndex& shapeCorners)
{
    for (const std::size_t place : FindLinesAtCorners(lineStarts, path))
        path.AddBorderLine(m_lines[place]);

    if (path.TakeOutlineFromBorderLines()) {
        WriteLog("KTextPage::MergeShapeOutline", FormatLog<128>("%d Border Lines are converted as outline of shape %d",
                                                                path.borderLines.size(), path.id));
        return true;
    }
    // Lines that gave no outline are still drawn objects, so they go back to the page.
    MoveObjectsSorted(m_lines, path.borderLines, SortOrder::Append);
    return TakeOutlineFromTwin(path, shapeCorners);
}

bool KTextPage::TakeOutlineFromTwin(KTextPath& path, ObjectIndex& shapeCorners)
{
    KTextPath* twin = ObjectCast<KTextPath>(
        shapeCorners.FindFirst(GetTopLeftCorner(path).Grown(kPositionTolerance), [&](const KTextBase& shape) {
            // The path cannot find itself here, because it is filled and a twin must not be.
            const KTextPath* other = ObjectCast<KTextPath>(&shape);
            return other && !other->filled && path.IsSameBound(*other);
        }));
    if (!twin)
        return false;
    path.SetOutline(twin->outline);
    // The empty points mark the twin for IsEmptiedPath; without this the outline would be drawn
    // twice.
    twin->ClearPoints();
    return true;
}

void KTextPage::ConvertLinesToPaths()
{
    KTextLineGroupGroup groups;
    groups.GroupTouchingLines(m_lines, LineGrouping::TouchingInSameStyle);
    groups.Dump();
    for (const auto& group : groups.TakeGroups()) {
        if (auto path = group->MakePath())
            m_shapes.push_back(std::move(path));
        // This runs for each group, with or without a path, and has to follow MakePath, which
        // needs the lines in the group.
        group->MoveLinesTo(m_lines);
    }
}

void KTextPage::MergeRectangleShapes()
{
    KTextObjectList kept;
    ObjectIndex leftEdges(kept, GetLeftEdge);
    for (KTextObjectPtr& shape : m_shapes)
        if (IsPlainRectangle(*shape))
            AddOrMergeRectangle(kept, leftEdges, std::move(shape));
    // Five plain rectangles, three of which join into one, are logged as 3 from 5.
    const std::size_t candidateCount = std::erase(m_shapes, nullptr);

    if (!kept.empty())
        WriteLog("KTextPage::MergeRectangleShapes",
                 FormatLog<128>("Merged Rectangle %d from %d", kept.size(), candidateCount));
    MoveObjectsSorted(m_shapes, kept, SortOrder::Append);
}

void KTextPage::AddOrMergeRectangle(KTextObjectList& list, ObjectIndex& leftEdges, KTextObjectPtr rectangle)
{
    const KTextRect edge = GetLeftEdge(*rectangle);
    // The comparison is exact: rectangles at 10 and 10.01 stay apart, even though the search finds
    // both.
    const auto isInLine = [&](const KTextBase& other) {
        return other.left == rectangle->left && other.width == rectangle->width;
    };
    // The search is a little wider than the rule, because a merged rectangle's height is rounded anew.
    for (const std::size_t place : leftEdges.FindPlaces(edge.Grown(kPositionTolerance), isInLine)) {
        // The casts hold because only shapes that passed IsPlainRectangle get into this list. A
        // rectangle that is merged is destroyed on return.
        if (static_cast<KTextPath&>(*list[place]).MergeRectangle(static_cast<KTextPath&>(*rectangle))) {
            // If 20 to 40 joins 0 to 20, a third piece at 40 finds the entry only because its
            // indexed edge now reaches that far.
            leftEdges.Extend(place, edge);
            return;
        }
    }
    list.push_back(std::move(rectangle));
}

void KTextPage::CombineShadeTexts()
{
    ShadeQueue queue(m_texts);
    KOwnedList<KTextRun> kept;
    KOwnedList<KTextRun> group;
    int groupCount = 0;
    // A single remaining text can have no copy. It stays in m_texts and survives the erase, while
    // the texts already examined come back from kept.
    for (; queue.count > 1 && FindNextShadeGroup(queue, kept, group); ++groupCount)
        KeepShadeOrigin(kept, std::exchange(group, {}));

    std::erase(m_texts, nullptr);
    MoveObjectsSorted(m_texts, kept, SortOrder::Append);
    if (groupCount > 0)
        WriteLog("KTextPage::CombineShadeTexts", FormatLog<64>("Shading Object found : %d", groupCount));
}

bool KTextPage::FindNextShadeGroup(ShadeQueue& queue, KOwnedList<KTextRun>& list, KOwnedList<KTextRun>& group)
{
    while (queue.count > 0) {
        group.push_back(queue.TakeFirst());
        CollectShadeCopies(queue, *group.front(), group);
        if (group.size() > 1)
            return true;
        // A text without copies goes to the kept ones, and the group is empty again for the next
        // text.
        MoveObjectsSorted(list, group, SortOrder::Append);
    }
    return false;
}

// The text has already left the queue, so it is not found as its own copy. The reference to it
// survives the growth of the group, which moves only pointers.
void KTextPage::CollectShadeCopies(ShadeQueue& queue, const KTextRun& text, KOwnedList<KTextRun>& group)
{
    const auto isCopy = [&](const KTextRun& other) { return text.IsAtSamePosition(other) && text.IsSameText(other); };
    for (const std::size_t place : queue.corners.FindPlaces(GetTopLeftCorner(text).Grown(kShadeReach), isCopy))
        group.push_back(queue.Take(place));
}

void KTextPage::KeepShadeOrigin(KOwnedList<KTextRun>& list, KOwnedList<KTextRun> group)
{
    if (group.empty()) {
        DebugPrint("Cannot found Shade Origin Object");
        return;
    }
    // The highest id belongs to the text painted last, which lies on top of its shadows. The
    // others are destroyed with the group. The check above is needed because an empty group has no
    // largest element to dereference.
    list.push_back(std::move(*std::ranges::max_element(group, {}, &KTextBase::id)));
}
