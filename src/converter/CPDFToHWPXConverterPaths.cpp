/*
 * Turns path and shading objects into lines and figures of m_page and finds the clip of each
 * object. Points go through the object's matrix and are then flipped to the page's downward y
 * axis. Two points make a line and more make a figure, unless they form a thin rectangle, which
 * becomes a line too. A shading is reduced to its box, filled with one colour. Clips are added to
 * m_page and referred to by id, with 0 for none.
 */
#include "converter/CPDFToHWPXConverter.h"

#include "converter/HostValues.h"
#include "shell/services/Log.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::size_t kLinePointCount = 2;
/// A shading stands in the result as a light grey area.
constexpr CHwpxLineStyle kShadingStyle{.color = 0xDFDFDF, .width = 0.1F, .type = LineType::None};

HVDMatrix GetPathMatrix(HVDPageObject object)
{
    HVDMatrix matrix;
    HVDPathObjectGetMatrix(object, &matrix);
    return matrix;
}

/// None for a pattern fill.
std::optional<ColorRef> ReadColor(HVDColorState colors, bool stroked)
{
    // The pen decides the colour whenever there is one; the fill colour is read only for a path
    // without a stroke.
    if (stroked)
        return GetColorRef(HVDColorStateGetStrokeColor(colors));
    if (HVDColorStateIsFillPattern(colors))
        return std::nullopt;
    const HVDColor fill = HVDColorStateGetFillColor(colors);
    return HVDColorIsPattern(fill) ? std::nullopt : std::optional(GetColorRef(fill));
}

/// The host is asked for these as for the rest of the pen and the fill, but no layout object has a place for them.
void ReadUnusedStyle(HVDPageObject object, bool stroked)
{
    HVDPathObjectGetFillMode(object);
    if (!stroked)
        return;
    const HVDGraphState state = HVDPageObjectGetGraphState(object);
    HVDGraphStateGetMiterLimit(state);
    HVDGraphStateGetLineCap(state);
    HVDGraphStateGetDashCount(state);
}

float ReadPenWidth(HVDPageObject object, const HVDMatrix& matrix)
{
    const float width = HVDGraphStateGetLineWidth(HVDPageObjectGetGraphState(object));
    // The width is in the object's own units, and the matrix brings it to the scale of the page: a
    // pen of 1 under a matrix that doubles lengths is 2 wide. A refused width becomes 0.
    return LimitLength(HVDMatrixTransformDistance(matrix, width)).value_or(0);
}

std::string DescribePath(std::size_t pointCount, bool stroked, const CHwpxLineStyle& style)
{
    if (!stroked)
        return FormatLog<128>("PathObject point(%d), fillColor(0x%x)", pointCount, style.color);
    return FormatLog<128>("PathObject point(%d), penWidth=%.2f, penType=%d, penColor=0x%x", pointCount, style.width,
                          static_cast<int>(style.type), style.color);
}

} // namespace

void CPDFToHWPXConverter::ConvertPathObject(HVDPageObject object)
{
    const bool stroked = HVDPathObjectIsStroke(object);
    ReadUnusedStyle(object, stroked);
    // Checked before GetClipPathID, which could otherwise add a clip path for an object that is
    // then left out.
    const std::optional<ColorRef> color = ReadColor(HVDPageObjectGetColorState(object), stroked);
    if (!color)
        return;

    const HVDMatrix matrix = GetPathMatrix(object);
    // The one colour field serves both cases: it is the pen's colour with a solid line, and the
    // fill's when the type is None.
    const CHwpxLineStyle style{
        .color = *color, .width = ReadPenWidth(object, matrix), .type = stroked ? LineType::Solid : LineType::None};
    const KTextSource source{.object = object, .clipId = GetClipPathID(object, &matrix)};
    const KPointList points = ReadPath(HVDPathObjectGetPath(object), matrix);
    if (points.size() == kLinePointCount)
        m_page.AddLine(points[0], points[1], style, source);
    else if (points.size() > kLinePointCount)
        AddFigure(points, stroked, style, source);
}

void CPDFToHWPXConverter::AddFigure(KPointSpan points, bool stroked, CHwpxLineStyle style, const KTextSource& source)
{
    if (const std::optional<KThinLine> line = GetLineFromThinRectangle(points, style.width)) {
        // No pen goes round a fill, so its line is just as thick as the rectangle.
        style.Set(style.color, stroked ? line->width : line->thickness, LineType::Solid);
        // The ends of the new line are computed and have no flags of their own, so both take that
        // of the last path point.
        const int flag = points.back().flag;
        if (!m_page.AddLine({line->start.x, line->start.y, flag}, {line->end.x, line->end.y, flag}, style, source))
            return;
    } else if (!m_page.AddPath(points, stroked, style, source)) {
        return;
    }
    // Reached only when the page accepted the figure. The count is that of the points read, while
    // the style may already be that of the replacing line.
    WriteLog("CPDFToHWPXConverter::ConvertPathObject",
             DescribePath(points.size(), stroked, style) + DescribeClip(source.clipId));
}

KPointList CPDFToHWPXConverter::ReadPath(HVDPath path, const HVDMatrix& matrix) const
{
    // A negative count is taken as 0; converted to an unsigned size, it would ask for an enormous
    // list.
    KPointList points(std::max(HVDPathCountPoints(path), 0));
    for (std::size_t index = 0; index < points.size(); ++index) {
        KTextPathPoint& point = points[index];
        HVDPathGetPoint(&point, path, static_cast<int>(index));
        // The matrix works in PDF space, so it comes before the flip. On a page 800 high, a point
        // that lands at y 100 ends up at 700.
        HVDMatrixTransformPoint(matrix, point.x, point.y, &point.x, &point.y);
        point.y = m_page.GetPageHeight() - point.y;
    }
    return LimitPoints(std::move(points));
}

void CPDFToHWPXConverter::ConvertShadingObject(HVDPageObject object)
{
    const std::optional<HVDRect> box = LimitBox(GetHostObjectBox(object));
    if (!box)
        return;

    const auto [left, top, right, bottom] = FlipBox(*box, m_page.GetPageHeight());
    // The first corner comes again as the last point, with the close flag, so that the outline
    // ends where it began.
    const KTextPathPoint corners[] = {{left, top, HVD_POINT_MOVE},
                                      {right, top, HVD_POINT_LINE},
                                      {right, bottom, HVD_POINT_LINE},
                                      {left, bottom, HVD_POINT_LINE},
                                      {left, top, HVD_POINT_LINE | HVD_POINT_CLOSE}};
    const HVDMatrix matrix = GetPathMatrix(object);
    // Any clip that is not empty is added here, even a rectangle round the whole box, which
    // GetClipPathID would leave out.
    const KPointList clip = ReadClip(object, &matrix);
    // Not stroked and with line type None, so the style's colour serves as the fill.
    m_page.AddPath(corners, false, kShadingStyle,
                   {.object = object, .clipId = clip.empty() ? 0 : m_page.AddShapeClipPath(clip)});
    WriteLog("CPDFToHWPXConverter::ConvertShadingObject",
             "ImageObject" + FormatLog<64>("%s", DescribeFrame(GetPictureFrame(*box))));
}

int CPDFToHWPXConverter::GetClipPathID(HVDPageObject object, const HVDMatrix* matrix)
{
    const KPointList clip = ReadClip(object, matrix);
    // A rectangle that holds the whole object cuts nothing off, so it gets no clip path. One that
    // cuts into the object is kept, and so is a clip of another shape, whatever its size.
    if (clip.empty() || (IsRectanglePath(clip) && ContainsBound(CalcPointsBound(clip), GetObjectRect(object))))
        return 0;
    return m_page.AddShapeClipPath(clip);
}

KPointList CPDFToHWPXConverter::ReadClip(HVDPageObject object, const HVDMatrix* matrix) const
{
    const HVDClipPath clip = HVDPageObjectGetClipPath(object);
    return HVDClipPathIsEmpty(clip) ? KPointList() : LimitPoints(m_page.ReadClipPath(clip, matrix));
}
