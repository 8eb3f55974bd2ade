/*
 * Finds lines near a position by binary search in entries sorted by direction and position, then
 * gives them back in the order of the list they came from.
 */
#include "analysis/lines/KTextLineIndex.h"

#include <algorithm>
#include <cmath>

KTextLineIndex::KTextLineIndex(const KTextLineList& lines)
{
    for (const auto& line : lines) {
        const float position = line->direction == LineDirection::Vertical ? line->start.x : line->start.y;
        // A NaN has no place in a sorted order and would spoil the search for the other lines.
        if (std::isfinite(position))
            m_entries.push_back({line->direction, position, m_entries.size(), line.get()});
    }
    std::ranges::stable_sort(m_entries, {}, &Entry::GetKey);
}

std::vector<const KTextShapeLine*> KTextLineIndex::FindNear(LineDirection direction, float position) const
{
    if (!std::isfinite(position))
        return {};

    const auto first =
        std::ranges::lower_bound(m_entries, Key{direction, position - kPositionTolerance}, {}, &Entry::GetKey);
    const auto last =
        std::ranges::upper_bound(m_entries, Key{direction, position + kPositionTolerance}, {}, &Entry::GetKey);
    // Back to list order, because callers take the first or the last line that fits.
    std::vector<Entry> candidates(first, last);
    std::ranges::sort(candidates, {}, &Entry::order);

    std::vector<const KTextShapeLine*> lines;
    for (const Entry& candidate : candidates)
        if (IsNearlyEqual(candidate.position, position))
            lines.push_back(candidate.line);
    return lines;
}
