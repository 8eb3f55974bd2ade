#pragma once

#include "host/page/PageObject.h"

#include <string>

namespace halvo {

/// A glyph on its way into a text object.
struct Glyph {
    PlacedGlyph placed;
    std::u32string text{}; ///< Empty when the glyph has no Unicode value.
    Paint paint{};
    float size = 0;
    float slant = 0;
    bool isBold = false;
    bool isStroked = false;
    fz_rect ink{};

    fz_point direction{1, 0}; ///< The unit vector in which the writing advances.
    float start = 0;          ///< Where the glyph starts and ends, along the direction.
    float end = 0;
    float baseline = 0; ///< Where it stands, across the direction.

    std::size_t order = 0;

    bool IsSpace() const { return text == U" "; }
    bool IsUpright() const { return direction.x == 1; }
    float GetMiddle() const { return (start + end) / 2; }
    /// The point of the page at a place along the baseline and a height above it.
    fz_point Locate(float along, float above) const
    {
        const float across = baseline + above;
        return {along * direction.x - across * direction.y, along * direction.y + across * direction.x};
    }
};

} // namespace halvo
