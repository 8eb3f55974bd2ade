#pragma once

#include "host/bitmap/Bitmap.h"
#include "host/page/PageObject.h"

#include <optional>
#include <span>

// The decoding functions throw EngineError, BudgetSpent and std::length_error.

namespace halvo {

/// What an image or an artwork shows inside its object's box, as it appears on the page. A stencil has one bit per
/// pixel, set where it paints.
Bitmap DecodePicture(const PageObject& object);

/// The opacity that goes with the pixels of an image, if it has a mask.
std::optional<Bitmap> DecodeMask(const PageObject& object);

/// The pixels of a picture file, such as a PNG.
Bitmap DecodeFile(std::span<const std::uint8_t> file);

/// The colour of a tiny image that has only one, as rules and shaded cells are sometimes painted. None for any other,
/// also one that cannot be decoded.
std::optional<Color> FindOnlyColor(const PageObject& object);

} // namespace halvo
