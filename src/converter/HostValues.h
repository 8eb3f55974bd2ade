#pragma once

#include "hwpx/Units.h"
#include "layout/PointLists.h"
#include "sdk/HostTypes.h"

#include <optional>

// The numbers of a PDF can be anything, and the analysis sorts, adds and divides them. The Limit functions stand
// between the two: they bring a length back to a distance that no page reaches, and refuse one that is not a number.

std::optional<float> LimitLength(float length);
std::optional<HVDRect> LimitBox(const HVDRect& box);
/// Empty when a coordinate is not a number.
KPointList LimitPoints(KPointList points);

/// The box with y turned downward.
KTextRect FlipBox(const HVDRect& box, float pageHeight);

ColorRef GetColorRef(HVDColor color);
ColorRef GetFillColorRef(HVDPageObject object);
