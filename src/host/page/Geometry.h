#pragma once

#include <mupdf/fitz.h>

#include <algorithm>
#include <cmath>

// Unless said otherwise, points and boxes are in page space: points from the lower left corner of the upright page,
// y upward. A box may have no width or no height.

namespace halvo {

/// No coordinate that the host hands over is further from the origin.
inline constexpr float kFarthest = 2e6F;
inline constexpr fz_rect kEverywhere{-kFarthest, -kFarthest, kFarthest, kFarthest};
/// What any box replaces when it is united with it.
inline constexpr fz_rect kNowhere{kFarthest, kFarthest, -kFarthest, -kFarthest};

inline float Width(const fz_rect& box)
{
    return box.x1 - box.x0;
}

inline float Height(const fz_rect& box)
{
    return box.y1 - box.y0;
}

inline float Area(const fz_rect& box)
{
    return std::max(0.0F, Width(box)) * std::max(0.0F, Height(box));
}

inline fz_point Centre(const fz_rect& box)
{
    return {(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2};
}

inline fz_rect BoxOf(fz_point a, fz_point b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

inline fz_rect Grow(const fz_rect& box, float x, float y)
{
    return {box.x0 - x, box.y0 - y, box.x1 + x, box.y1 + y};
}

inline fz_rect Grow(const fz_rect& box, float margin)
{
    return Grow(box, margin, margin);
}

inline fz_rect Unite(const fz_rect& a, const fz_rect& b)
{
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

inline fz_rect Intersect(const fz_rect& a, const fz_rect& b)
{
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

/// Whether the boxes have a point in common.
inline bool Touches(const fz_rect& a, const fz_rect& b)
{
    const fz_rect common = Intersect(a, b);
    return common.x0 <= common.x1 && common.y0 <= common.y1;
}

inline bool Contains(const fz_rect& outer, const fz_rect& inner)
{
    return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && outer.x1 >= inner.x1 && outer.y1 >= inner.y1;
}

inline bool Contains(const fz_rect& box, fz_point point)
{
    return Contains(box, BoxOf(point, point));
}

inline bool IsNear(float a, float b, float tolerance)
{
    return std::abs(a - b) <= tolerance;
}

/// False also when the matrix holds something that is no number.
inline bool IsWithinReach(const fz_matrix& m)
{
    return std::ranges::all_of(std::initializer_list{m.a, m.b, m.c, m.d, m.e, m.f},
                               [](float value) { return std::abs(value) <= kFarthest; });
}

/// The nearest value within reach; 0 for what is no number.
inline float Tame(float value)
{
    return std::isnan(value) ? 0 : std::clamp(value, -kFarthest, kFarthest);
}

inline fz_rect Tame(const fz_rect& box)
{
    return {Tame(box.x0), Tame(box.y0), Tame(box.x1), Tame(box.y1)};
}

} // namespace halvo
