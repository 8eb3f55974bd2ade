/*
 * Stores pixels in one zeroed byte vector and derives cropped, stretched and turned copies from
 * it. Those three share Resampled: each supplies a function that says which source pixel belongs
 * at a place in the result. Size limits are enforced in the constructor, which every resampled
 * result passes through.
 */
#include "host/bitmap/Bitmap.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace halvo {
namespace {

constexpr int kLongestSide = 65'535;

} // namespace

Bitmap::Bitmap(int width, int height, int bitsPerPixel) : m_width(width), m_height(height), m_bitsPerPixel(bitsPerPixel)
{
    // The product is taken in 64 bits because two sides of 65,535 would overflow an int.
    if (std::min(width, height) < 1 || std::max(width, height) > kLongestSide ||
        std::int64_t{width} * height > kMostPixels)
        throw std::length_error("no bitmap has this size");
    // Rounds the bits of a row up to whole groups of 32. Ten pixels of 24 bits are 240 bits, and
    // 271 / 32 * 4 gives 32 bytes for 30 bytes of pixels.
    m_stride = static_cast<std::size_t>((width * bitsPerPixel + 31) / 32 * 4);
    m_bytes.resize(m_stride * height);
}

std::vector<HVDPaletteEntry> Bitmap::GetPalette() const
{
    std::vector<HVDPaletteEntry> palette;
    // An empty bitmap has 0 bits per pixel, which would give a count of 1 and a division by zero
    // below. One bit gives the shades 0 and 255.
    const int count = IsEmpty() || m_bitsPerPixel > 8 ? 0 : 1 << m_bitsPerPixel;
    for (int i = 0; i < count; ++i) {
        const auto shade = static_cast<std::uint8_t>(i * 255 / (count - 1));
        palette.push_back({shade, shade, shade});
    }
    return palette;
}

void Bitmap::Fill(std::uint32_t color)
{
    if (m_bitsPerPixel != 32)
        return;
    // The lowest byte comes first: 0xFF112233 is stored as 33 22 11 FF, that is blue, green, red,
    // alpha. Rows of 32-bit pixels have no padding.
    for (std::size_t i = 0; i < m_stride; ++i)
        m_bytes[i] = static_cast<std::uint8_t>(color >> (i % 4 * 8));
    for (int y = 1; y < m_height; ++y)
        std::copy_n(GetRow(0), m_stride, GetRow(y));
}

// Walks the result and fetches one source pixel for each place, so no gaps arise. The place that
// locate returns is not checked and must lie inside this bitmap. In one-bit rows only set bits are
// written, as the result starts at zero.
template <typename Locate>
Bitmap Bitmap::Resampled(int width, int height, Locate locate) const
{
    if (IsEmpty())
        throw std::length_error("the bitmap is empty");
    Bitmap result(width, height, m_bitsPerPixel);
    const int bytes = m_bitsPerPixel / 8;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = result.GetRow(y);
        for (int x = 0; x < width; ++x) {
            const auto [sourceX, sourceY] = locate(x, y);
            const std::uint8_t* source = GetRow(sourceY);
            if (bytes > 0)
                std::copy_n(source + sourceX * bytes, bytes, row + x * bytes);
            else if (source[sourceX / 8] & (0x80 >> sourceX % 8))
                row[x / 8] |= 0x80 >> x % 8;
        }
    }
    return result;
}

Bitmap Bitmap::Cropped(const HVDIntRect& part) const
{
    // A part that lies wholly outside clamps to a width or height of 0, which the constructor of
    // the result rejects.
    const int left = std::clamp(part.left, 0, m_width), top = std::clamp(part.top, 0, m_height);
    const int width = std::clamp(part.right, 0, m_width) - left, height = std::clamp(part.bottom, 0, m_height) - top;
    if (width == m_width && height == m_height)
        return *this;
    return Resampled(width, height, [&](int x, int y) { return std::pair(left + x, top + y); });
}

Bitmap Bitmap::Stretched(int width, int height) const
{
    if (width == m_width && height == m_height)
        return *this;
    // Samples at pixel centres, which keeps the result below `to`. Stretching 2 pixels to 4 reads
    // the source columns 0, 0, 1, 1.
    const auto scale = [](int place, int from, int to) { return static_cast<int>((place + 0.5) * to / from); };
    return Resampled(width, height,
                     [&](int x, int y) { return std::pair(scale(x, width, m_width), scale(y, height, m_height)); });
}

Bitmap Bitmap::Turned(bool transposes, bool mirrorsX, bool mirrorsY) const
{
    const int width = transposes ? m_height : m_width, height = transposes ? m_width : m_height;
    return Resampled(width, height, [&](int x, int y) {
        // Going from result to source undoes the steps backwards: first the mirroring, then the
        // transposition. For a 3 by 2 bitmap transposed and mirrored in x, place (0, 2) becomes
        // (1, 2) and reads source (2, 1).
        x = mirrorsX ? width - 1 - x : x;
        y = mirrorsY ? height - 1 - y : y;
        return transposes ? std::pair(y, x) : std::pair(x, y);
    });
}

} // namespace halvo
