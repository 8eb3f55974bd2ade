#pragma once

#include "host/page/Geometry.h"

#include <span>
#include <vector>

namespace halvo {

/// The tiles into which the edges of the boxes, drawn through, cut the area that the boxes span. Those that are no
/// wider or higher than `seam` are left out.
std::vector<fz_rect> CutAlongEdges(std::span<const fz_rect> boxes, float seam);

} // namespace halvo
