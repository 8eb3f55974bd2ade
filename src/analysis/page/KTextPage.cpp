/*
 * Collects the texts, lines, paths, images, clip paths and links of a page into lists that the
 * page owns. Texts and images that miss the page are refused, and lines and paths that are already
 * there are not added twice; indexes over the lists supply the candidates for that comparison by
 * an anchor point. The page size has to be set first, since the page tests and the mirroring of
 * clip paths use it. A clip path is registered before the objects it clips, which carry its id in
 * their source.
 */
#include "analysis/page/KTextPage.h"

#include "layout/KTextImage.h"
#include "layout/KTextPath.h"
#include "layout/KTextRun.h"
#include "layout/KTextShapeLine.h"
#include "layout/KTextTable.h"
#include "layout/ObjectLists.h"
#include "layout/PointLists.h"
#include "shell/services/HostCalls.h"
#include "shell/services/Log.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

/// An object that starts further than this before the page's left or top edge is never taken to lie outside.
constexpr float kOverhangLimit = 10;
constexpr float kClipPathTolerance = 1;

/// Halfway between the ends, which is the same point for a figure that is drawn backwards.
KTextRect GetAnchor(KPointSpan points)
{
    // The ends of an empty span must not be read. A line from (0, 0) to (10, 4) and its reverse
    // both have the anchor (5, 2), so either finds the other in the index.
    if (points.empty())
        return {};
    return GetPointBox({(points.front().x + points.back().x) / 2, (points.front().y + points.back().y) / 2});
}

KTextRect GetLineAnchor(KTextShapeLine& line)
{
    return GetAnchor(std::array{line.start, line.end});
}

template <typename Object>
KTextRect GetPathAnchor(Object& object)
{
    // The list of shapes also holds images, which have no points and are indexed by their corner.
    const KTextPath* path = ObjectCast<KTextPath>(&object);
    return path ? GetAnchor(path->points) : GetTopLeftCorner(object);
}

void SetSource(KTextBase& object, const KTextSource& source)
{
    object.SetPageObject(source.object);
    // Clip ids count from 1, so anything lower means that the object has no clip path.
    if (source.clipId > 0)
        object.clipId = source.clipId;
}

/// Two opposite margins, as they can be written.
std::pair<float, float> FitMargins(float first, float second, float size)
{
    // Margins that leave no room between them are both dropped: 300 and 400 on a size of 600
    // become 0 and 0. A negative one counts as 0.
    first = std::max(0.0F, first);
    second = std::max(0.0F, second);
    return first + second < size ? std::pair(first, second) : std::pair(0.0F, 0.0F);
}

bool IsSameBox(const KTextRect& a, const KTextRect& b)
{
    return IsSamePoint(kPositionTolerance, a.left, a.top, b.left, b.top) &&
           IsSamePoint(kPositionTolerance, a.right, a.bottom, b.right, b.bottom);
}

} // namespace

// Each index reads the size of its list on construction, so the lists have to be declared before
// the indexes.
KTextPage::KTextPage()
    : m_admittedClipPaths(m_clipPaths, GetPathAnchor), m_admittedLines(m_lines, GetLineAnchor),
      m_admittedShapes(m_shapes, GetPathAnchor)
{
}

KTextPage::~KTextPage() = default;

void KTextPage::Clear()
{
    m_lines.clear();
    m_stripes.clear();
    m_tables.clear();
    m_texts.clear();
    m_shapes.clear();
    m_clipPaths.clear();
    m_fixedObjects.clear();
    m_fixedBaselines.clear();
    m_flowTables.clear();
    m_body.Clear();
    m_hyperLinks.Clear();

    // The indexes count how many objects they have taken in. Without a reset they would skip the
    // first objects of the next page and look for them at the anchors of the old ones.
    m_admittedClipPaths.Reset();
    m_admittedLines.Reset();
    m_admittedShapes.Reset();

    m_margins = kDefaultMargins;
    m_headerHeight = 0;
    m_footerHeight = 0;
    m_pageArea.Clear();
}

void KTextPage::SetPageSize(float width, float height)
{
    m_pageWidth = width;
    m_pageHeight = height;
    UpdatePageArea();
}

void KTextPage::UpdatePageArea()
{
    // Header and footer lie inside the margins: at a height of 800, a bottom margin of 40 and a
    // footer of 20 end the area at 740.
    m_pageArea.Set(m_margins.left, m_margins.top + m_headerHeight, m_pageWidth - m_margins.right,
                   m_pageHeight - m_margins.bottom - m_footerHeight);
}

PageSetup KTextPage::GetPageSetup() const
{
    const auto [left, right] = FitMargins(m_margins.left, m_margins.right, m_pageWidth);
    const auto [top, bottom] = FitMargins(m_margins.top, m_margins.bottom, m_pageHeight);
    return {.width = m_pageWidth,
            .height = m_pageHeight,
            .leftMargin = left,
            .bottomMargin = bottom,
            .rightMargin = right,
            .topMargin = top,
            .header = m_headerHeight,
            .footer = m_footerHeight};
}

bool KTextPage::IsOutsidePage(const KTextRect& box) const
{
    // A box from -20 to -5 across is therefore not outside, while one from -5 to -1 is.
    if (box.left < -kOverhangLimit || box.top < -kOverhangLimit)
        return false;
    return box.left >= m_pageWidth || box.right <= 0 || box.top >= m_pageHeight || box.bottom <= 0;
}

bool KTextPage::IsOnPage(const KTextFrame& frame) const
{
    return !(frame.top + frame.height <= 0 || frame.left + frame.width <= 0 || frame.top >= m_pageHeight ||
             frame.left > m_pageWidth);
}

bool KTextPage::AddText(const KTextFrame& frame, float baseline, std::u16string text, HVDTextState textState,
                        ColorRef color, const KTextSource& source)
{
    if (!IsOnPage(frame))
        return false;
    auto run = std::make_unique<KTextRun>(frame.left, frame.top, frame.width, frame.height, baseline, std::move(text),
                                          textState, color);
    SetSource(*run, source);
    run->CalcLineBox();
    m_texts.push_back(std::move(run));
    return true;
}

bool KTextPage::AddLine(const KTextPathPoint& start, const KTextPathPoint& end, const CHwpxLineStyle& style,
                        const KTextSource& source)
{
    auto line = std::make_unique<KTextShapeLine>(start, end, style);
    // The search comes before the line is added, or the line would find itself. The source of a
    // duplicate is not recorded.
    if (IsExistObject(m_admittedLines.Find(GetLineAnchor(*line)), *line))
        return false;
    WriteLog("KTextPage::AddLine",
             FormatLog<128>("LineObject id(%d), (%.2f,%.2f,%d), (%.2f,%.2f,%d), color=%x", line->id, start.x, start.y,
                            start.flag, end.x, end.y, end.flag, style.color));
    SetSource(*line, source);
    m_lines.push_back(std::move(line));
    return true;
}

bool KTextPage::AddPath(KPointSpan points, bool stroked, const CHwpxLineStyle& style, const KTextSource& source)
{
    // Only stroked paths are split, as each figure's outline stands alone. A filled one stays
    // whole, because holes depend on all its figures together.
    if (stroked && HasInnerMoveTo(points))
        return AddFigures(points, style, source);
    // A stroke along a shape with the same points and clip path becomes the outline of that shape,
    // so filling and then stroking a figure yields one object. The line width serves as the
    // tolerance.
    if (KTextPath* twin = stroked ? FindSamePath(points, source.clipId, style.width) : nullptr) {
        twin->SetOutline(style);
        twin->AddHostObject(source.object);
        return true;
    }

    auto path = std::make_unique<KTextPath>(points, stroked ? PathPaint::Stroke : PathPaint::Fill, style);
    // Unlike AddLine, this reports a duplicate as success.
    if (IsExistObject(m_admittedShapes.Find(GetAnchor(points)), *path))
        return true;
    SetSource(*path, source);
    const KTextRect bound = path->GetBound();
    WriteLog("KTextPage::AddPath",
             FormatLog<128>("Add new Path(id=%d, point=%d), bound=(%.2f,%.2f,%.2f,%.2f)", path->id, points.size(),
                            bound.left, bound.top, bound.right, bound.bottom));
    m_shapes.push_back(std::move(path));
    return true;
}

bool KTextPage::AddFigures(KPointSpan points, const CHwpxLineStyle& style, const KTextSource& source)
{
    int count = 0;
    // A lone point at the end draws nothing.
    for (; points.size() > 1; ++count) {
        // The loop relies on an end of at least 1 to get ahead.
        const std::size_t end = FindFigureEnd(points);
        AddPath(points.first(end), true, style, source);
        points = points.subspan(end);
    }
    WriteLog("KTextPage::AddPath", FormatLog<128>("Path is broken into %d child paths", count));
    return count > 0;
}

KTextPath* KTextPage::FindSamePath(KPointSpan points, int clipId, float tolerance)
{
    // If no point is off by more than the tolerance, neither is the midpoint, so a box grown by
    // that much misses no match.
    return ObjectCast<KTextPath>(m_admittedShapes.FindFirst(GetAnchor(points).Grown(tolerance), [&](KTextBase& shape) {
        const KTextPath* path = ObjectCast<KTextPath>(&shape);
        return path && path->clipId == clipId && path->IsSamePoints(tolerance, points);
    }));
}

bool KTextPage::AddImage(const KTextFrame& frame, const std::filesystem::path& file, const KTextSource& source,
                         ImagePlacement placement)
{
    if (!IsOnPage(frame))
        return false;
    auto image = std::make_unique<KTextImage>(frame.left, frame.top, frame.width, frame.height, file);
    SetSource(*image, source);
    // Fixed images are kept apart; the others join the paths in the list of shapes.
    if (placement == ImagePlacement::Fixed)
        AddFixedObject(std::move(image));
    else
        m_shapes.push_back(std::move(image));
    return true;
}

void KTextPage::AddHyperLink(const KTextRect& box, std::u16string url)
{
    WriteLogW(u"KTextPage::AddHyperLink", FormatLogW<128>("Annotation rect=(%.2f,%.2f,%.2f,%.2f), url=%s", box.top,
                                                          box.right, box.bottom, box.left, url));
    // Top and bottom change places here, but the y values themselves are stored as they come.
    m_hyperLinks.AddHyperLink({box.left, box.bottom, box.right, box.top}, std::move(url));
}

KPointList KTextPage::ReadClipPath(HVDClipPath clipPath, const HVDMatrix* matrix) const
{
    // The points of all paths in the clip are strung together into one list.
    KPointList points;
    for (int i = 0, pathCount = HVDClipPathCountPaths(clipPath); i < pathCount; ++i) {
        HVDClipPathGetPathFillType(clipPath, i);
        const HostPath path(HVDPathNew());
        HVDClipPathGetPath(clipPath, i, path.get());
        for (int j = 0, pointCount = HVDPathCountPoints(path.get()); j < pointCount; ++j)
            HVDPathGetPoint(&points.emplace_back(), path.get(), j);
    }
    for (KTextPathPoint& point : points) {
        // The matrix applies to coordinates whose y grows upwards, so the mirroring has to follow
        // it. At a page height of 800, a y of 700 becomes 100.
        if (matrix)
            HVDMatrixTransformPoint(*matrix, point.x, point.y, &point.x, &point.y);
        point.y = m_pageHeight - point.y;
    }
    // A clip to the whole page cuts nothing off, and is given back as no points.
    if (points.size() == kRectanglePointCount && IsSameBox(CalcPointsBound(points), {0, 0, m_pageWidth, m_pageHeight}))
        return {};
    return points;
}

int KTextPage::AddShapeClipPath(KPointSpan points)
{
    const auto place =
        m_admittedClipPaths.FindFirstPlace(GetAnchor(points).Grown(kClipPathTolerance), [&](const KTextPath& path) {
            return path.IsSamePoints(kClipPathTolerance, points);
        });
    // An equal clip path is reused under its id, which is its place plus one: the first in the
    // list has id 1.
    if (place)
        return static_cast<int>(*place) + 1;

    m_clipPaths.push_back(
        std::make_unique<KTextPath>(points, PathPaint::Fill, CHwpxLineStyle{kBlack, 0, LineType::None}));
    const int clipId = static_cast<int>(m_clipPaths.size());
    const KTextRect bound = m_clipPaths.back()->GetBound();
    WriteLog("KTextPage::AddShapeClipPath", FormatLog<256>("id=%d, bound=(%.2f,%.2f,%.2f,%.2f)", clipId, bound.left,
                                                           bound.top, bound.right, bound.bottom));
    return clipId;
}

std::optional<KTextRect> KTextPage::GetClipPathBound(int clipId) const
{
    // Covers objects without a clip path, whose id is below 1, as well as ids beyond the list.
    if (clipId < 1 || clipId > std::ssize(m_clipPaths))
        return std::nullopt;
    return m_clipPaths[clipId - 1]->GetBound();
}
