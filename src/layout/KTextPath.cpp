/*
 * Keeps a filled or stroked figure as a list of points, compares and merges such figures, and
 * writes them as polygons. The box inherited from the base is stored apart from the points, so
 * code that changes the points has to refresh it, as MoveHorizontalEdge does. Border lines are
 * gathered one by one through AddBorderLine before TakeOutlineFromBorderLines can turn them into
 * an outline. For writing, ConvertObject converts the points to HWPUNIT and then chooses between
 * one polygon, several in the current group, or a new container around them.
 */
#include "layout/KTextPath.h"

#include "hwpx/CHwpxDocument.h"
#include "hwpx/XmlElement.h"
#include "layout/KTextLayoutContext.h"
#include "shell/services/Log.h"

#include <algorithm>
#include <ranges>
#include <tuple>
#include <utility>

namespace {

constexpr float kMaxLineHeight = 1;
constexpr double kSamePointFactor = 0.6;

// Subtracting the offset makes the points relative to a container: with a corner at (1000, 500),
// the point (1200, 700) becomes (200, 200). The point flags are dropped.
std::vector<HwpPoint> ToPolygon(KPointSpan hwpPoints, HwpPoint offset = {})
{
    std::vector<HwpPoint> polygon;
    polygon.reserve(hwpPoints.size());
    for (const KTextPathPoint& point : hwpPoints)
        polygon.push_back({point.x - offset.x, point.y - offset.y});
    return polygon;
}

HwpBox GetEnclosingBox(KPointSpan hwpPoints)
{
    const KTextRect bound = CalcPointsBound(hwpPoints);
    return {TruncateToInt(bound.left), TruncateToInt(bound.top), TruncateToInt(bound.Width()),
            TruncateToInt(bound.Height())};
}

// The number of points decides first, then the first point that differs, y before x. The flags
// take no part, so paths that differ only in them tie.
int ComparePoints(KPointSpan a, KPointSpan b)
{
    if (a.size() != b.size())
        return CompareAscending(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (const int order = CompareFloatsAscending(a[i].y, b[i].y))
            return order;
        if (const int order = CompareFloatsAscending(a[i].x, b[i].x))
            return order;
    }
    return 0;
}

/// The index at which the highest or the lowest horizontal edge of a rectangle starts; of equal ones the last.
std::optional<std::size_t> FindOuterEdge(KPointSpan points, EdgeMove side)
{
    std::optional<std::size_t> edge;
    // Adding to i instead of subtracting from the size keeps an empty list out of the loop without
    // unsigned underflow.
    for (std::size_t i = 0; i + 1 < std::min(points.size(), kRectanglePointCount); ++i) {
        const bool isHorizontal = KTextShapeLine::GetDirection(points[i], points[i + 1]) == LineDirection::Horizontal;
        // Until an edge is found, the first point sets the mark. For (0,0), (10,0), (10,5), (0,5),
        // (0,0) the edge at index 0 is taken first; downward, the one at index 2 replaces it
        // because 5 >= 0, while upward index 0 stays.
        const float best = points[edge.value_or(0)].y;
        if (isHorizontal && (side == EdgeMove::Downward ? points[i].y >= best : points[i].y <= best))
            edge = i;
    }
    return edge;
}

} // namespace

// The initialisers of fillColor and outlined read the member filled, so the class must go on
// declaring filled before them.
KTextPath::KTextPath(KPointSpan points, PathPaint paint, const CHwpxLineStyle& style)
    : points(points.begin(), points.end()), filled(paint == PathPaint::Fill), fillColor(filled ? style.color : kWhite),
      outlined(!filled), outline(style)
{
    SetBound(CalcPointsBound(points));
}

KTextPath& KTextPath::CopyFrom(const KTextPath& other)
{
    CopyBound(other);
    CopyContent(other);
    return *this;
}

std::unique_ptr<KTextPath> KTextPath::Clone() const
{
    auto clone = std::make_unique<KTextPath>();
    clone->CopyContent(*this);
    return clone;
}

// Shared by CopyFrom and Clone, so a new field that copies should keep has to be added here.
void KTextPath::CopyContent(const KTextPath& other)
{
    points = other.points;
    filled = other.filled;
    fillColor = other.fillColor;
    outlined = other.outlined;
    outline = other.outline;
}

bool KTextPath::IsHorizontalLine() const
{
    return filled && points.size() == kRectanglePointCount && height < kMaxLineHeight;
}

std::u16string KTextPath::GetDescription() const
{
    return FormatTextW("Polygon id(%d), point(%d)", id, points.size());
}

void KTextPath::Dump() const
{
    WriteLog("KTextPath::Dump", FormatLog<256>("Path L=%.2f, T=%.2f, R=%.2f, B=%.2f, PointNumber=%d", left, top,
                                               GetRight(), GetBottom(), points.size()));
    for (const KTextPathPoint& point : points)
        WriteLog("KTextPath::Dump", FormatLog<256>(" (%.2f, %.2f, f=%d)", point.x, point.y, point.flag));
    if (m_innerSection)
        m_innerSection->Dump();
}

bool KTextPath::ClearPoints()
{
    // The exchange hands back the old list, so the answer tells of the points before clearing. The
    // box and the paint stay as they were.
    return !std::exchange(points, {}).empty();
}

int KTextPath::Compare(KTextBase& other)
{
    const auto* path = ObjectCast<KTextPath>(&other);
    if (!path)
        return 1;
    if (const int order = KTextBase::Compare(other))
        return order;
    if (const int order = ComparePoints(points, path->points))
        return order;
    return ComparePaint(*path);
}

int KTextPath::ComparePaint(const KTextPath& other) const
{
    // A stroked path is built with white as its fill colour, so two of them tie here and the
    // outline decides.
    if (const int order = CompareAscending(std::tie(filled, fillColor, outlined),
                                           std::tie(other.filled, other.fillColor, other.outlined)))
        return order;
    return outline.Compare(other.outline);
}

bool KTextPath::IsSamePoints(float tolerance, KPointSpan other) const
{
    // Points are paired by index from one end or the other, so the same figure started at a
    // different corner does not match. A tolerance of 5 gives a distance of 3.
    const auto isNear = [&](const auto& a, const auto& b) { return IsNearPoint(a, b, kSamePointFactor * tolerance); };
    return filled && (std::ranges::equal(points, other, isNear) ||
                      std::ranges::equal(points, other | std::views::reverse, isNear));
}

bool KTextPath::IsSameBound(const KTextPath& other) const
{
    return points.size() == other.points.size() && IsNearlyEqual(left, other.left) && IsNearlyEqual(top, other.top) &&
           IsNearlyEqual(width, other.width) && IsNearlyEqual(height, other.height);
}

bool KTextPath::MergeRectangle(const KTextPath& other)
{
    // Colours matter only when both paths are filled. Left and width must be exactly equal,
    // without any tolerance.
    if ((filled && other.filled && fillColor != other.fillColor) || left != other.left || width != other.width)
        return false;

    // The lower box must start within the upper one or at its bottom and end beyond it. With 10 to
    // 20 above 20 to 30 this path's bottom moves to 30; a gap, or a box from 12 to 18, is refused.
    const auto continues = [](const KTextPath& upper, const KTextPath& lower) {
        return upper.top < lower.top && lower.top <= upper.GetBottom() && upper.GetBottom() < lower.GetBottom();
    };
    if (continues(*this, other))
        return MoveHorizontalEdge(other.GetBottom(), EdgeMove::Downward);
    return continues(other, *this) && MoveHorizontalEdge(other.top, EdgeMove::Upward);
}

bool KTextPath::MoveHorizontalEdge(float y, EdgeMove move)
{
    const std::optional<std::size_t> edge = FindOuterEdge(points, move);
    if (!edge)
        return false;

    // The first and the last point of a closed figure are one corner.
    const bool movesFirstCorner = *edge == 0 || *edge + 2 == points.size();
    // In a closed rectangle of five points, moving edge 0 alone would leave the last point behind
    // and open the figure. The test has to run before the edge moves, since afterwards the two
    // points would no longer coincide.
    if (movesFirstCorner && IsCoincident(points.front(), points.back()))
        points.front().y = points.back().y = y;
    points[*edge].y = points[*edge + 1].y = y;

    // Only y values have changed, so left and width still hold.
    const KTextRect bound = CalcPointsBound(points);
    top = bound.top;
    height = bound.Height();
    return true;
}

bool KTextPath::AddBorderLine(KTextLinePtr& line)
{
    // The line may run along an edge in either direction. Only neighbouring points form an edge,
    // so the closing side counts only if the first point is repeated at the end.
    const auto liesOnEdge = [&](const auto& a, const auto& b) {
        return line->RunsBetween(a, b) || line->RunsBetween(b, a);
    };
    if (std::ranges::adjacent_find(points, liesOnEdge) == points.end())
        return false;
    // Ownership passes only here; after a false answer the caller still has the line.
    borderLines.push_back(std::move(line));
    return true;
}

bool KTextPath::TakeOutlineFromBorderLines()
{
    // A list of 5 points has 4 edges, so 3 lines are too few and 4 are enough. The check for an
    // empty list protects front() when there is at most one point.
    if (borderLines.empty() || borderLines.size() + 1 < points.size())
        return false;
    SetOutlineFrom(*borderLines.front());
    return true;
}

void KTextPath::SetOutline(const CHwpxLineStyle& style)
{
    outlined = true;
    outline = style;
}

std::optional<ColorRef> KTextPath::GetFill() const
{
    return filled ? std::optional(fillColor) : std::nullopt;
}

KPointList KTextPath::GetHwpPoints(const KTextLayoutContext& context, WriterFlags flags) const
{
    KPointList hwpPoints = FlattenPoints(points);
    for (KTextPathPoint& point : hwpPoints)
        point = ToHwpUnits(point, context, flags);
    return hwpPoints;
}

void KTextPath::Convert(CHwpxDocument& document, pugi::xml_node node, KTextLayoutContext& context, WriterFlags flags)
{
    if (!points.empty())
        ConvertInFirstRun(document, node, context, flags);
}

void KTextPath::ConvertObject(CHwpxDocument& document, pugi::xml_node node, KTextLayoutContext& context,
                              WriterFlags flags, const KTextBase* /*next*/)
{
    if (points.empty())
        return;

    // Flags from the caller replace the path's own instead of joining them, and zero falls back to
    // the path's own. The polygons still get the flags as they were passed.
    const WriterFlags pointFlags = flags ? flags : GetWriterFlags();
    const KPointList hwpPoints = GetHwpPoints(context, pointFlags);
    // Set before InsertPolygon, which receives the context together with the inner section. A path
    // at left 130 in an area at 100 gives 30.
    context.textBoxOffsetX = left - context.left;
    context.textBoxOffsetY = top - context.top;

    // Only a single polygon can hold text. A move at the very end starts no figure that is worth losing it for.
    const KPointSpan firstFigure = KPointSpan(hwpPoints).first(FindFigureEnd(hwpPoints));
    // A trailing move makes the first figure shorter than the list although HasSeveralFigures is
    // false; the text is then kept and the last point left out.
    if (firstFigure.size() == hwpPoints.size() || (GetInnerSection() && !HasSeveralFigures())) {
        document.InsertPolygon(node, ToPolygon(firstFigure), GetFill(), outline,
                               GetPlacement(flags, context.groupLevel), {GetInnerSection(), &context});
    } else if (context.groupLevel > 0) {
        // The figures become siblings in the group, and the context counts those beyond the first:
        // 3 figures give 2.
        context.lastElementCount = ConvertFigures(document, node, context.groupLevel, flags, hwpPoints, {}) - 1;
    } else {
        const HwpBox box = GetEnclosingBox(hwpPoints);
        // The truncated corner is used, not the exact one, so that the figures are relative to the
        // same box that the container is given.
        const HwpPoint corner{static_cast<float>(box.x), static_cast<float>(box.y)};
        const pugi::xml_node container = AppendElement(node, "hp:container");
        document.SetShapeCommon(container, box, pointFlags);
        const int figures = ConvertFigures(document, container, context.groupLevel + 1, flags, hwpPoints, corner);
        // The number of figures is known only after they have been written.
        SetAttributes(container, {{"zOrder", figures}});
        document.SetShapePosition(container, box, pointFlags);
    }
}

int KTextPath::ConvertFigures(CHwpxDocument& document, pugi::xml_node node, int groupLevel, WriterFlags flags,
                              KPointSpan hwpPoints, HwpPoint offset) const
{
    int figures = 0;
    // Each turn cuts one figure off the front, so the loop relies on FindFigureEnd answering at
    // least 1 for a list with points.
    for (; !hwpPoints.empty(); ++figures) {
        const std::size_t end = FindFigureEnd(hwpPoints);
        // The level rises once more here: a new container at level 0 passes 1 and a group at level
        // 1 passes 1 as well, so both give their polygons 2.
        document.InsertPolygon(node, ToPolygon(hwpPoints.first(end), offset), GetFill(), outline,
                               {.flags = flags, .groupLevel = groupLevel + 1});
        hwpPoints = hwpPoints.subspan(end);
    }
    return figures;
}
