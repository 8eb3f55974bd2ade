/*
 * Decodes a PNG file held in memory into one 32-bit number per pixel through libpng's simplified
 * interface, and throws with libpng's message if either step fails.
 */
#include "support/DecodedPicture.h"

#include <png.h>

#include <bit>
#include <stdexcept>

DecodedPicture DecodePng(std::string_view bytes)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        throw std::runtime_error(image.message);

    // The format names the order of bytes in memory. Stored as B, G, R, A on a little-endian
    // machine, a pixel reads as 0xAARRGGBB.
    image.format = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    DecodedPicture picture{.width = static_cast<int>(image.width), .height = static_cast<int>(image.height)};
    picture.pixels.resize(std::size_t{image.width} * image.height);
    // A row stride of 0 means rows without padding, which is what the size of the vector allows
    // for.
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr))
        throw std::runtime_error(image.message);
    return picture;
}
