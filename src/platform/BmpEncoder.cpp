/*
 * Builds a BMP file in memory: headers, palette, then the rows of pixels from the bottom up. All
 * sizes are worked out first, because the headers state them ahead of the data.
 */
#include "platform/ImageFormats.h"

#include <initializer_list>
#include <utility>

namespace platform {
namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kPlainHeaderSize = 40;
/// Only the longer header of version 4 can say that the fourth byte is an alpha.
constexpr std::uint32_t kAlphaHeaderSize = 108;
constexpr std::uint32_t kPlanes = 1;
constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kRedMask = 0x00FF0000;
constexpr std::uint32_t kGreenMask = 0x0000FF00;
constexpr std::uint32_t kBlueMask = 0x000000FF;
constexpr std::uint32_t kAlphaMask = 0xFF000000;
constexpr std::uint32_t kStandardRgb = 0x73524742;

/// Each as four bytes, the lowest first.
void AppendWords(std::string& bytes, std::initializer_list<std::uint32_t> words)
{
    for (const std::uint32_t word : words)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<char>(word >> shift));
}

} // namespace

EncodedImage EncodeBmp(const ImageView& image)
{
    const bool hasAlpha = image.bitsPerPixel == 32;
    const std::uint32_t headerSize = hasAlpha ? kAlphaHeaderSize : kPlainHeaderSize;
    const auto colorCount = static_cast<std::uint32_t>(image.palette.size());
    // A plain image with 256 colours has its pixels at 14 + 40 + 1024 = 1078.
    const std::uint32_t pixelOffset = kFileHeaderSize + headerSize + 4 * colorCount;
    const std::size_t stride = GetPaddedStride(image.width, image.bitsPerPixel);
    // The file's size field has 32 bits, so the total is checked before the narrowing below.
    if (stride * image.height > UINT32_MAX - pixelOffset)
        return {.failedStep = EncodeStep::Size};
    const auto pixelSize = static_cast<std::uint32_t>(stride * image.height);

    std::string bytes = "BM";
    bytes.reserve(pixelOffset + pixelSize);
    AppendWords(bytes, {pixelOffset + pixelSize, 0, pixelOffset});
    // Planes and depth are 16-bit fields that share a word: 24 bits per pixel give 0x00180001. The
    // positive height announces rows stored from the bottom up.
    AppendWords(bytes, {headerSize, static_cast<std::uint32_t>(image.width), static_cast<std::uint32_t>(image.height),
                        kPlanes | image.bitsPerPixel << 16, hasAlpha ? kBitFields : kUncompressed, pixelSize,
                        ToPixelsPerMetre(image.dotsPerInchX), ToPixelsPerMetre(image.dotsPerInchY), colorCount, 0});
    if (hasAlpha)
        AppendWords(bytes, {kRedMask, kGreenMask, kBlueMask, kAlphaMask, kStandardRgb});
    // Fills the rest of the long header with zeros, from byte 74 to 122. The plain header is
    // already complete at 54, so nothing changes there.
    bytes.resize(kFileHeaderSize + headerSize);
    // The lowest byte goes first, so each entry is stored as blue, green, red and a zero.
    for (const ImageColor color : image.palette)
        AppendWords(bytes, {static_cast<std::uint32_t>(color.red << 16 | color.green << 8 | color.blue)});

    for (int y = image.height - 1; y >= 0; --y) {
        bytes.append(reinterpret_cast<const char*>(image.GetRow(y)), image.GetRowSize());
        // Pads the row to the stride that the pixel size was computed from.
        bytes.append(stride - image.GetRowSize(), '\0');
    }
    return {.bytes = std::move(bytes)};
}

} // namespace platform
