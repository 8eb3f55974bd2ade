#pragma once

#include <algorithm>
#include <optional>

/// A box in points, y downward.
struct KTextRect {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    static KTextRect FromSize(float left, float top, float width, float height)
    {
        return {left, top, left + width, top + height};
    }

    bool operator==(const KTextRect&) const = default;

    float Width() const { return right - left; }
    float Height() const { return bottom - top; }
    bool IsEmpty() const { return !(right > left && bottom > top); }

    void Clear() { *this = {}; }
    void Set(float newLeft, float newTop, float newRight, float newBottom)
    {
        *this = {newLeft, newTop, newRight, newBottom};
    }

    void Unite(const KTextRect& other)
    {
        Set(std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom));
    }

    KTextRect Grown(float margin) const { return {left - margin, top - margin, right + margin, bottom + margin}; }

    /// `other` sticks out by at most `slack` on every side.
    bool Contains(const KTextRect& other, float slack = 0) const
    {
        return other.left >= left - slack && right + slack >= other.right && other.top >= top - slack &&
               bottom + slack >= other.bottom;
    }

    /// `other` sticks out by less than `slack` on every side.
    bool ContainsStrictly(const KTextRect& other, float slack = 0) const
    {
        return other.left > left - slack && right + slack > other.right && SpansVertically(other, slack);
    }

    /// `other` sticks out by less than `slack` above and below.
    bool SpansVertically(const KTextRect& other, float slack) const
    {
        return other.top > top - slack && bottom + slack > other.bottom;
    }

    /// Each box reaches more than `depth` into the other. A negative depth admits a gap.
    bool Overlaps(const KTextRect& other, float depth = 0) const
    {
        return OverlapsHorizontally(other, depth) && OverlapsVertically(other, depth);
    }

    bool OverlapsHorizontally(const KTextRect& other, float depth = 0) const
    {
        return right > other.left + depth && other.right > left + depth;
    }

    bool OverlapsVertically(const KTextRect& other, float depth = 0) const
    {
        return bottom > other.top + depth && other.bottom > top + depth;
    }
};

/// The union of the boxes added so far.
class KTextRectUnion {
public:
    void Add(const KTextRect& box)
    {
        if (m_union)
            m_union->Unite(box);
        else
            m_union = box;
    }

    KTextRect GetOr(const KTextRect& whenNone) const { return m_union.value_or(whenNone); }

private:
    std::optional<KTextRect> m_union;
};

/// Four distances in points.
struct KTextMargins {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};
