#pragma once

#include "layout/KTextRect.h"

#include <optional>
#include <string>
#include <vector>

/// One column: its left edge and its width, in points.
struct KColumnRange {
    float position = 0;
    float width = 0;

    float Right() const { return position + width; }
    /// With a point of slack on both sides.
    bool Holds(float from, float to) const;
    bool Holds(const KTextRect& box) const { return Holds(box.left, box.right); }
};

/// A layout of columns, from left to right.
class KMultiColumn {
public:
    KMultiColumn& Assign(const KMultiColumn& other) { return *this = other; }

    bool IsSame(const KMultiColumn& other) const;
    bool IsSamePositions(const KMultiColumn& other) const;
    /// The union of both layouts keeps their columns apart.
    bool CanMerge(const KMultiColumn& other) const;
    bool HasEnoughGap() const;

    /// With `merge` the interval widens the column that it overlaps, or goes to its place; without, to the end.
    void AddInterval(float start, float end, bool merge);
    void AddColumns(const KMultiColumn& other);
    void Merge(const KMultiColumn& other);
    /// Widens the columns into the space around them.
    void MakeMarginWidth(float leftBound, float rightBound);

    /// The first column that holds the range.
    std::optional<std::size_t> FindColumn(float from, float to) const;
    /// From the first column's left edge to the last one's right edge.
    std::optional<KColumnRange> GetExtent() const;
    /// True also when there are no columns.
    bool IsSameColumn(const KTextRect& a, const KTextRect& b) const;

    std::u16string Format() const;
    void Dump() const;

    std::vector<KColumnRange> ranges;
    float tolerance = 0; ///< The smallest gap between columns, and the scale of the comparisons.
    int groupNumber = 0; ///< Names a multi-column block; 0 for a layout that is none.

private:
    bool SwallowsColumnsOf(const KMultiColumn& other) const;
    void Unite(const KMultiColumn& other);
};
