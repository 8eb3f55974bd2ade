#pragma once

#include "hwpx/CHwpxLineStyle.h"

#include <string>

enum DiagonalFlag : unsigned {
    DIAGONAL_SLASH = 0x1,
    DIAGONAL_BACK_SLASH = 0x2,
};

/// The borders, diagonals and background of a table cell.
struct CHwpxBorderFill {
    CHwpxLineStyle left{};
    CHwpxLineStyle top{};
    CHwpxLineStyle right{};
    CHwpxLineStyle bottom{};
    CHwpxLineStyle diagonal{};
    unsigned diagonalFlags = 0; ///< DiagonalFlag bits.
    bool hasFill = false;
    ColorRef fillColor = kBlack;
    bool hasImage = false;        ///< A colour fill wins over the picture.
    std::u16string imageItemId{}; ///< The id under which the package lists the picture.

    /// 0 when equal; the order of the first lines that differ; 1 for any other difference.
    int Compare(const CHwpxBorderFill& other) const;

    /// The order of the registry.
    bool operator<(const CHwpxBorderFill& other) const;
};
