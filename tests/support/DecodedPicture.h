#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

/// A picture as a viewer would show it.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels{}; ///< 0xAARRGGBB with straight alpha, in rows from the top.

    std::uint32_t At(int x, int y) const { return pixels.at(y * width + x); }
};

/// Throws for bytes that are no whole PNG file.
DecodedPicture DecodePng(std::string_view bytes);
