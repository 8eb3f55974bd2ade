#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform {

enum class ImageFormat { Png, Jpeg, Tiff, Bmp };

/// Laid out like a pixel of 32 bits. The alpha is straight, not premultiplied.
struct ImageColor {
    static constexpr std::uint8_t kOpaque = 255;

    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t alpha = kOpaque;
};

/// Pixels that someone else owns, in rows from the top. A pixel of 1, 4 or 8 bits is an index, which means black when
/// it lies beyond the palette; one of 24 bits is blue, green and red; one of 32 bits is an ImageColor.
struct ImageView {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    std::size_t stride = 0; ///< Bytes from one row to the next.
    const std::uint8_t* pixels = nullptr;
    std::span<const ImageColor> palette{};
    int dotsPerInchX = 0; ///< 0 when it is unknown.
    int dotsPerInchY = 0;

    bool IsIndexed() const { return bitsPerPixel <= 8; }
    bool HasResolution() const { return dotsPerInchX > 0 && dotsPerInchY > 0; }
    std::size_t GetRowSize() const { return (static_cast<std::size_t>(width) * bitsPerPixel + 7) / 8; }
    const std::uint8_t* GetRow(int y) const { return pixels + y * stride; }
};

/// What an encoder can fail at.
enum class EncodeStep { Setup, Size, PixelFormat, Header, Pixels };

struct EncodedImage {
    std::string bytes{}; ///< The whole file; empty after a failure.
    std::optional<EncodeStep> failedStep{};
};

/// Encodes in memory, so that a picture which a format cannot hold is never taken for a failing disk. JPEG drops the
/// alpha; the other formats lose nothing.
EncodedImage EncodeImage(ImageFormat format, const ImageView& image);

inline bool IsSupportedDepth(int bitsPerPixel)
{
    return bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 24 || bitsPerPixel == 32;
}

/// Bytes in a row that is padded to a multiple of four.
inline std::size_t GetPaddedStride(int width, int bitsPerPixel)
{
    return (static_cast<std::size_t>(width) * bitsPerPixel + 31) / 32 * 4;
}

/// Pixel `x` of a row of 1, 4 or 8 bits per pixel. The leftmost pixel of a byte is in its highest bits.
inline int GetPixelIndex(const std::uint8_t* row, int x, int bitsPerPixel)
{
    const std::size_t bit = static_cast<std::size_t>(x) * bitsPerPixel;
    return (row[bit / 8] >> (8 - bitsPerPixel - bit % 8)) & ((1 << bitsPerPixel) - 1);
}

} // namespace platform
