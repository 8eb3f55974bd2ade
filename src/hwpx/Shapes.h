#pragma once

#include "hwpx/WriterFlags.h"

#include <span>

class KTextSection;
struct KTextLayoutContext;

/// In HWPUNIT, with y growing downward.
struct HwpPoint {
    float x = 0;
    float y = 0;
};

/// In HWPUNIT.
struct HwpBounds {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

/// An object's offset and size in HWPUNIT.
struct HwpBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct ShapePlacement {
    WriterFlags flags = 0;
    int groupLevel = 0;
    int zOrder = 0;
};

/// The text on a polygon, and the context in which the polygon is written. Only looked at.
struct ShapeText {
    KTextSection* section = nullptr;
    const KTextLayoutContext* context = nullptr; ///< Needed when there is a section.
};

HwpBounds GetLineBounds(HwpPoint start, HwpPoint end);

/// All zero for no points.
HwpBounds GetPointsBounds(std::span<const HwpPoint> points);
