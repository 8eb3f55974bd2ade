/*
 * Builds the analysis code's line objects from the plain strokes of a test, and turns such lines
 * back into short text for comparison.
 */
#include "support/Lines.h"

#include <fmt/format.h>

KTextLinePtr MakeLine(const Stroke& stroke)
{
    // A line is a path of two points: a move to the start, then a line to the end.
    return std::make_unique<KTextShapeLine>(KTextPathPoint{stroke.x1, stroke.y1, HVD_POINT_MOVE},
                                            KTextPathPoint{stroke.x2, stroke.y2, HVD_POINT_LINE}, stroke.style);
}

KTextLineList MakeLines(const Strokes& strokes)
{
    KTextLineList lines;
    for (const Stroke& stroke : strokes)
        lines.push_back(MakeLine(stroke));
    return lines;
}

KTextLineGroup MakeGroup(const Strokes& strokes)
{
    KTextLineGroup group;
    for (const Stroke& stroke : strokes)
        group.Append(MakeLine(stroke));
    return group;
}

// Horizontal lines come first, then vertical ones, then the further ones. Positions {0, 50} and
// {10, 20} give 0,10-50,10, 0,20-50,20, 0,10-0,20 and 50,10-50,20. Both lists need at least one
// position, because front and back of an empty vector are undefined.
Strokes GridStrokes(const std::vector<float>& xs, const std::vector<float>& ys, Strokes further)
{
    Strokes strokes;
    for (const float y : ys)
        strokes.push_back({xs.front(), y, xs.back(), y});
    for (const float x : xs)
        strokes.push_back({x, ys.front(), x, ys.back()});
    strokes.insert(strokes.end(), further.begin(), further.end());
    return strokes;
}

std::string Describe(const KTextShapeLine& line)
{
    const std::string ends = fmt::format("{},{}-{},{}", line.start.x, line.start.y, line.end.x, line.end.y);
    return line.style.type == LineType::Solid ? ends : ends + " " + line.style.GetTypeName();
}
