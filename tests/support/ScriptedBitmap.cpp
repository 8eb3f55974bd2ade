/*
 * Reads, writes and resamples pixels in padded rows, from packed palette indices up to 32-bit
 * values. GetPixel and SetPixel find their bytes through Locate, which alone knows the row
 * direction and the bit order, so Fill and Sample can count from the top left. Fill clips its
 * area; the others expect coordinates inside the bitmap.
 */
#include "support/ScriptedBitmap.h"

#include <algorithm>

namespace {

struct PixelPlace {
    std::size_t byte;
    int shift; ///< Of a pixel that is smaller than a byte.
};

PixelPlace Locate(const ScriptedBitmap& bitmap, int x, int y)
{
    // With a height of 10, row 0 of a bottom-up bitmap is the last one stored, row 9.
    const std::size_t row = bitmap.bottomUp ? bitmap.height - 1 - y : y;
    const int bit = x * bitmap.bitsPerPixel;
    // The leftmost pixel has the highest bits: at 1 bit per pixel, x = 10 lies in byte 1 with
    // shift 5. From 8 bits up the shift is not used.
    return {row * bitmap.Stride() + bit / 8, 8 - bitmap.bitsPerPixel - bit % 8};
}

} // namespace

ScriptedBitmap ScriptedBitmap::Blank(int width, int height, int bitsPerPixel)
{
    ScriptedBitmap bitmap{width, height, bitsPerPixel};
    bitmap.pixels.resize(static_cast<std::size_t>(bitmap.Stride()) * height);
    const int entries = bitsPerPixel <= 8 ? 1 << bitsPerPixel : 0;
    for (int index = 0; index < entries; ++index) {
        // Spreads the levels evenly: 0 and 255 for 2 entries, steps of 17 for 16, and the index
        // itself for 256.
        const auto level = static_cast<std::uint8_t>(index * 255 / (entries - 1));
        bitmap.palette.push_back({level, level, level});
    }
    return bitmap;
}

ScriptedBitmap ScriptedBitmap::Solid(int width, int height, std::uint32_t color)
{
    ScriptedBitmap bitmap = Blank(width, height, 24);
    bitmap.Fill(bitmap.Area(), ColorToPixel(color));
    return bitmap;
}

ScriptedBitmap ScriptedBitmap::Gray(int width, int height, std::uint8_t level)
{
    ScriptedBitmap bitmap = Blank(width, height, 8);
    bitmap.Fill(bitmap.Area(), level);
    return bitmap;
}

std::uint32_t ScriptedBitmap::GetPixel(int x, int y) const
{
    const auto [byte, shift] = Locate(*this, x, y);
    if (bitsPerPixel < 8)
        return pixels[byte] >> shift & ((1 << bitsPerPixel) - 1);
    std::uint32_t value = 0;
    // The lowest byte is stored first, so reading starts at the last. At 24 bits the alpha byte is
    // not stored and reads as 0: 0xFFFF0000 comes back as 0x00FF0000.
    for (int i = bitsPerPixel / 8; i-- > 0;)
        value = value << 8 | pixels[byte + i];
    return value;
}

void ScriptedBitmap::SetPixel(int x, int y, std::uint32_t value)
{
    const auto [byte, shift] = Locate(*this, x, y);
    if (bitsPerPixel < 8) {
        // Keeps the neighbours in the same byte and cuts a value that is too large for the pixel.
        const unsigned mask = ((1 << bitsPerPixel) - 1) << shift;
        pixels[byte] = static_cast<std::uint8_t>((pixels[byte] & ~mask) | (value << shift & mask));
    }
    for (int i = 0; i < bitsPerPixel / 8; ++i)
        pixels[byte + i] = static_cast<std::uint8_t>(value >> 8 * i);
}

// The right and bottom edges are exclusive; an area that is empty or outside paints nothing.
void ScriptedBitmap::Fill(HVDIntRect area, std::uint32_t value)
{
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, height); ++y)
        for (int x = std::max(area.left, 0); x < std::min(area.right, width); ++x)
            SetPixel(x, y, value);
}

// Takes the nearest source pixel, rounding down, without blending: 4 columns shrunk to 2 take
// columns 0 and 2. Values are copied as they are, so the palette must come along.
ScriptedBitmap ScriptedBitmap::Sample(HVDIntRect part, int newWidth, int newHeight) const
{
    ScriptedBitmap result = Blank(newWidth, newHeight, bitsPerPixel);
    result.palette = palette;
    result.bottomUp = bottomUp;
    for (int y = 0; y < newHeight; ++y)
        for (int x = 0; x < newWidth; ++x)
            result.SetPixel(x, y,
                            GetPixel(part.left + x * (part.right - part.left) / newWidth,
                                     part.top + y * (part.bottom - part.top) / newHeight));
    return result;
}

std::uint32_t ColorToPixel(std::uint32_t color)
{
    // Swaps red and blue and ignores the top byte: 0x00332211 becomes 0xFF112233.
    return 0xFF000000 | (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
}
