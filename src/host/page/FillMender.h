#pragma once

#include "host/page/Rule.h"

namespace halvo {

/// Gives filled areas as the eye sees them. A fill in the colour that is already there goes, rectangles of one colour
/// that abut become one, and a rectangle is divided by the rules that run through it and ends at those around it.
void MendFills(PageObjects& objects, const RuleIndex& rules, const fz_rect& page);

} // namespace halvo
