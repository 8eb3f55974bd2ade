#pragma once

#include "analysis/lines/KTextLineGroup.h"

#include <string>
#include <vector>

/// A line as a test writes it down.
struct Stroke {
    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
    CHwpxLineStyle style{};
};

using Strokes = std::vector<Stroke>;

KTextLinePtr MakeLine(const Stroke& stroke);
KTextLineList MakeLines(const Strokes& strokes);
KTextLineGroup MakeGroup(const Strokes& strokes);
/// One line across the whole grid for each position, and the further ones.
Strokes GridStrokes(const std::vector<float>& xs, const std::vector<float>& ys, Strokes further = {});

/// As "0,10-50,10", followed by the name of a type that is not solid.
std::string Describe(const KTextShapeLine& line);

/// The lines' descriptions, separated by "; ".
template <typename Lines>
std::string DescribeLines(const Lines& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += (text.empty() ? "" : "; ") + Describe(*line);
    return text;
}
