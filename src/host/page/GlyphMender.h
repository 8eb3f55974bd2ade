#pragma once

#include "host/page/Glyph.h"

#include <span>
#include <vector>

namespace halvo {

/// Leaves one glyph for each character that a reader sees. Of a glyph that is painted several times, for boldness, a
/// shadow or an outline, one stays; an accent joins the letter on which it sits.
void MendGlyphs(std::vector<Glyph>& glyphs);

/// Makes the glyphs stand for `text`. Those that it leaves without a text are to be removed.
void Respell(std::span<Glyph> glyphs, const std::u32string& text);

} // namespace halvo
