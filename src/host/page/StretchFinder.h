#pragma once

#include "host/page/Glyph.h"
#include "host/page/Rule.h"

#include <span>
#include <vector>

namespace halvo {

/// From this width on, the plug-in makes a tab of a gap.
inline constexpr float kTabGap = 10;
/// From this many ems on, a gap parts two words.
inline constexpr float kWordGap = 0.12F;

/// Glyphs that follow each other on one baseline, in one face, size and colour. The first and the last are no spaces.
struct Stretch {
    std::span<const Glyph> glyphs;
    float wordGap = 0;         ///< From this width on, a gap in it parts two words.
    bool followsSpace = false; ///< A space glyph stands before it.
    bool isFenced = false;     ///< A link or an underline spans it, which it must not outgrow.
};

/// Divides the glyphs into stretches. One ends where the look changes, at a wide gap, a step backwards, a vertical
/// rule, the edge of a link or an underline, and a gap that other glyphs fill. Right-to-left glyphs are brought into
/// their order on the page.
std::vector<Stretch> FindStretches(std::span<Glyph> glyphs, const RuleIndex& rules, const BoxIndex& links,
                                   const fz_rect& page);

} // namespace halvo
