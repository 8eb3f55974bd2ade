/*
 * Recognises a dashed line that was drawn as separate segments, and makes one line of it. TryAdd
 * gathers the segments of one track in order. BuildDotDashLine then reads a pattern from the first
 * few, counts how far the group follows it, and replaces that many lines by a single one of the
 * matching type. Later segments stay in the group, so a further call goes on with them.
 */
#include "analysis/lines/KTextLineGroup.h"

#include "shell/services/Log.h"

#include <algorithm>

namespace {

/// Two repetitions of the longest pattern.
constexpr std::size_t kMaxPatternSegments = 6;
constexpr float kDotLimit = 3;
constexpr float kShortDashLimit = 11;
constexpr double kLengthTolerance = 0.1;

using Segments = std::vector<KDashPattern::Segment>;

bool IsOnTrackOf(const KTextShapeLine& segment, const KTextShapeLine& first)
{
    return segment.direction != LineDirection::Slanted && segment.direction == first.direction &&
           segment.style == first.style && segment.GetPosition() == first.GetPosition();
}

Segments GatherSegments(const std::deque<KTextLinePtr>& lines)
{
    Segments segments;
    for (std::size_t i = 0; i < std::min(lines.size(), kMaxPatternSegments); ++i) {
        if (i > 0) {
            // A gap is stored with the segment before it, and the last segment keeps 0 unless a
            // wide gap ended the search. Three segments of length 5 with gaps of 3 give (5, 3),
            // (5, 3), (5, 0).
            segments.back().gap = lines[i - 1]->GetGap(*lines[i]);
            if (segments.back().gap >= KTextShapeLine::kDashLimit)
                break;
        }
        segments.push_back({lines[i]->GetLength()});
    }
    return segments;
}

/// The first `count` lengths exist, and repeat after `period` of them.
bool Repeats(const Segments& segments, std::size_t period, std::size_t count)
{
    if (segments.size() < count)
        return false;
    // With a period of 2 and a count of 4, this compares the first length with the third and the
    // second with the fourth.
    for (std::size_t i = period; i < count; ++i)
        if (!KTextLineGroup::IsSameLength(segments[i - period].length, segments[i].length))
            return false;
    return true;
}

LineType GetAlternatingStyle(LineType first, LineType second)
{
    const auto [shorter, longer] = std::minmax(first, second);
    // Lengths 2 and 8 are a dot and a dash, which make DashDot. Two dots of unequal length, or a
    // pair without a dot, end up as LongDashDash.
    if (shorter != LineType::Dot || longer == LineType::Dot)
        return LineType::LongDashDash;
    return longer == LineType::Dash ? LineType::DashDot : LineType::LongDashDot;
}

/// The number of segments in one repetition.
std::size_t GetPeriod(LineType style)
{
    // Relies on the order of LineType: types before DashDot repeat after one segment, those from
    // there up to DashDotDot after two, and the rest after three.
    if (style < LineType::DashDot)
        return 1;
    return style < LineType::DashDotDot ? 2 : 3;
}

} // namespace

// An empty group takes any segment, and that one sets the track for those that follow. On success
// the caller's pointer is empty, whether the segment was merged or moved in; on failure it is
// untouched.
bool KTextLineGroup::TryAdd(KTextLinePtr& segment)
{
    if (!m_lines.empty() && !IsOnTrackOf(*segment, *m_lines.front()))
        return false;

    // Segments mostly arrive in their order, and then none of the members has to be looked at.
    auto place = segment->GetFrom() > m_reach ? m_lines.end() : m_lines.begin();
    m_reach = std::max(m_reach, segment->GetTo());
    for (; place != m_lines.end(); ++place) {
        if ((*place)->MergeCollinear(*segment)) {
            segment.reset();
            return true;
        }
        if ((*place)->CompareOrder(*segment, 0) < 0)
            break;
    }
    m_lines.insert(place, std::move(segment));
    return true;
}

bool KTextLineGroup::IsAllConnected() const
{
    // An empty group counts as connected too.
    return std::ranges::all_of(m_lines, [](const auto& line) { return line->connectedEnds == LINE_BOTH_CONNECTED; });
}

LineType KTextLineGroup::GetDashClass(float length)
{
    // A length of 2.9 is a dot, 3 is already a dash, and 11 a long dash.
    if (length < kDotLimit)
        return LineType::Dot;
    return length < kShortDashLimit ? LineType::Dash : LineType::LongDash;
}

bool KTextLineGroup::IsSameLength(float a, float b)
{
    return IsNearlyEqual(a, b, kLengthTolerance);
}

KDashPattern KTextLineGroup::getDotDashStyle() const
{
    KDashPattern pattern{GatherSegments(m_lines)};
    const Segments& segments = pattern.segments;
    // The order of the tests matters. Two equal lengths alone are the weakest evidence and come
    // last: 8, 8, 2, 8, 8, 2 would otherwise pass for plain dashes, while here it reaches the
    // period of 3 and becomes DashDotDot.
    if (Repeats(segments, 1, 3)) {
        pattern.style = GetDashClass(segments[0].length);
        WriteLog("KTextLineGroup::getDotDashStyle",
                 FormatText("Line len=%.2f, space=%.2f, DotDash style=%d", segments[0].length, segments[0].gap,
                            static_cast<int>(pattern.style)));
    } else if (Repeats(segments, 2, 4)) {
        pattern.style = GetAlternatingStyle(GetDashClass(segments[0].length), GetDashClass(segments[1].length));
    } else if (Repeats(segments, 3, 6)) {
        pattern.style = LineType::DashDotDot;
    } else if (Repeats(segments, 1, 2)) {
        pattern.style = GetDashClass(segments[0].length);
    }
    return pattern;
}

KTextLinePtr KTextLineGroup::BuildDotDashLine()
{
    if (m_lines.empty())
        return nullptr;

    const KDashPattern pattern = getDotDashStyle();
    // Without a pattern, the gathered segments still become one dotted line. A segment that stands
    // alone keeps its own type.
    if (pattern.style == LineType::None)
        return CombineSegments(pattern.segments.size(), LineType::Dot);

    const std::size_t count = CountMatchingSegments(pattern);
    KTextLinePtr line = CombineSegments(count, pattern.style);
    WriteLog("KTextLineGroup::BuildDotDashLine",
             FormatText("DotDash segment(%d) is combined (%.2f,%.2f) - (%.2f,%.2f), color=0x%x, width=%.2f, type=%s",
                        count, line->start.x, line->start.y, line->end.x, line->end.y, line->style.color,
                        line->style.width, line->style.GetTypeName()));
    return line;
}

std::size_t KTextLineGroup::CountMatchingSegments(const KDashPattern& pattern) const
{
    const std::size_t period = GetPeriod(pattern.style);
    // The first repetition is the pattern itself, so the comparison starts after it. A pattern is
    // only found with more segments than its period, hence the gaps read here have been measured.
    for (std::size_t i = period; i < m_lines.size(); ++i) {
        const float gap = m_lines[i - 1]->GetGap(*m_lines[i]);
        const float expectedGap = pattern.segments[(i - 1) % period].gap;
        if (!IsSameLength(gap, expectedGap)) {
            WriteLog("KTextLineGroup::BuildDotDashLine",
                     FormatLog<128>("Segment space mismatch(%.2f, %.2f) index=%d/%d, offset=%d", gap, expectedGap, i,
                                    m_lines.size(), i % period));
            return i;
        }

        const float length = m_lines[i]->GetLength();
        const float expectedLength = pattern.segments[i % period].length;
        // The last segment may have any length, as the line can end anywhere; its gap has been
        // checked above.
        if (i + 1 < m_lines.size() && !IsSameLength(length, expectedLength)) {
            // A line that ends in the middle of a dash has a shorter last one.
            const bool isCutShort = expectedLength > length;
            WriteLog("KTextLineGroup::BuildDotDashLine",
                     FormatLog<128>("Segment length mismatch(%.2f, %.2f) index=%d/%d, offset=%d%s", length,
                                    expectedLength, i, m_lines.size(), i % period, isCutShort ? " - add last" : ""));
            // With lengths 5, 5, 5, 2, 5 the short one still belongs to the line, and the count is
            // 4. With 9 in its place, the count is 3 and the longer segment stays in the group.
            return isCutShort ? i + 1 : i;
        }
    }
    return m_lines.size();
}

KTextLinePtr KTextLineGroup::CombineSegments(std::size_t count, LineType type)
{
    // Even a count of 0 takes a line, so the group must not be empty.
    if (count < 2)
        return TakeFirstLine();

    KTextLineList segments;
    while (segments.size() < count)
        segments.push_back(TakeFirstLine());
    const KTextShapeLine& first = *segments.front();
    const KTextShapeLine& last = *segments.back();

    auto line = std::make_unique<KTextShapeLine>(first);
    line->style.type = type;
    // Both ends of both lines are compared, so the result does not depend on the way in which
    // either was drawn. The first and last segment suffice because TryAdd keeps the group in
    // order.
    const auto [from, to] = std::minmax({first.GetFrom(), first.GetTo(), last.GetFrom(), last.GetTo()});
    line->SetRange(from, to);
    // The segments must live until here, since the new line takes over their host objects.
    InheritHostObjects(*line, segments);
    return line;
}

KTextLinePtr KTextLineGroup::TakeFirstLine()
{
    KTextLinePtr line = std::move(m_lines.front());
    m_lines.pop_front();
    return line;
}
