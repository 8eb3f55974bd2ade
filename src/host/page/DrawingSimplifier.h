#pragma once

#include "host/page/Rule.h"

namespace halvo {

/// Gives each painted object its plainest form: thin fills and upright strokes become rules, paths fall into their
/// figures, rectangles are cut by rectangular clips, and what only a picture can show becomes artwork.
Drawings SimplifyDrawings(PageObjects painted, const fz_rect& page);

} // namespace halvo
