#pragma once

#include "host/page/Glyph.h"

#include <vector>

namespace halvo {

/// The glyphs of one of the engine's texts, measured on the page, except those that have no size or no place. The text
/// of a glyph that has no Unicode value is empty; a blank glyph without one is a space.
std::vector<Glyph> ReadGlyphs(const fz_text& text, const fz_matrix& toPage, FontCache& fonts);

/// An object that paints the glyph and has no text.
PageObject DrawGlyph(const Glyph& glyph);

} // namespace halvo
