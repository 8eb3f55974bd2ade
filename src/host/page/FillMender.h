#pragma once

#include "host/page/Rule.h"

namespace halvo {

/// Makes fills again of the rules that are only the rim of a shaded cell: those between a fill of their own colour and
/// a rule of another.
void RestoreRims(Drawings& drawings, const fz_rect& page);

/// Gives filled areas as the eye sees them. A fill in the colour that is already there goes, rectangles of one colour
/// that abut become one, and a rectangle is divided by the rules that run through it and ends at those around it.
void MendFills(PageObjects& objects, const RuleIndex& rules, const fz_rect& page);

} // namespace halvo
