#pragma once

#include "hwpx/Units.h"

#include <string>

enum class LineType : int {
    None = 0,
    Solid,
    Dot,
    Dash,
    LongDash,
    DashDot,
    LongDashDot,
    LongDashDash,
    DashDotDot,
    LongDashDotDot,
    Circle,
    DoubleSlim,
    SlimThick,
    SlimThickSlim,
};

/// How a line, an outline or a border is drawn.
struct CHwpxLineStyle {
    static constexpr float kDefaultWidth = 0.33F;

    ColorRef color = kBlack;
    float width = kDefaultWidth; ///< In points.
    LineType type = LineType::Solid;

    void Set(ColorRef newColor, float newWidth, LineType newType) { *this = {newColor, newWidth, newType}; }

    /// By width, then type, then colour: 1 when this style's is the smaller, -1 when it is the greater, else 0.
    int Compare(const CHwpxLineStyle& other) const;
    bool operator==(const CHwpxLineStyle&) const = default;

    const char* GetTypeName() const;
};

/// The style's own name of a type, which is never written into a document; "Unknown" for a number that is no type.
const char* GetLineStyleTypeName(LineType type);

/// The name under which a type is written; a number that is no type is written as solid.
const char* GetLineTypeName(LineType type);

/// The nearest of the format's sixteen border widths, such as "0.12 mm".
std::string GetLineWidthName(float points);
