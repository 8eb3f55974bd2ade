/*
 * Collects lines that touch, and joins them into a polyline where they chain up. Append compares a
 * new line with the members of its direction, then drops it, lets it replace members, extends a
 * member with it or inserts it in order. MakePath takes the chained lines out of the group and
 * leaves the others, which MoveLinesTo can hand on. The group owns its lines until then.
 */
#include "analysis/lines/KTextLineGroup.h"

#include "layout/KTextPath.h"
#include "shell/services/Log.h"

#include <algorithm>
#include <iterator>

namespace {

/// A line continues another across a gap of at most this.
constexpr float kMaxJoinGap = 2;

/// How a new line lies to a member of its direction.
enum class Relation { Before, After, Covered, Covers, ContinuesEnd, ContinuesStart };

bool Covers(const KTextShapeLine& line, const KTextShapeLine& other)
{
    return line.GetFrom() <= other.GetFrom() + kPositionTolerance && line.GetTo() >= other.GetTo() - kPositionTolerance;
}

// A member from 10 to 20 reaches from 8 to 22.
bool Reaches(const KTextShapeLine& member, float coordinate)
{
    return member.GetFrom() - kMaxJoinGap <= coordinate && coordinate <= member.GetTo() + kMaxJoinGap;
}

// Expects both lines to run from the smaller to the larger coordinate, which Append sees to. For
// members of another position it gives just the order; on the same position, coverage is tested
// before continuation.
Relation GetRelation(const KTextShapeLine& line, const KTextShapeLine& member)
{
    if (!IsNearlyEqual(member.GetPosition(), line.GetPosition()))
        return member.GetPosition() > line.GetPosition() + kPositionTolerance ? Relation::Before : Relation::After;
    // Style plays no part in coverage. Of two lines with the same range the member wins, because
    // this test comes first.
    if (Covers(member, line))
        return Relation::Covered;
    if (Covers(line, member))
        return Relation::Covers;
    // Only lines of one style are joined. A member from 10 to 20 and a line from 21 to 30 give
    // ContinuesEnd, and the member then runs from 10 to 30.
    if (member.style == line.style) {
        if (Reaches(member, line.GetFrom()) && line.GetTo() > member.GetTo() + kPositionTolerance)
            return Relation::ContinuesEnd;
        if (Reaches(member, line.GetTo()) && line.GetFrom() < member.GetFrom() - kPositionTolerance)
            return Relation::ContinuesStart;
    }
    return member.GetFrom() > line.GetFrom() - kPositionTolerance ? Relation::Before : Relation::After;
}

KPointList ToFigure(const KPointChain& chain)
{
    KPointList points;
    for (const KTextPathPoint& point : chain)
        points.push_back({point.x, point.y, points.empty() ? HVD_POINT_MOVE : HVD_POINT_LINE});
    // A chain that returns to its start is closed by a flag on its last point. The chain must not
    // be empty; MakePath ensures that by asking for two chained lines first.
    if (IsNearPoint(points.front(), points.back(), kPositionTolerance))
        points.back().flag |= HVD_POINT_CLOSE;
    return points;
}

} // namespace

std::size_t KTextLineGroup::MoveLinesTo(KTextLineList& list)
{
    // Counted before the move, which leaves only empty pointers behind to be cleared.
    const std::size_t count = m_lines.size();
    std::ranges::move(m_lines, std::back_inserter(list));
    m_lines.clear();
    return count;
}

void KTextLineGroup::Dump() const
{
    WriteLog("KTextLineGroup::Dump", FormatLog<64>("Number of Line = %d", m_lines.size()));
    std::ranges::for_each(m_lines, &KTextBase::Dump);
}

// The answered pointer belongs to a member, and a later call whose line covers that member deletes
// it.
const KTextShapeLine* KTextLineGroup::Append(KTextLinePtr line)
{
    const bool isSlanted = line->direction == LineDirection::Slanted;
    // GetRelation takes the ends as low and high. Slanted lines are not compared that way: they
    // keep their ends and go to the back of the list.
    if (!isSlanted && line->GetFrom() > line->GetTo())
        line->SetRange(line->GetTo(), line->GetFrom());
    if (HoldsClone(*line))
        return nullptr;

    for (auto place = m_lines.begin(); !isSlanted && place != m_lines.end();) {
        KTextShapeLine& member = **place;
        // Members of another direction are stepped over, so the order holds among the lines of one
        // direction.
        switch (member.direction == line->direction ? GetRelation(*line, member) : Relation::After) {
        case Relation::Before:
            return m_lines.insert(place, std::move(line))->get();
        case Relation::After:
            ++place;
            break;
        case Relation::Covered:
            return nullptr;
        case Relation::Covers:
            // The line may cover several members, so the search goes on: 0 to 40 removes both 0 to
            // 10 and 20 to 30 before it is inserted itself.
            place = m_lines.erase(place);
            break;
        case Relation::ContinuesEnd:
            member.SetEnds(member.start, line->end);
            return &member;
        case Relation::ContinuesStart:
            member.SetEnds(line->start, member.end);
            return &member;
        }
    }
    return m_lines.emplace_back(std::move(line)).get();
}

bool KTextLineGroup::HoldsClone(KTextShapeLine& line) const
{
    // Testing the x first spares a large group nearly all of the full comparisons.
    const auto clone = std::ranges::find_if(
        m_lines, [&](const auto& member) { return member->start.x == line.start.x && member->Compare(line) == 0; });
    if (clone == m_lines.end())
        return false;
    WriteLog("KTextLineGroup::Append", FormatText("Clone deleted : LineObject (%.2f,%.2f), (%.2f,%.2f)", line.start.x,
                                                  line.start.y, line.end.x, line.end.y));
    return true;
}

bool KTextLineGroup::IsTouching(const KTextShapeLine& line) const
{
    // From the back, since a line mostly touches the one that was drawn before it.
    return std::any_of(m_lines.rbegin(), m_lines.rend(), [&](const auto& member) { return member->IsTouching(line); });
}

bool KTextLineGroup::HasSameStyle(const KTextShapeLine& line) const
{
    return std::ranges::any_of(m_lines, [&](const auto& member) { return member->CompareStyle(line) == 0; });
}

std::unique_ptr<KTextPath> KTextLineGroup::MakePath()
{
    KPointChain chain;
    std::vector<KTextLinePtr*> chained;
    for (KTextLinePtr& line : m_lines)
        if (line->AddToPointChain(chain))
            chained.push_back(&line);
    // Nothing has been moved yet, so the group is still whole when no path comes about.
    if (chained.size() < 2)
        return nullptr;

    // Takes the style before the lines are moved out, since the first pointer may be empty
    // afterwards.
    auto path = std::make_unique<KTextPath>(ToFigure(chain), PathPaint::Stroke, m_lines.front()->style);
    WriteLogW(u"KTextLineGroup::MakePath",
              FormatTextW("[MakePath] pts[%d], bound left=%.2f, top=%.2f, right=%.2f, bottom=%.2f)", m_lines.size(),
                          path->left, path->top, path->GetRight(), path->GetBottom()));

    KTextLineList used;
    for (KTextLinePtr* line : chained)
        used.push_back(std::move(*line));
    // The emptied pointers are removed only now, because erasing any earlier would invalidate the
    // addresses in `chained`.
    std::erase(m_lines, nullptr);
    InheritHostObjects(*path, used);
    return path;
}

void KTextLineGroup::InheritHostObjects(KTextBase& heir, const KTextLineList& lines)
{
    // The list must hold at least one line. The first sets the page object, and the others add
    // theirs to it.
    heir.SetPageObject(lines.front()->pageObject);
    for (std::size_t i = 1; i < lines.size(); ++i)
        heir.TakeHostObjects(*lines[i]);
}
