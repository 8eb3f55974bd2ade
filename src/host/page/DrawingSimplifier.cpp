/*
 * Turns the painted objects of a page into straight rules and a list of other drawings, so that
 * lines are found however they were painted. Add sorts each object by kind: strokes fall into
 * figures, fills into rectangles, and images of one colour become filled boxes. Thin boxes end up
 * as rules, and what fits no simple form is kept whole. Stroked frames wait until Finish, because
 * only when all lines are known can it tell whether a frame belongs to a grid.
 */
#include "host/page/DrawingSimplifier.h"

#include "host/bitmap/ImageDecoder.h"
#include "host/engine/Budget.h"
#include "host/page/Tiles.h"

namespace halvo {
namespace {

constexpr float kThickestFilledRule = 3.1F;
/// A wider stroke is a band of colour rather than a line.
constexpr float kThickestStrokedRule = 6;
/// How far the ends of an upright line may differ across it.
constexpr float kUprightTolerance = 0.1F;
/// A thin figure that is no rectangle, such as a mitred border, is a rule when it is this many times as long as thick.
constexpr float kLeastSlenderness = 6;
/// Lines that come this near each other meet.
constexpr float kMeetingDistance = 1;
constexpr std::size_t kMostWindowSides = 12;

bool IsThin(const fz_rect& box)
{
    return std::min(Width(box), Height(box)) <= kThickestFilledRule;
}

/// The box of a figure that fills a rectangle, or as good as one.
std::optional<fz_rect> GetFilledBox(const Path& figure)
{
    const fz_rect box = figure.GetBounds();
    const bool isSlender = IsThin(box) && !figure.HasCurves() && std::abs(figure.GetSignedArea()) > 1.5F * Area(box) &&
                           std::max(Width(box), Height(box)) > kLeastSlenderness * std::min(Width(box), Height(box));
    // A mitred border 100 long and 2 thick is long enough, as 100 exceeds 6 * 2. One that is 10
    // long is not, and has to be a true rectangle.
    return isSlender ? box : figure.AsRectangle();
}

/// The segments of a figure, if all are horizontal or vertical.
std::vector<fz_rect> GetUprightSegments(const Path& figure)
{
    std::vector<fz_rect> segments;
    const std::vector<HVDPathPoint>& points = figure.GetPoints();
    for (std::size_t i = 1; i < points.size(); ++i) {
        const fz_rect segment = BoxOf(ToPoint(points[i - 1]), ToPoint(points[i]));
        // A single curve or slanted segment rules out the whole figure, so an empty answer means
        // that it cannot be split into upright lines.
        if (points[i].flag == HVD_POINT_CURVE || std::min(Width(segment), Height(segment)) > kUprightTolerance)
            return {};
        segments.push_back(segment);
    }
    return segments;
}

/// The sides of a frame that is painted as a rectangle with a rectangular hole; none for other rectangles.
std::vector<fz_rect> GetFrameSides(const std::vector<fz_rect>& boxes)
{
    if (boxes.size() != 2)
        return {};
    const auto [inner, outer] = std::ranges::minmax(boxes, {}, Area);
    if (!Contains(Grow(outer, kUprightTolerance), inner))
        return {};
    // The first two sides span the full width and the others fit between them, so no corner is
    // covered twice. For an outer square of 10 and a centred hole of 6, the areas are 20, 20, 12
    // and 12, together 64, which is 100 - 36.
    return {{outer.x0, outer.y0, outer.x1, inner.y0},
            {outer.x0, inner.y1, outer.x1, outer.y1},
            {outer.x0, inner.y0, inner.x0, inner.y1},
            {inner.x1, inner.y0, outer.x1, inner.y1}};
}

/// The rectangles that together cover what a filled path does; none when it takes more than rectangles.
std::vector<fz_rect> GetFilledBoxes(const Path& path, bool isEvenOdd)
{
    std::vector<fz_rect> boxes;
    std::vector<bool> isClockwise;
    for (const Path& figure : path.GetFigures()) {
        const std::optional<fz_rect> box = GetFilledBox(figure);
        if (!box)
            return {};
        boxes.push_back(*box);
        isClockwise.push_back(figure.GetSignedArea() < 0);
    }
    if (boxes.size() == 1)
        return boxes;

    BoxIndex index(path.GetBounds());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Only boxes before this one are in the index, so each pair is compared once, and
        // positions in the index match those in `boxes`. Where two overlap under the even-odd
        // rule, or run in opposite directions, the common part is a hole and the boxes no longer
        // tell what is painted. A thin overlap is let pass.
        for (const std::size_t other : index.Find(boxes[i]))
            if ((isEvenOdd || isClockwise[i] != isClockwise[other]) && !IsThin(Intersect(boxes[i], boxes[other])))
                return GetFrameSides(boxes);
        index.Add(boxes[i]);
    }
    return boxes;
}

/// The rectangles that a clip of one outline shows; none when it takes more than a few rectangles.
std::vector<fz_rect> GetWindows(const Clip& clip)
{
    const ClipOutline& outline = *clip.GetOutlines().front();
    std::vector<fz_rect> windows = GetFilledBoxes(outline.path, outline.isEvenOdd);
    const std::vector<fz_rect> sides = GetUprightSegments(outline.path);
    if (!windows.empty() || sides.size() > kMostWindowSides)
        return windows;

    windows = CutAlongEdges(sides, kUprightTolerance);
    // The pieces are cut along the outline's own sides, so the centre of each decides for the
    // whole piece. This serves outlines such as an L, which is no set of rectangles by itself.
    std::erase_if(windows, [&](const fz_rect& window) { return !clip.Shows(Centre(window)); });
    return windows;
}

// Takes objects through Add in painting order. Finish must come last and only once, since it moves
// the result out.
class Simplifier {
public:
    explicit Simplifier(const fz_rect& page) : m_page(page) {}

    void Add(PageObject object)
    {
        const Shape* shape = object.As<Shape>();
        if (shape && shape->pen) {
            // Each figure is judged by itself, so one path may yield rules, frames and whole
            // drawings side by side.
            for (Path& figure : shape->path.GetFigures())
                AddStroke(object, std::move(figure));
            return;
        }
        const Clip cut = GetCuttingClip(object);
        // A pattern is no single colour, so such a fill cannot be replaced by plain boxes.
        const bool isFill = shape && !shape->pattern;
        if (isFill && cut.IsRectangular())
            AddFill(std::move(object));
        else if (isFill)
            AddClippedFill(std::move(object), cut);
        else if (object.As<Image>() && cut.IsRectangular())
            AddImage(std::move(object));
        else
            AddWhole(std::move(object));
    }

    /// A stroked frame that meets another line is part of a grid, and falls into its sides.
    Drawings Finish()
    {
        BoxIndex index(m_page);
        // Runs parallel to the index and tells which frame each line belongs to. Rules get the
        // number just past the last frame, so they count as foreign to every frame.
        std::vector<std::size_t> owners;
        const auto enter = [&](const fz_rect& line, std::size_t owner) {
            index.Add(Grow(line, kMeetingDistance));
            owners.push_back(owner);
        };
        for (const Rule& rule : m_drawings.rules)
            enter(rule.GetInkBox(), m_frames.size());
        for (std::size_t i = 0; i < m_frames.size(); ++i)
            for (const fz_rect& side : m_frames[i].sides)
                enter(side, i);

        // All lines were entered before this loop, so the verdict on a frame does not depend on
        // whether an earlier one has already been split.
        for (std::size_t i = 0; i < m_frames.size(); ++i) {
            const auto meetsAnother = [&](const fz_rect& side) {
                // A frame's sides always meet at its own corners, which must not count.
                return std::ranges::any_of(index.Find(side), [&](std::size_t line) { return owners[line] != i; });
            };
            if (std::ranges::any_of(m_frames[i].sides, meetsAnother))
                AddSegments(m_frames[i].object, m_frames[i].sides);
            else
                AddWhole(std::move(m_frames[i].object));
        }
        // Frames are appended late, so the painting order has to be restored. A stable sort also
        // keeps pieces of the same object in sequence.
        std::ranges::stable_sort(m_drawings.others, {}, &PageObject::order);
        return std::move(m_drawings);
    }

private:
    struct Frame {
        PageObject object;
        std::vector<fz_rect> sides;
    };

    /// The page's own edge cuts every object without being told to.
    Clip GetCuttingClip(const PageObject& object) const
    {
        // The box of an upright line has no width or no height, and growing it gives the clip
        // something to be compared with.
        const fz_rect box = object.As<Shape>() ? Grow(object.box, kUprightTolerance) : object.box;
        return object.clip.ReducedTo(Intersect(box, m_page));
    }

    void AddWhole(PageObject object)
    {
        // A shading has no edge but its clip.
        if (!object.As<Shading>())
            object.clip = GetCuttingClip(object);
        const Image* image = object.As<Image>();
        const bool needsPicture = !object.clip.GetMasks().empty() || object.As<Text>() ||
                                  (image && (!image->IsUpright() || !object.clip.IsUnlimited()));
        if (needsPicture) {
            // Keeps what lies off the page out of the picture.
            object.clip.Narrow(m_page);
            object = MakeArtwork({std::move(object)});
        }
        m_drawings.others.push_back(std::move(object));
    }

    void AddImage(PageObject object)
    {
        const Image& image = *object.As<Image>();
        if (!image.IsUpright()) {
            AddWhole(std::move(object));
        } else if (const std::optional<Color> color = FindOnlyColor(object)) {
            // Such an image is as good as a filled rectangle, and becomes a rule when it is thin.
            object.paint.color = *color;
            AddFilledBox(object, object.box);
        } else {
            object.box = Intersect(object.box, object.clip.GetBox());
            // Only images whose cut is rectangular come this far, so the narrowed box says all
            // that the clip did.
            object.clip = {};
            m_drawings.others.push_back(std::move(object));
        }
    }

    void AddFill(PageObject object)
    {
        const std::vector<fz_rect> boxes = GetFilledBoxes(object.As<Shape>()->path, object.As<Shape>()->isEvenOdd);
        for (const fz_rect& box : boxes)
            AddFilledBox(object, box);
        if (boxes.empty())
            AddWhole(std::move(object));
    }

    /// The margins of a shaded cell are painted as a rectangle seen through a clip of rectangles.
    void AddClippedFill(PageObject object, const Clip& cut)
    {
        std::vector<fz_rect> windows;
        // A single rectangle seen through a single outline is the one case that is taken apart;
        // masks or further outlines keep the object whole.
        if (object.As<Shape>()->path.AsRectangle() && cut.GetMasks().empty() && cut.GetOutlines().size() == 1)
            windows = GetWindows(cut);
        for (const fz_rect& window : windows)
            if (const fz_rect shown = Intersect(Intersect(window, object.box), cut.GetBox()); Area(shown) > 0)
                m_drawings.others.push_back(object.WithShape({Path::Rectangle(shown)}));
        // Empty windows mean that the clip could not be split. When there are windows but none
        // shows any of the object, nothing is added.
        if (windows.empty())
            AddWhole(std::move(object));
    }

    void AddFilledBox(const PageObject& object, const fz_rect& whole)
    {
        const fz_rect box = Intersect(whole, object.clip.GetBox());
        if (Area(box) <= 0)
            return;
        // A box of 100 by 5 stays a rectangle, while one of 100 by 2 becomes a horizontal rule of
        // width 2 along its middle.
        if (!IsThin(box)) {
            m_drawings.others.push_back(object.WithShape({Path::Rectangle(box)}));
            return;
        }
        AddRule(object, box, Height(box) > Width(box), {.width = std::min(Width(box), Height(box))});
    }

    void AddStroke(const PageObject& whole, Path figure)
    {
        PageObject object = whole.WithShape({std::move(figure), whole.As<Shape>()->pen});
        object.clip = whole.clip;
        // Must be asked before the clip is reduced, because ReducedTo drops each outline that has
        // no edge near the object, even one that hides it entirely.
        if (object.clip.Hides(object.GetInkBox()))
            return;
        const Clip cut = GetCuttingClip(object);
        std::vector<fz_rect> segments = GetUprightSegments(object.As<Shape>()->path);
        if (segments.empty() || !cut.IsRectangular())
            AddWhole(std::move(object));
        else if (segments.size() == 1 || !cut.IsUnlimited())
            AddSegments(object, segments);
        else
            m_frames.push_back({std::move(object), std::move(segments)});
    }

    void AddSegments(const PageObject& object, const std::vector<fz_rect>& segments)
    {
        const Pen& pen = *object.As<Shape>()->pen;
        const float half = pen.width / 2;
        // Square and round caps reach half the pen's width past each end. A line from 10 to 20
        // with a width of 8 inks 6 to 24, but 10 to 20 with butt caps.
        const float cap = pen.cap == FZ_LINECAP_BUTT ? 0 : half;
        for (const fz_rect& segment : segments) {
            const bool isVertical = Height(segment) > Width(segment);
            const fz_rect ink = isVertical ? Grow(segment, half, cap) : Grow(segment, cap, half);
            const bool isBand = pen.width > kThickestStrokedRule && pen.dashes.empty() && pen.cap != FZ_LINECAP_ROUND;
            const fz_rect& limit = object.clip.GetBox();
            // The clip is widened across the line by half the pen, so a line whose middle lies
            // just outside still counts when its ink reaches in. With the clip starting at 10, a
            // vertical line at 9 of width 4 inks up to 11 and is kept.
            const fz_rect shown = Intersect(segment, isVertical ? Grow(limit, half, 0) : Grow(limit, 0, half));
            if (isBand)
                AddFilledBox(object, ink);
            else if (Touches(shown, shown) && (Width(shown) + Height(shown) > 0 || cap > 0))
                AddRule(object, Width(shown) + Height(shown) > 0 ? shown : ink, isVertical, pen);
        }
    }

    void AddRule(const PageObject& object, const fz_rect& box, bool isVertical, const Pen& pen)
    {
        const fz_point centre = Centre(box);
        // A rule is kept as its place across the line and its two ends along it, with its object's
        // order so that it can still be placed among the other drawings.
        m_drawings.rules.push_back({isVertical, isVertical ? centre.x : centre.y, isVertical ? box.y0 : box.x0,
                                    isVertical ? box.y1 : box.x1, pen, object.paint, object.order});
    }

    fz_rect m_page;
    Drawings m_drawings;
    std::vector<Frame> m_frames;
};

} // namespace

Drawings SimplifyDrawings(PageObjects painted, const fz_rect& page)
{
    Simplifier simplifier(page);
    for (PageObject& object : painted) {
        // Asked for each object, so that a page with a great many of them cannot outlast its
        // budget.
        Budget::Check();
        simplifier.Add(std::move(object));
    }
    return simplifier.Finish();
}

} // namespace halvo
