#pragma once

#include "hwpx/Units.h"

#include <string>

enum CharFlag : unsigned {
    CHAR_ITALIC = 0x1,
    CHAR_BOLD = 0x2,
    CHAR_STRIKEOUT = 0x4,
    CHAR_UNDERLINE = 0x8,
    CHAR_SUPERSCRIPT = 0x10,
    CHAR_SUBSCRIPT = 0x20, ///< Ignored beside CHAR_SUPERSCRIPT.
};

/// How the characters of a run look.
struct CHwpxCharPr {
    std::u16string face{}; ///< As the PDF names it, with any subset prefix.
    float size = 0;        ///< In points.
    unsigned flags = 0;    ///< CharFlag bits.
    ColorRef color = kBlack;
    int spacing = 0; ///< Between letters, in percent.

    /// The order of the registry.
    bool operator<(const CHwpxCharPr& other) const;
};
