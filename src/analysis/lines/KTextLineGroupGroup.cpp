#include "analysis/lines/KTextLineGroupGroup.h"

#include "layout/KTextBoxIndex.h"
#include "layout/PointLists.h"
#include "shell/services/Log.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

/// The places at which a line can be touched: a slanted one only at its ends.
std::vector<KTextRect> GetContactBoxes(const KTextShapeLine& line)
{
    if (line.direction == LineDirection::Slanted)
        return {GetPointBox(line.start), GetPointBox(line.end)};
    return {{line.start.x, line.start.y, line.end.x, line.end.y}};
}

KTextRect GetSurroundings(const KTextRect& corners)
{
    KTextRect box = corners;
    box.Unite({corners.right, corners.bottom, corners.left, corners.top});
    return box.Grown(kPositionTolerance);
}

/// The end of `line` that `other` connects. A line so short that both ends meet it counts its start only.
unsigned GetConnectedEnd(const KTextShapeLine& line, const KTextShapeLine& other)
{
    if (other.direction == line.direction)
        return 0;
    if (other.HasEndNear(line.start))
        return LINE_START_CONNECTED;
    return other.HasEndNear(line.end) ? LINE_END_CONNECTED : 0U;
}

/// Takes groups of touching lines out of a list, and leaves null in their places. Of all the lines that a scan of the
/// list would pass, it visits only those that have touched a member.
class GroupCollector {
public:
    GroupCollector(KTextLineList& lines, LineGrouping grouping)
        : m_lines(lines), m_grouping(grouping), m_isCandidate(lines.size())
    {
        for (std::size_t i = 0; i < lines.size(); ++i)
            for (const KTextRect& box : GetContactBoxes(*lines[i]))
                m_index.Add(i, box);
    }

    std::unique_ptr<KTextLineGroup> CollectFrom(std::size_t first)
    {
        auto group = std::make_unique<KTextLineGroup>();
        Take(first, *group);
        for (std::size_t place = first; !m_candidates.empty();) {
            place = PopCandidateAfter(place);
            // The member that it touched may have been changed or replaced since.
            if (Accepts(*group, *m_lines[place]))
                Take(place, *group);
        }
        return group;
    }

private:
    bool Accepts(const KTextLineGroup& group, const KTextShapeLine& line) const
    {
        return group.IsTouching(line) && (m_grouping == LineGrouping::Touching || group.HasSameStyle(line));
    }

    void Take(std::size_t place, KTextLineGroup& group)
    {
        const KTextShapeLine* member = group.Append(std::move(m_lines[place]));
        if (!member)
            return;

        // Where the style matters, all members have the same: asking them all about each crossing would take too long.
        const auto canJoin = [&](std::size_t other) {
            const KTextLinePtr& line = m_lines[other];
            return !m_isCandidate[other] && line && member->IsTouching(*line) &&
                   (m_grouping == LineGrouping::Touching || member->CompareStyle(*line) == 0);
        };
        for (const KTextRect& box : GetContactBoxes(*member))
            for (const std::size_t other : m_index.Find(GetSurroundings(box), canJoin)) {
                m_candidates.insert(other);
                m_isCandidate[other] = true;
            }
    }

    /// Past the end of the list the next scan begins.
    std::size_t PopCandidateAfter(std::size_t place)
    {
        const auto next = m_candidates.upper_bound(place);
        const std::size_t candidate =
            m_candidates.extract(next == m_candidates.end() ? m_candidates.begin() : next).value();
        m_isCandidate[candidate] = false;
        return candidate;
    }

    KTextLineList& m_lines;
    LineGrouping m_grouping;
    KTextBoxIndex m_index;
    std::set<std::size_t> m_candidates;
    std::vector<bool> m_isCandidate; ///< Keeps lines that meet in one point from being entered over and over.
};

} // namespace

KTextLineGroupGroup::Track::Track(const KTextShapeLine& segment)
    : direction(segment.direction), position(segment.GetPosition()), style(segment.style)
{
}

bool KTextLineGroupGroup::Track::operator<(const Track& other) const
{
    if (direction != other.direction)
        return direction < other.direction;
    if (const int order = CompareFloatsAscending(position, other.position))
        return order > 0;
    return style.Compare(other.style) > 0;
}

void KTextLineGroupGroup::MarkLineEnds(const KTextLineList& lines, KTextShapeLine& line)
{
    for (auto other = lines.begin(); other != lines.end() && line.connectedEnds != LINE_BOTH_CONNECTED; ++other)
        line.connectedEnds |= GetConnectedEnd(line, **other);
}

void KTextLineGroupGroup::MarkAllLineEnds(const KTextLineList& lines)
{
    KTextBoxIndex ends;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ends.Add(i, GetPointBox(lines[i]->start));
        ends.Add(i, GetPointBox(lines[i]->end));
    }

    for (const auto& line : lines) {
        const auto mark = [&](const KTextPathPoint& point, LineEndFlag flag) {
            const auto connects = [&](std::size_t other) { return GetConnectedEnd(*line, *lines[other]) == flag; };
            if (ends.FindFirst(GetSurroundings(GetPointBox(point)), connects))
                line->connectedEnds |= flag;
        };
        mark(line->start, LINE_START_CONNECTED);
        mark(line->end, LINE_END_CONNECTED);
    }
}

void KTextLineGroupGroup::MakeLineSegmentAsGroup(KTextLineList& lines)
{
    for (KTextLinePtr& line : lines) {
        if (!line->IsDashSegment())
            continue;
        line->NormalizeEnds();
        if (FindGroup(line))
            continue;

        KTextLineGroup& group = *m_groups.emplace_back(std::make_unique<KTextLineGroup>());
        m_dashGroups.emplace(Track(*line), &group);
        group.TryAdd(line);
    }
    std::erase(lines, nullptr);
    WriteLog("KTextLineGroupGroup::MakeLineSegmentAsGroup",
             FormatText("LineGroup=%d, remained=%d", m_groups.size(), lines.size()));
}

KTextLineGroup* KTextLineGroupGroup::FindGroup(KTextLinePtr& segment)
{
    const auto found = m_dashGroups.find(Track(*segment));
    return found != m_dashGroups.end() && found->second->TryAdd(segment) ? found->second : nullptr;
}

void KTextLineGroupGroup::GroupTouchingLines(KTextLineList& lines, LineGrouping grouping)
{
    // Crossings are only found between lines in normal order. A diagonal is told by the order of its ends.
    for (const KTextLinePtr& line : lines)
        if (line->direction != LineDirection::Slanted)
            line->NormalizeEnds();

    GroupCollector collector(lines, grouping);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i])
            m_groups.push_back(collector.CollectFrom(i));
    lines.clear();
}

KOwnedList<KTextLineGroup> KTextLineGroupGroup::TakeGroups()
{
    m_dashGroups.clear();
    return std::exchange(m_groups, {});
}

void KTextLineGroupGroup::Dump() const
{
    WriteLog("KTextLineGroupGroup::Dump", FormatText("Number of Group = %d", m_groups.size()));
    std::ranges::for_each(m_groups, &KTextLineGroup::Dump);
}

void KTextLineGroupGroup::DeleteAll()
{
    m_dashGroups.clear();
    m_groups.clear();
}
