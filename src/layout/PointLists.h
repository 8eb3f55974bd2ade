#pragma once

#include "hwpx/WriterFlags.h"
#include "layout/KTextPathPoint.h"
#include "layout/KTextRect.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

struct KTextLayoutContext;

using KPointList = std::vector<KTextPathPoint>;
using KPointSpan = std::span<const KTextPathPoint>;
/// The start of a cubic segment, its two control points and its end.
using KBezierSegment = std::span<const KTextPathPoint, 4>;

/// Four corners and the point that closes them.
inline constexpr std::size_t kRectanglePointCount = 5;

/// Both coordinates differ by less than `tolerance`.
bool IsNearPoint(const KTextPathPoint& a, const KTextPathPoint& b, double tolerance);
/// The coordinates are exactly equal, whatever the flags are.
bool IsCoincident(const KTextPathPoint& a, const KTextPathPoint& b);
float GetPointDistance(const KTextPathPoint& a, const KTextPathPoint& b);
/// The box without a size that lies on the point.
KTextRect GetPointBox(const KTextPathPoint& point);

KTextPathPoint GetBezierPoint(KBezierSegment segment, float t);
/// Appends the straight pieces that stand for the segment, without its start.
void FlattenBezier(KBezierSegment segment, KPointList& points);
/// A copy in which straight pieces stand for the curves.
KPointList FlattenPoints(KPointSpan points);
/// The box of the flattened points; all zero for none.
KTextRect CalcPointsBound(KPointSpan points);

/// The index at which the second figure starts, or the number of points.
std::size_t FindFigureEnd(KPointSpan points);
/// A figure starts at a point that is neither the first nor the last.
bool HasInnerMoveTo(KPointSpan points);
/// Five points whose edges are exactly horizontal and vertical in turn. They need not close.
bool IsRectanglePath(KPointSpan points);

struct KThinLine {
    KTextPathPoint start;
    KTextPathPoint end;
    float width = 0;     ///< The width that was given, and the thickness.
    float thickness = 0; ///< The rectangle's height.
};

/// The middle line of a closed rectangle that begins with a horizontal edge and is at most `width` high.
std::optional<KThinLine> GetLineFromThinRectangle(KPointSpan points, float width);

/// Cuts `box` down to what it shares with `other`; false when nothing is left.
bool IntersectBound(KTextRect& box, const KTextRect& other);
/// `inner` may touch every edge of `outer` but the bottom one.
bool ContainsBound(const KTextRect& outer, const KTextRect& inner);

/// The point in whole HWPUNIT, measured from the paragraph, the page or the context's area, as the flags choose.
KTextPathPoint ToHwpUnits(const KTextPathPoint& point, const KTextLayoutContext& context, WriterFlags flags);
