/*
 * Prepares a table's ruling so that its lines and positions form a closed grid. Close positions
 * are merged first, then the four outer edges are completed with invisible lines, and last the
 * line ends are snapped to the positions that result. Lines and position lists change together,
 * because lines are looked up by their exact position. The edge completion also relies on the
 * order of the line list, and inserts its lines where they fit into it.
 */
#include "analysis/lines/KTableCellInfo.h"

#include "layout/PointLists.h"
#include "shell/services/Log.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

constexpr float kDoubleLineDistance = 2;
constexpr float kDoubleLineWidth = 1.42F;
/// Lines that reach further than this beyond the outermost position make a row or a column of their own.
constexpr float kMaxOverhang = 3;
constexpr CHwpxLineStyle kInvisible{kWhite, 0, LineType::None};

// The comparison is exact, which works because callers pass a value from the position list and the
// lines lie exactly on those.
bool LiesAt(const KTextShapeLine& line, LineDirection direction, float position)
{
    return line.direction == direction && line.GetPosition() == position;
}

void MergeClosePositions(KTextLineList& lines, LineDirection direction, std::vector<float>& positions)
{
    for (std::size_t i = 0; i + 1 < positions.size(); ++i) {
        if (!IsNearlyEqual(positions[i], positions[i + 1], kDoubleLineDistance))
            continue;
        // The second line of the pair goes and the first one becomes double, so the merged line
        // stays at the smaller position.
        KTableCellInfo::EraseLine(lines, direction, positions[i + 1]);
        KTableCellInfo::MakeDoubleLine(lines, direction, positions[i]);
        // The index moves on after a merge, so a position takes in one follower at most: of 10, 11
        // and 11.5, the 10 absorbs 11, and 11.5 stays.
        positions.erase(positions.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
}

/// The smallest start and the largest end of the horizontal lines, or of all others.
std::pair<float, float> GetExtent(const KTextLineList& lines, bool horizontal)
{
    // Starts empty rather than at zero, which would otherwise pull the smallest start down to 0.
    // Lines from 10 to 50 and from 30 to 90 give 10 and 90; no lines at all give 0 and 0.
    std::optional<std::pair<float, float>> extent;
    for (const auto& line : lines) {
        if (line->IsHorizontalLine() != horizontal)
            continue;
        const auto [from, to] = extent.value_or(std::pair{line->GetFrom(), line->GetTo()});
        extent = {std::min(from, line->GetFrom()), std::max(to, line->GetTo())};
    }
    return extent.value_or(std::pair{0.0F, 0.0F});
}

/// One side of the frame around the lines.
struct FrameEdge {
    LineDirection direction;
    float coordinate; ///< Across the edge: as far as the lines reach.
    float from;
    float to;

    // Lets the edge code work with one coordinate along the edge. At coordinate 5, the point 20
    // along is (5, 20) on a vertical edge and (20, 5) on a horizontal one.
    KTextPathPoint GetPoint(float along, int flag = 0) const
    {
        return direction == LineDirection::Horizontal ? KTextPathPoint{along, coordinate, flag}
                                                      : KTextPathPoint{coordinate, along, flag};
    }

    KTextLinePtr MakeLine(float start, float end) const
    {
        return std::make_unique<KTextShapeLine>(GetPoint(start, HVD_POINT_MOVE), GetPoint(end, HVD_POINT_LINE),
                                                kInvisible);
    }
};

enum class EdgeSide { Leading, Trailing };

/// Goes once along the lines that lie on the outermost position, and fills the gaps between them.
class EdgeWalk {
public:
    EdgeWalk(KTextLineList& lines, const FrameEdge& edge, EdgeSide side, float position)
        : m_lines(lines), m_edge(edge), m_side(side), m_position(position), m_covered(edge.from)
    {
    }

    void Run()
    {
        for (auto place = m_lines.begin(); place != m_lines.end(); ++place) {
            // The insertion can invalidate the iterator, so the walk goes on from the returned
            // one, which points at the filler.
            if (IsEdgeLine(**place) && HasGapBefore(**place))
                place = m_lines.insert(place, m_edge.MakeLine(m_covered, (*place)->GetFrom()));

            if (IsEdgeLine(**place)) {
                m_covered = (*place)->GetTo();
                if (m_covered + kMaxOverhang >= m_edge.to)
                    break;
            } else if (m_side == EdgeSide::Leading && (*place)->direction == m_edge.direction) {
                // A line of the same direction off the edge means that the edge's own lines are
                // over. The closing piece goes in before it to keep the list in order, and the
                // walk must stop because the iterator may no longer be valid.
                Close(place);
                break;
            }
        }
        // Lines on the last position come at the end of their direction, so the closing piece can
        // simply be appended.
        if (m_side == EdgeSide::Trailing)
            Close(m_lines.end());
    }

private:
    bool IsEdgeLine(const KTextShapeLine& line) const
    {
        return line.direction == m_edge.direction && IsNearlyEqual(line.GetPosition(), m_position);
    }

    bool HasGapBefore(const KTextShapeLine& line) const
    {
        const bool isTop = m_side == EdgeSide::Leading && m_edge.direction == LineDirection::Horizontal;
        const float start = line.GetFrom();
        // The search through the list keeps a filler from being added where an equal line exists
        // already.
        return !IsNearlyEqual(start, m_covered) && !(isTop && start <= m_covered) &&
               !KTableCellInfo::HasLine(m_lines, m_edge.GetPoint(m_covered), m_edge.GetPoint(start));
    }

    void Close(KTextLineList::iterator place)
    {
        if (!IsNearlyEqual(m_covered, m_edge.to))
            m_lines.insert(place, m_edge.MakeLine(m_covered, m_edge.to));
    }

    KTextLineList& m_lines;
    FrameEdge m_edge;
    EdgeSide m_side;
    float m_position;
    float m_covered; ///< Where the last line on the edge ended.
};

void CompleteLeadingEdge(KTextLineList& lines, std::vector<float>& positions, const FrameEdge& edge)
{
    // With the first position at 10, lines that reach out to 5 get a new edge there, since 7 > 5.
    // If they reach only to 8, the lines at 10 serve as the edge and just have their gaps filled.
    if (positions.front() - kMaxOverhang > edge.coordinate) {
        lines.insert(lines.begin(), edge.MakeLine(edge.from, edge.to));
        // Goes in at the front together with its line, which keeps the positions ascending.
        positions.insert(positions.begin(), edge.coordinate);
    } else {
        EdgeWalk(lines, edge, EdgeSide::Leading, positions.front()).Run();
    }
}

void CompleteTrailingEdge(KTextLineList& lines, std::vector<float>& positions, const FrameEdge& edge)
{
    if (edge.coordinate > positions.back() + kMaxOverhang) {
        lines.push_back(edge.MakeLine(edge.from, edge.to));
        positions.push_back(edge.coordinate);
    } else {
        EdgeWalk(lines, edge, EdgeSide::Trailing, positions.back()).Run();
    }
}

float Snap(float value, std::span<const float> positions)
{
    if (positions.size() < 2)
        return value;
    // The search skips the first position so that the one found has a predecessor. Among 0, 50 and
    // 100, the value 60 goes back to 50, and 75 goes on to 100 because a tie favours the later
    // one. A value below the first position becomes the first; one beyond the last stays as it is.
    const auto next = std::partition_point(positions.begin() + 1, positions.end(),
                                           [&](float position) { return value > position + kPositionTolerance; });
    if (next == positions.end() || IsNearlyEqual(value, *next))
        return value;
    const float previous = *(next - 1);
    return value - previous >= *next - value ? *next : previous;
}

} // namespace

void KTableCellInfo::MergeCloseLines(KTableRuling& ruling)
{
    MergeClosePositions(ruling.lines, LineDirection::Horizontal, ruling.rowPositions);
    MergeClosePositions(ruling.lines, LineDirection::Vertical, ruling.columnPositions);
}

void KTableCellInfo::EraseLine(KTextLineList& lines, LineDirection direction, float position)
{
    // Finding nothing is only logged, and the caller goes on to drop the position all the same.
    if (std::erase_if(lines, [&](const auto& line) { return LiesAt(*line, direction, position); }) == 0)
        WriteLog("KTableCellInfo::EraseLine", FormatLog<128>("No lines are erased (pos=%.2f)", position));
}

void KTableCellInfo::MakeDoubleLine(KTextLineList& lines, LineDirection direction, float position)
{
    for (const auto& line : lines)
        if (LiesAt(*line, direction, position))
            line->style.Set(line->style.color, kDoubleLineWidth, LineType::DoubleSlim);
}

void KTableCellInfo::AddFrameLines(KTableRuling& ruling)
{
    // Both extents are measured before the first frame line goes in, so all four edges describe
    // the same box. Horizontal lines tell how far it reaches sideways, the others how far up and
    // down.
    const auto [left, right] = GetExtent(ruling.lines, true);
    const auto [top, bottom] = GetExtent(ruling.lines, false);
    CompleteLeadingEdge(ruling.lines, ruling.columnPositions, {LineDirection::Vertical, left, top, bottom});
    CompleteTrailingEdge(ruling.lines, ruling.columnPositions, {LineDirection::Vertical, right, top, bottom});
    CompleteLeadingEdge(ruling.lines, ruling.rowPositions, {LineDirection::Horizontal, top, left, right});
    CompleteTrailingEdge(ruling.lines, ruling.rowPositions, {LineDirection::Horizontal, bottom, left, right});
}

bool KTableCellInfo::HasLine(const KTextLineList& lines, const KTextPathPoint& start, const KTextPathPoint& end)
{
    // Start is compared with start and end with end, so a line drawn the other way round does not
    // match.
    return std::ranges::any_of(
        lines, [&](const auto& line) { return IsCoincident(line->start, start) && IsCoincident(line->end, end); });
}

void KTableCellInfo::SnapLines(KTableRuling& ruling)
{
    // Only the end moves. With rows at 10, 30 and 50, a vertical line that ends at 45 is drawn out
    // to 50, and can then count as a divider of the second row.
    for (const auto& line : ruling.lines) {
        if (line->IsHorizontalLine())
            line->end.x = Snap(line->end.x, ruling.columnPositions);
        else
            line->end.y = Snap(line->end.y, ruling.rowPositions);
    }
}
