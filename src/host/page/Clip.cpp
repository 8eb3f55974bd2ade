/*
 * Decides what a clip lets through, by a box that every narrowing shrinks and by outlines that
 * keep the shape of paths that are no rectangle. The box is tested first; the outlines then answer
 * by their straight edges, which is why they are closed and flattened when stored. Masks are
 * carried along, but neither Shows nor Hides asks them.
 */
#include "host/page/Clip.h"

namespace halvo {
namespace {

/// A cut that is no deeper than this goes unnoticed.
constexpr float kHair = 0.75F;
/// Clips nested deeper than this count with their boxes alone.
constexpr std::size_t kDeepestNesting = 16;

/// Positive when `point` lies left of the line from `a` to `b`.
float GetSide(const HVDPathPoint& a, const HVDPathPoint& b, fz_point point)
{
    return (b.x - a.x) * (point.y - a.y) - (point.x - a.x) * (b.y - a.y);
}

bool Encloses(const ClipOutline& outline, fz_point point)
{
    const std::vector<HVDPathPoint>& points = outline.path.GetPoints();
    int winding = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const HVDPathPoint &a = points[i - 1], &b = points[i];
        const bool rises = b.y > point.y;
        // One end must lie beyond the point's height and the other not, so a corner at that very
        // height counts once: at height 5, the edge from 0 to 5 is passed over and the one from 5
        // to 10 counts.
        if (!StartsFigure(b) && (a.y > point.y) != rises && (GetSide(a, b, point) > 0) == rises)
            winding += rises ? 1 : -1;
    }
    return outline.isEvenOdd ? winding % 2 != 0 : winding != 0;
}

bool PassesThrough(const HVDPathPoint& a, const HVDPathPoint& b, const fz_rect& box)
{
    if (!Touches(BoxOf(ToPoint(a), ToPoint(b)), box))
        return false;
    // The line misses the box when all four corners lie on the same side of it.
    const auto [least, most] = std::minmax({GetSide(a, b, {box.x0, box.y0}), GetSide(a, b, {box.x0, box.y1}),
                                            GetSide(a, b, {box.x1, box.y0}), GetSide(a, b, {box.x1, box.y1})});
    return least <= 0 && most >= 0;
}

bool PassesThrough(const ClipOutline& outline, const fz_rect& box)
{
    const std::vector<HVDPathPoint>& points = outline.path.GetPoints();
    return std::ranges::adjacent_find(points, [&](const HVDPathPoint& a, const HVDPathPoint& b) {
               return !StartsFigure(b) && PassesThrough(a, b, box);
           }) != points.end();
}

fz_rect WithoutHair(const fz_rect& box)
{
    // At most a quarter goes from each side, so a small box never turns inside out: a width of 2
    // loses 0.5 twice and keeps 1.
    const float x = std::min(kHair, Width(box) / 4);
    const float y = std::min(kHair, Height(box) / 4);
    return {box.x0 + x, box.y0 + y, box.x1 - x, box.y1 - y};
}

} // namespace

void Clip::Narrow(const Path& path, bool isEvenOdd)
{
    Narrow(path.GetBounds());
    if (!path.AsRectangle() && m_outlines.size() < kDeepestNesting)
        m_outlines.push_back(std::make_shared<const ClipOutline>(ClipOutline{path.Closed().Flattened(), isEvenOdd}));
}

void Clip::Narrow(ClipMask mask, const fz_rect& bounds)
{
    Narrow(Tame(bounds));
    if (m_masks.size() < kDeepestNesting)
        m_masks.push_back(std::make_shared<const ClipMask>(std::move(mask)));
}

bool Clip::Shows(fz_point point) const
{
    return Contains(m_box, point) &&
           std::ranges::all_of(m_outlines, [&](const auto& outline) { return Encloses(*outline, point); });
}

bool Clip::Hides(const fz_rect& box) const
{
    const fz_rect common = Intersect(m_box, box);
    // Without an edge running through it, the common part lies wholly inside or outside, so its
    // centre speaks for all of it.
    return Area(common) <= 0 || std::ranges::any_of(m_outlines, [&](const auto& outline) {
               return !Encloses(*outline, Centre(common)) && !PassesThrough(*outline, common);
           });
}

Clip Clip::ReducedTo(const fz_rect& box) const
{
    const fz_rect core = WithoutHair(Intersect(box, m_box));
    Clip reduced;
    reduced.m_masks = m_masks;
    std::ranges::copy_if(m_outlines, std::back_inserter(reduced.m_outlines),
                         [&](const auto& outline) { return PassesThrough(*outline, core); });
    // Otherwise the box stays at kEverywhere, which makes the result unlimited.
    if (!reduced.IsRectangular() || !Contains(m_box, WithoutHair(box)))
        reduced.m_box = m_box;
    return reduced;
}

std::vector<Path> Clip::ToPaths() const
{
    std::vector<Path> paths;
    for (const auto& outline : m_outlines)
        paths.push_back(outline->path);
    if (paths.empty() && !IsUnlimited())
        paths.push_back(Path::Rectangle(m_box));
    return paths;
}

} // namespace halvo
