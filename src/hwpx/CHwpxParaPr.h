#pragma once

#include "hwpx/Alignment.h"

#include <optional>
#include <vector>

/// The format of a paragraph. Lengths are in points.
struct CHwpxParaPr {
    float left = 0;
    float right = 0;
    HorzAlign align = HorzAlign::Justify;
    float indent = 0;      ///< Of the first line.
    float lineSpacing = 1; ///< 1 is 100 percent.
    float spaceBefore = 0;
    float spaceAfter = 0;
    std::optional<std::vector<float>> tabs{};

    /// The order of the registry, in which no list of tabs equals an empty one.
    bool operator<(const CHwpxParaPr& other) const;
};

/// A list of tab stops.
struct CHwpxTabPr {
    std::vector<float> positions{}; ///< In points.

    /// The order of the registry.
    bool operator<(const CHwpxTabPr& other) const;
};
