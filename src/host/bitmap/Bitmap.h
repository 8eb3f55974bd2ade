#pragma once

#include "sdk/HostTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace halvo {

/// Pixels in top-down rows that are padded to four bytes. One or eight bits per pixel are shades from black to white;
/// 24 are blue, green and red; 32 add straight alpha.
class Bitmap {
public:
    Bitmap() = default;
    /// All bytes are 0. Throws std::length_error for a size that is empty or absurd.
    Bitmap(int width, int height, int bitsPerPixel);

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetBitsPerPixel() const { return m_bitsPerPixel; }
    std::size_t GetStride() const { return m_stride; }
    bool IsEmpty() const { return m_bytes.empty(); }
    std::uint8_t* GetRow(int y) { return m_bytes.data() + y * m_stride; }
    const std::uint8_t* GetRow(int y) const { return m_bytes.data() + y * m_stride; }

    /// Empty above 8 bits per pixel.
    std::vector<HVDPaletteEntry> GetPalette() const;
    /// Gives each pixel of a 32-bit bitmap the value 0xAARRGGBB.
    void Fill(std::uint32_t color);

    /// Throws like the constructor, as the next two do.
    Bitmap Cropped(const HVDIntRect& part) const;
    Bitmap Stretched(int width, int height) const;
    /// First rows and columns change places, when asked to; then the result is mirrored.
    Bitmap Turned(bool transposes, bool mirrorsX, bool mirrorsY) const;

private:
    template <typename Locate>
    Bitmap Resampled(int width, int height, Locate locate) const;

    int m_width = 0;
    int m_height = 0;
    int m_bitsPerPixel = 0;
    std::size_t m_stride = 0;
    std::vector<std::uint8_t> m_bytes;
};

inline constexpr std::int64_t kMostPixels = 50'000'000;

} // namespace halvo
