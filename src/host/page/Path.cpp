/*
 * Holds an outline as a flat list of flagged points and answers questions about its shape. A
 * figure opens with a move point, a straight segment adds one point, a curve adds three that carry
 * the curve flag, and closing is a flag on the last point. The engine's path comes in through
 * walker callbacks that feed Builder, which maps the points to the page and keeps the list in
 * form; ToEngine goes the other way. Code that steps through the list relies on that form, above
 * all on a move point before the first segment.
 */
#include "host/page/Path.h"

#include "host/engine/Budget.h"

namespace halvo {
namespace {

/// How far an edge may stray and still count as upright.
constexpr float kUprightTolerance = 0.05F;
constexpr int kStepsPerCurve = 8;

// The last point of a curve can carry the close flag as well, so that flag is masked out.
bool IsCurve(const HVDPathPoint& point)
{
    return (point.flag & ~HVD_POINT_CLOSE) == HVD_POINT_CURVE;
}

bool IsAt(const HVDPathPoint& a, const HVDPathPoint& b)
{
    return a.x == b.x && a.y == b.y;
}

// p[0] is the point before the curve, and p[1] to p[3] are the curve's own. At t = 0.5 they weigh
// 1/8, 3/8, 3/8 and 1/8.
HVDPathPoint GetCurvePoint(const HVDPathPoint* p, float t)
{
    const float s = 1 - t;
    const auto mix = [&](float HVDPathPoint::*axis) {
        return s * s * s * p[0].*axis + 3 * s * s * t * p[1].*axis + 3 * s * t * t * p[2].*axis +
               t * t * t * p[3].*axis;
    };
    return {mix(&HVDPathPoint::x), mix(&HVDPathPoint::y), HVD_POINT_LINE};
}

} // namespace

/// Keeps the invariants: a figure begins only with its first segment, and no straight segment repeats a point.
class Path::Builder {
public:
    Builder(std::vector<HVDPathPoint>& points, const fz_matrix& toPage) : m_points(points), m_toPage(toPage) {}

    void MoveTo(float x, float y)
    {
        // The start is only remembered here, so a move with no segment after it leaves no point
        // behind.
        m_start = Map(x, y, HVD_POINT_MOVE);
        m_isOpen = false;
    }

    void LineTo(float x, float y)
    {
        const HVDPathPoint point = Map(x, y, HVD_POINT_LINE);
        // The first line of a figure is kept even if it has no length, as the figure would
        // otherwise be lost.
        if (!m_isOpen || !IsAt(point, m_points.back()))
            Add(point);
    }

    void CurveThrough(float x, float y) { Add(Map(x, y, HVD_POINT_CURVE)); }

    void Close()
    {
        if (!m_isOpen)
            return;
        if (!IsAt(m_points.back(), m_start))
            Add({m_start.x, m_start.y, HVD_POINT_LINE});
        m_points.back().flag |= HVD_POINT_CLOSE;
        // m_start stays, so a line that follows without a move opens a new figure there.
        m_isOpen = false;
    }

    /// Runs a step on behalf of the engine, through whose frames nothing may be thrown.
    static void Run(void* builder, auto step) noexcept
    {
        try {
            step(*static_cast<Builder*>(builder));
        } catch (const std::bad_alloc&) {
            // Spending the Budget carries the failure past the engine to the Check after the walk.
            // A step must throw nothing else, as noexcept would end the program.
            Budget::Spend();
        }
    }

private:
    HVDPathPoint Map(float x, float y, int flag) const
    {
        const fz_point point = fz_transform_point_xy(x, y, m_toPage);
        return {Tame(point.x), Tame(point.y), flag};
    }

    void Add(const HVDPathPoint& point)
    {
        if (!std::exchange(m_isOpen, true))
            m_points.push_back(m_start);
        m_points.push_back(point);
    }

    std::vector<HVDPathPoint>& m_points;
    fz_matrix m_toPage;
    HVDPathPoint m_start{0, 0, HVD_POINT_MOVE};
    bool m_isOpen = false;
};

Path::Path(const fz_path* path, const fz_matrix& toPage)
{
    fz_path_walker walker{};
    walker.moveto = [](fz_context*, void* builder, float x, float y) {
        Builder::Run(builder, [&](Builder& self) { self.MoveTo(x, y); });
    };
    walker.lineto = [](fz_context*, void* builder, float x, float y) {
        Builder::Run(builder, [&](Builder& self) { self.LineTo(x, y); });
    };
    walker.curveto = [](fz_context*, void* builder, float x1, float y1, float x2, float y2, float x3, float y3) {
        Builder::Run(builder, [&](Builder& self) {
            self.CurveThrough(x1, y1);
            self.CurveThrough(x2, y2);
            self.CurveThrough(x3, y3);
        });
    };
    walker.closepath = [](fz_context*, void* builder) { Builder::Run(builder, [](Builder& self) { self.Close(); }); };

    Builder builder(m_points, toPage);
    Call(fz_walk_path, path, &walker, &builder);
    Budget::Check();
}

Path Path::Line(fz_point from, fz_point to)
{
    Path path;
    path.m_points = {{from.x, from.y, HVD_POINT_MOVE}, {to.x, to.y, HVD_POINT_LINE}};
    return path;
}

Path Path::Rectangle(const fz_rect& box)
{
    Path path;
    path.m_points = {{box.x0, box.y0, HVD_POINT_MOVE},
                     {box.x0, box.y1, HVD_POINT_LINE},
                     {box.x1, box.y1, HVD_POINT_LINE},
                     {box.x1, box.y0, HVD_POINT_LINE},
                     {box.x0, box.y0, HVD_POINT_LINE | HVD_POINT_CLOSE}};
    return path;
}

bool Path::HasCurves() const
{
    return std::ranges::any_of(m_points, IsCurve);
}

bool Path::HasSeveralFigures() const
{
    return std::ranges::count_if(m_points, StartsFigure) > 1;
}

fz_rect Path::GetBounds() const
{
    // Control points can lie outside the curve: one from (0, 0) to (4, 0) with controls at (0, 4)
    // and (4, 4) rises only to 3. An empty path gives kNowhere.
    if (HasCurves())
        return Flattened().GetBounds();
    fz_rect bounds = kNowhere;
    for (const HVDPathPoint& point : m_points)
        bounds = Unite(bounds, {point.x, point.y, point.x, point.y});
    return bounds;
}

std::vector<Path> Path::GetFigures() const
{
    std::vector<Path> figures;
    for (const HVDPathPoint& point : m_points) {
        if (StartsFigure(point))
            figures.emplace_back();
        figures.back().m_points.push_back(point);
    }
    return figures;
}

// GetSignedArea gives twice the area, so a 10 by 5 rectangle has 100 against a box of 50, and a
// path there and back has 0.
std::optional<fz_rect> Path::AsRectangle() const
{
    if (IsEmpty() || HasCurves() || HasSeveralFigures())
        return std::nullopt;
    const fz_rect box = GetBounds();
    const auto runsAlongSide = [&](const HVDPathPoint& a, const HVDPathPoint& b) {
        const auto bothAt = [&](float HVDPathPoint::*axis, float side) {
            return IsNear(a.*axis, side, kUprightTolerance) && IsNear(b.*axis, side, kUprightTolerance);
        };
        return bothAt(&HVDPathPoint::x, box.x0) || bothAt(&HVDPathPoint::x, box.x1) ||
               bothAt(&HVDPathPoint::y, box.y0) || bothAt(&HVDPathPoint::y, box.y1);
    };
    // The last point is paired with the first, which tests the edge that filling adds to an open
    // figure.
    for (std::size_t i = 0; i < m_points.size(); ++i)
        if (!runsAlongSide(m_points[i], m_points[(i + 1) % m_points.size()]))
            return std::nullopt;
    // A figure that goes along the sides and back the same way encloses nothing.
    if (std::abs(GetSignedArea()) < Area(box))
        return std::nullopt;
    return box;
}

// Sums a fan of triangles from the first point. Curve points would count as corners, and fewer
// than three points give 0.
float Path::GetSignedArea() const
{
    float area = 0;
    for (std::size_t i = 2; i < m_points.size(); ++i) {
        const HVDPathPoint &origin = m_points[0], &a = m_points[i - 1], &b = m_points[i];
        area += (a.x - origin.x) * (b.y - origin.y) - (b.x - origin.x) * (a.y - origin.y);
    }
    return area;
}

void Path::Append(const Path& other)
{
    m_points.insert(m_points.end(), other.m_points.begin(), other.m_points.end());
}

Path Path::Closed() const
{
    Path closed;
    for (Path& figure : GetFigures()) {
        const HVDPathPoint start = figure.m_points.front();
        if (!IsAt(start, figure.m_points.back()))
            figure.m_points.push_back({start.x, start.y, HVD_POINT_LINE});
        figure.m_points.back().flag |= HVD_POINT_CLOSE;
        closed.Append(figure);
    }
    return closed;
}

Path Path::Flattened() const
{
    Path flat;
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        if (!IsCurve(m_points[i])) {
            flat.m_points.push_back(m_points[i]);
            continue;
        }
        // The point before the curve is its start, hence i - 1. A move and one curve, 4 points,
        // become 9.
        for (int step = 1; step <= kStepsPerCurve; ++step)
            flat.m_points.push_back(GetCurvePoint(&m_points[i - 1], static_cast<float>(step) / kStepsPerCurve));
        i += 2;
        flat.m_points.back().flag |= m_points[i].flag & HVD_POINT_CLOSE;
    }
    return flat;
}

PathRef Path::ToEngine() const
{
    PathRef path(Call(fz_new_path));
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        const HVDPathPoint* p = &m_points[i];
        if (IsCurve(*p)) {
            Call(fz_curveto, path.Get(), p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
            // Leaves i at the curve's last point, the one that can carry the close flag tested
            // below.
            i += 2;
        } else {
            Call(StartsFigure(*p) ? fz_moveto : fz_lineto, path.Get(), p->x, p->y);
        }
        if (m_points[i].flag & HVD_POINT_CLOSE)
            Call(fz_closepath, path.Get());
    }
    return path;
}

} // namespace halvo
