/*
 * Keeps a layout as a list of horizontal ranges with one tolerance, and compares, unites and
 * widens such layouts. CanMerge tries the union on a copy, while Merge carries it out without
 * asking whether the columns stay apart, so that question has to come first. The gap test, the
 * extent and the margin step all read neighbours by index and therefore need the ranges in order
 * from left to right.
 */
#include "analysis/flow/KMultiColumn.h"

#include "layout/Geometry.h"
#include "shell/services/Log.h"

#include <algorithm>

namespace {

/// Two layouts are the same when their edges differ by at most this share of the tolerance.
constexpr float kSameEdgeShare = 0.25F;

// A column takes a fifth of a wide gap to its right, and a tenth of a medium one.
constexpr float kWideGap = 50;
constexpr float kWideGapDivisor = 5;
constexpr float kMediumGap = 20;
constexpr float kMediumGapDivisor = 10;

float GetShareOfGap(float gap)
{
    // Both limits are exclusive: a gap of 60 gives 12, a gap of 50 still counts as medium and
    // gives 5, and a gap of 20 or less, also a negative one, gives nothing.
    if (gap > kWideGap)
        return gap / kWideGapDivisor;
    return gap > kMediumGap ? gap / kMediumGapDivisor : 0;
}

KColumnRange Between(float start, float end)
{
    return {start, end - start};
}

} // namespace

bool KColumnRange::Holds(float from, float to) const
{
    return IsWithinRange(position, Right(), from, to, kPositionTolerance);
}

bool KMultiColumn::IsSame(const KMultiColumn& other) const
{
    // Uses this layout's own tolerance, so swapping the two layouts can change the answer. With a
    // tolerance of 10, edges up to 2.5 apart are the same.
    const auto isSameEdge = [&](float a, float b) { return std::abs(a - b) <= tolerance * kSameEdgeShare; };
    // The last column's right edge is wherever its lines happen to end.
    return std::ranges::equal(ranges, other.ranges, [&](const KColumnRange& own, const KColumnRange& others) {
        // The last column is recognised by its address, so the lambda has to take its elements by
        // reference.
        return isSameEdge(own.position, others.position) &&
               (&own == &ranges.back() || isSameEdge(own.Right(), others.Right()));
    });
}

bool KMultiColumn::IsSamePositions(const KMultiColumn& other) const
{
    // Looser than IsSame: the full tolerance applies, and right edges play no part. Layouts with
    // different numbers of columns never match.
    return std::ranges::equal(ranges, other.ranges, [&](const KColumnRange& own, const KColumnRange& others) {
        return std::abs(own.position - others.position) <= tolerance;
    });
}

bool KMultiColumn::CanMerge(const KMultiColumn& other) const
{
    if (IsSame(other))
        return true;
    // Has to be asked before the union, because two columns absorbed by one leave a union with no
    // narrow gap to find. With 0 to 200 here and 10 to 80 and 120 to 190 there, the union is just
    // 0 to 200. The opposite case, a wide column there over two of these, leaves overlapping
    // ranges that HasEnoughGap refuses.
    if (SwallowsColumnsOf(other))
        return false;
    KMultiColumn united = *this;
    united.Unite(other);
    return united.HasEnoughGap();
}

bool KMultiColumn::SwallowsColumnsOf(const KMultiColumn& other) const
{
    std::vector<int> held(ranges.size());
    for (const KColumnRange& column : other.ranges) {
        const auto holder = std::ranges::find_if(ranges, [&](const KColumnRange& own) {
            return IsWithinRange(own.position, own.Right(), column.position, column.Right(), tolerance);
        });
        // The count goes up only when a holder was found; the second column inside the same holder
        // settles it.
        if (holder != ranges.end() && ++held[holder - ranges.begin()] > 1)
            return true;
    }
    return false;
}

bool KMultiColumn::HasEnoughGap() const
{
    const auto isTooClose = [&](const KColumnRange& previous, const KColumnRange& next) {
        // Overlapping columns have a negative gap and so count as too close, while a gap equal to
        // the tolerance is enough. A previous column that ends at or left of zero is not tested.
        return previous.Right() > 0 && tolerance > next.position - previous.Right();
    };
    return std::ranges::adjacent_find(ranges, isTooClose) == ranges.end();
}

void KMultiColumn::AddInterval(float start, float end, bool merge)
{
    const auto overlaps = [&](const KColumnRange& column) { return start < column.Right() && end > column.position; };
    // Without merge the predicate never holds, so the interval goes to the end. With it, the
    // search stops at the first column that overlaps or that starts beyond the interval, which is
    // the place that keeps the order. Only that one column is widened: adding 40 to 120 to the
    // columns 0 to 50 and 100 to 150 gives 0 to 120 and leaves the second as it was.
    const auto place = std::ranges::find_if(
        ranges, [&](const KColumnRange& column) { return merge && (overlaps(column) || column.position > end); });
    if (place != ranges.end() && overlaps(*place))
        *place = Between(std::min(place->position, start), std::max(place->Right(), end));
    else
        ranges.insert(place, Between(start, end));
}

void KMultiColumn::AddColumns(const KMultiColumn& other)
{
    for (const KColumnRange& column : other.ranges)
        AddInterval(column.position, column.Right(), true);
}

void KMultiColumn::Merge(const KMultiColumn& other)
{
    if (!IsSame(other))
        Unite(other);
}

void KMultiColumn::Unite(const KMultiColumn& other)
{
    AddColumns(other);
    // The smaller tolerance wins, so the gap test in CanMerge works with the less demanding of the
    // two limits.
    tolerance = std::min(tolerance, other.tolerance);
}

void KMultiColumn::MakeMarginWidth(float leftBound, float rightBound)
{
    WriteLogW(u"KMultiColumn::MakeMarginWidth", FormatLogW<256>("Before : %s", Format()));
    if (ranges.size() >= 2) {
        // The left edge only ever moves outwards, and the right edge stays, because the width is
        // computed anew from it.
        ranges.front() = Between(std::min(leftBound, ranges.front().position), ranges.front().Right());
        // Only widths change here, so each gap is measured to a left edge that the loop leaves
        // alone. A column ending at 200 before one at 260 grows by 12, to 212.
        for (std::size_t i = 0; i + 1 < ranges.size(); ++i)
            ranges[i].width += GetShareOfGap(ranges[i + 1].position - ranges[i].Right());
        ranges.back().width = rightBound - ranges.back().position;
    }
    WriteLogW(u"KMultiColumn::MakeMarginWidth", FormatLogW<256>("After : %s", Format()));
}

std::optional<std::size_t> KMultiColumn::FindColumn(float from, float to) const
{
    const auto found = std::ranges::find_if(ranges, [&](const KColumnRange& column) { return column.Holds(from, to); });
    if (found == ranges.end())
        return std::nullopt;
    return found - ranges.begin();
}

std::optional<KColumnRange> KMultiColumn::GetExtent() const
{
    if (ranges.empty())
        return std::nullopt;
    return Between(ranges.front().position, ranges.back().Right());
}

bool KMultiColumn::IsSameColumn(const KTextRect& a, const KTextRect& b) const
{
    // One column must hold both boxes. A box that reaches across two columns is in neither, so it
    // matches nothing once there are columns.
    return ranges.empty() ||
           std::ranges::any_of(ranges, [&](const KColumnRange& column) { return column.Holds(a) && column.Holds(b); });
}

std::u16string KMultiColumn::Format() const
{
    std::u16string text;
    for (const KColumnRange& column : ranges)
        text += (text.empty() ? u"" : u", ") + FormatLogW<64>("Pos=%.2f,Width=%.2f", column.position, column.width);
    return text;
}

void KMultiColumn::Dump() const
{
    WriteLogW(u"KMultiColumn::Dump", FormatLogW<256>("%s", Format()));
}
