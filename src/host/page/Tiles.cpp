#include "host/page/Tiles.h"

#include <algorithm>
#include <utility>

namespace halvo {
namespace {

std::vector<std::pair<float, float>> FindStrips(std::span<const fz_rect> boxes, float fz_rect::*low,
                                                float fz_rect::*high, float seam)
{
    std::vector<float> edges;
    for (const fz_rect& box : boxes)
        edges.insert(edges.end(), {box.*low, box.*high});
    std::ranges::sort(edges);

    std::vector<std::pair<float, float>> strips;
    for (std::size_t i = 1; i < edges.size(); ++i)
        if (edges[i] - edges[i - 1] > seam)
            strips.emplace_back(edges[i - 1], edges[i]);
    return strips;
}

} // namespace

std::vector<fz_rect> CutAlongEdges(std::span<const fz_rect> boxes, float seam)
{
    const auto rows = FindStrips(boxes, &fz_rect::y0, &fz_rect::y1, seam);
    std::vector<fz_rect> tiles;
    for (const auto& [x0, x1] : FindStrips(boxes, &fz_rect::x0, &fz_rect::x1, seam))
        for (const auto& [y0, y1] : rows)
            tiles.push_back({x0, y0, x1, y1});
    return tiles;
}

} // namespace halvo
