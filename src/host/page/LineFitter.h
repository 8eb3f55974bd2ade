#pragma once

#include "host/page/PageObject.h"

namespace halvo {

/// Gives a superscript a baseline no higher than the plug-in looks for one. Higher up it would become a line of its
/// own.
void LowerSuperscripts(PageObjects& texts, const fz_rect& page);

/// Ends the box of a long line early where another begins less than two ems further right. The plug-in would take so
/// narrow a gutter for a tab, and read both columns as one. `texts` are in the order of painting.
void WidenGutters(PageObjects& texts, const fz_rect& page);

/// Makes the boxes of the texts as high as their font size, as far as there is room before the next edge of anything.
/// The plug-in spaces lines by these heights and a word processor by the font size, so the two should agree; but a box
/// must neither reach into its neighbours nor leave its cell.
void GrowToLineHeight(PageObjects& texts, const PageObjects& drawings, const fz_rect& page);

} // namespace halvo
