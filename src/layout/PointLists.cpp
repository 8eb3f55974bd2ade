/*
 * Works on paths of flagged points: flattens their curves, measures them, recognises rectangles
 * and converts points to HWPUNIT. FlattenPoints walks a path and hands each curve to
 * FlattenBezier, which samples it through GetBezierPoint; CalcPointsBound measures the result. The
 * flag of a point tells how it is reached from the one before, so a curve is recognised by its
 * second point.
 */
#include "layout/PointLists.h"

#include "hwpx/Units.h"
#include "layout/Geometry.h"
#include "layout/KTextLayoutContext.h"

#include <algorithm>
#include <cmath>

namespace {

/// The length, in points, that a piece of a flattened curve aims at.
constexpr float kPieceLength = 2;
/// Steps of the curve's parameter. A curve that would need a longer one is a single piece.
constexpr float kMinStep = 0.03F;
constexpr float kMaxStep = 0.3F;

bool IsMoveTo(const KTextPathPoint& point)
{
    return point.flag == HVD_POINT_MOVE;
}

// Evaluates the cubic as a polynomial in t. The values 0, 1, 2 and 3 give c = 3 and a = b = 0,
// hence 1.5 at t = 0.5.
float GetBezierValue(float p0, float p1, float p2, float p3, float t)
{
    const float c = 3 * (p1 - p0);
    const float b = 3 * (p2 - p1) - c;
    const float a = p3 - p0 - c - b;
    return a * (t * t * t) + b * (t * t) + c * t + p0;
}

KTextPathPoint GetOrigin(const KTextLayoutContext& context, WriterFlags flags)
{
    if (flags & WRITE_IN_PARAGRAPH)
        return {context.paragraphX, context.paragraphY};
    return flags & WRITE_ON_PAGE ? KTextPathPoint{} : KTextPathPoint{context.left, context.top};
}

} // namespace

bool IsNearPoint(const KTextPathPoint& a, const KTextPathPoint& b, double tolerance)
{
    return IsSamePoint(tolerance, a.x, a.y, b.x, b.y);
}

bool IsCoincident(const KTextPathPoint& a, const KTextPathPoint& b)
{
    return a.x == b.x && a.y == b.y;
}

float GetPointDistance(const KTextPathPoint& a, const KTextPathPoint& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

KTextRect GetPointBox(const KTextPathPoint& point)
{
    return {point.x, point.y, point.x, point.y};
}

KTextPathPoint GetBezierPoint(KBezierSegment segment, float t)
{
    return {GetBezierValue(segment[0].x, segment[1].x, segment[2].x, segment[3].x, t),
            GetBezierValue(segment[0].y, segment[1].y, segment[2].y, segment[3].y, t), HVD_POINT_LINE};
}

void FlattenBezier(KBezierSegment segment, KPointList& points)
{
    // The way over the control points is never shorter than the curve, so it serves as a cheap
    // upper estimate of its length.
    const float length = GetPointDistance(segment[0], segment[1]) + GetPointDistance(segment[1], segment[2]) +
                         GetPointDistance(segment[2], segment[3]);
    // A length of 8 gives steps of 0.25 and four pieces. A length of 6 would need 0.33 and stays
    // one piece; 100 would need 0.02 and is held at 0.03. The first test keeps a zero length out
    // of the division.
    if (length > 0 && kPieceLength / length <= kMaxStep) {
        const float step = std::max(kMinStep, kPieceLength / length);
        for (float t = step; t < 1; t += step)
            points.push_back(GetBezierPoint(segment, t));
    }
    // The end is copied rather than computed, so the next segment joins exactly.
    points.push_back({segment[3].x, segment[3].y, HVD_POINT_LINE});
}

KPointList FlattenPoints(KPointSpan points)
{
    if (points.empty())
        return {};

    KPointList flat{points.front()};
    while (points.size() > 1) {
        // A curve flag with fewer than four points left is treated as a straight line, which keeps
        // first() within the span.
        const bool isCurve = points.size() >= KBezierSegment::extent && points[1].flag == HVD_POINT_CURVE;
        if (isCurve)
            FlattenBezier(points.first<KBezierSegment::extent>(), flat);
        else
            flat.push_back(points[1]);
        // The end of one segment is the start of the next, so it stays in the span: two curves of
        // seven points shrink it to four, then to one.
        points = points.subspan(isCurve ? KBezierSegment::extent - 1 : 1);
    }
    return flat;
}

KTextRect CalcPointsBound(KPointSpan points)
{
    KTextRectUnion bound;
    for (const KTextPathPoint& point : FlattenPoints(points))
        bound.Add(GetPointBox(point));
    return bound.GetOr({});
}

// The search skips the first point, whose own move opens the first figure.
std::size_t FindFigureEnd(KPointSpan points)
{
    if (points.empty())
        return 0;
    return static_cast<std::size_t>(std::find_if(points.begin() + 1, points.end(), IsMoveTo) - points.begin());
}

bool HasInnerMoveTo(KPointSpan points)
{
    // With six points, a move at index 3 counts (4 < 6), but one at index 5 does not (6 < 6).
    return FindFigureEnd(points) + 1 < points.size();
}

bool IsRectanglePath(KPointSpan points)
{
    if (points.size() != kRectanglePointCount)
        return false;

    // The first edge decides which direction is due. An edge without length counts as vertical.
    bool expectsVertical = points[0].x == points[1].x;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const bool isVertical = points[i - 1].x == points[i].x;
        if (isVertical != expectsVertical || (!isVertical && points[i - 1].y != points[i].y))
            return false;
        expectsVertical = !expectsVertical;
    }
    return true;
}

std::optional<KThinLine> GetLineFromThinRectangle(KPointSpan points, float width)
{
    if (points.size() != kRectanglePointCount || !IsCoincident(points[0], points[4]))
        return std::nullopt;

    const bool isRectangle = points[0].y == points[1].y && points[1].x == points[2].x && points[2].y == points[3].y &&
                             points[3].x == points[4].x;
    const float thickness = std::abs(points[1].y - points[2].y);
    // Written as a negation so that a thickness that is not a number is refused too.
    if (!isRectangle || !(thickness <= width))
        return std::nullopt;

    // Edges at y 10 and 10.4 with a width of 0.5 give a line at 10.2 that is 0.9 wide.
    const float middle = (points[1].y + points[2].y) / 2;
    return KThinLine{
        {points[0].x, middle, HVD_POINT_MOVE}, {points[1].x, middle, HVD_POINT_LINE}, width + thickness, thickness};
}

// The box is overwritten even when the result is false.
bool IntersectBound(KTextRect& box, const KTextRect& other)
{
    box.Set(std::max(box.left, other.left), std::max(box.top, other.top), std::min(box.right, other.right),
            std::min(box.bottom, other.bottom));
    return !box.IsEmpty();
}

bool ContainsBound(const KTextRect& outer, const KTextRect& inner)
{
    return outer.Contains(inner) && outer.bottom > inner.bottom;
}

KTextPathPoint ToHwpUnits(const KTextPathPoint& point, const KTextLayoutContext& context, WriterFlags flags)
{
    const KTextPathPoint origin = GetOrigin(context, flags);
    return {static_cast<float>(RoundToHwpUnit(point.x - origin.x)),
            static_cast<float>(RoundToHwpUnit(point.y - origin.y)), point.flag};
}
