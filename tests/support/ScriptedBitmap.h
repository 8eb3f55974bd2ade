#pragma once

#include "sdk/HostTypes.h"

#include <cstdint>
#include <vector>

/// A bitmap of the scripted host. Colours have red in the low byte, like those of the layout objects.
struct ScriptedBitmap {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 24;
    std::vector<std::uint8_t> pixels{}; ///< Rows of `Stride` bytes.
    std::vector<HVDPaletteEntry> palette{};
    bool bottomUp = false;

    /// Every pixel is 0. Up to 8 bits per pixel, the palette runs from black to white.
    static ScriptedBitmap Blank(int width, int height, int bitsPerPixel);
    /// 24 bits per pixel.
    static ScriptedBitmap Solid(int width, int height, std::uint32_t color);
    /// 8 bits per pixel, as a mask has them.
    static ScriptedBitmap Gray(int width, int height, std::uint8_t level);

    int Stride() const { return (width * bitsPerPixel + 31) / 32 * 4; }
    /// A pixel's value is its palette index, or 0xAARRGGBB. Rows count from the top.
    std::uint32_t GetPixel(int x, int y) const;
    void SetPixel(int x, int y, std::uint32_t value);
    void Fill(HVDIntRect area, std::uint32_t value);
    /// A part of this bitmap, stretched to a size.
    ScriptedBitmap Sample(HVDIntRect part, int newWidth, int newHeight) const;
    HVDIntRect Area() const { return {0, 0, width, height}; }
};

/// The opaque pixel value of a colour.
std::uint32_t ColorToPixel(std::uint32_t color);
