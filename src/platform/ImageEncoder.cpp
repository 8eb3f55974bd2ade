/*
 * Checks a picture, brings it into a form that its format can hold and passes it to that format's
 * encoder. Indexed pixels stay as they are where possible, and are otherwise expanded to 32 bits.
 * The view handed on only points at the palette and colors that EncodeImage owns, so both must
 * live until the encoder returns.
 */
#include "platform/ImageEncoder.h"

#include "platform/ImageFormats.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {

bool NeedsDirectColors(ImageFormat format, const ImageView& image)
{
    // PNG can store an alpha for each palette entry. JPEG has no palettes at all, and the other
    // formats need direct colors only when some entry is not opaque.
    if (!image.IsIndexed() || format == ImageFormat::Png)
        return false;
    return format == ImageFormat::Jpeg ||
           std::ranges::any_of(image.palette, [](ImageColor color) { return color.alpha != ImageColor::kOpaque; });
}

std::vector<ImageColor> LookUpColors(const ImageView& image)
{
    std::vector<ImageColor> colors;
    colors.reserve(static_cast<std::size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            colors.push_back(image.palette[GetPixelIndex(image.GetRow(y), x, image.bitsPerPixel)]);
    return colors;
}

EncodedImage RunEncoder(ImageFormat format, const ImageView& image)
{
    switch (format) {
    case ImageFormat::Png:
        return EncodePng(image);
    case ImageFormat::Jpeg:
        return EncodeJpeg(image);
    case ImageFormat::Tiff:
        return EncodeTiff(image);
    case ImageFormat::Bmp:
        return EncodeBmp(image);
    }
    return {.failedStep = EncodeStep::Setup};
}

} // namespace

EncodedImage EncodeImage(ImageFormat format, const ImageView& image)
{
    if (image.width <= 0 || image.height <= 0)
        return {.failedStep = EncodeStep::Size};
    if (!IsSupportedDepth(image.bitsPerPixel))
        return {.failedStep = EncodeStep::PixelFormat};

    std::vector<ImageColor> palette(image.palette.begin(), image.palette.end());
    // With 4 bits the palette gets exactly 16 entries: missing ones become opaque black and
    // surplus ones are cut. LookUpColors relies on this, as it does not check an index.
    palette.resize(image.IsIndexed() ? 1U << image.bitsPerPixel : 0);
    ImageView prepared = image;
    prepared.palette = palette;
    if (!NeedsDirectColors(format, prepared))
        return RunEncoder(format, prepared);

    const std::vector<ImageColor> colors = LookUpColors(prepared);
    prepared.bitsPerPixel = 32;
    // GetRowSize uses the depth set just above: 5 pixels of 32 bits give 20 bytes, which matches
    // the gapless rows of LookUpColors.
    prepared.stride = prepared.GetRowSize();
    prepared.pixels = reinterpret_cast<const std::uint8_t*>(colors.data());
    prepared.palette = {};
    return RunEncoder(format, prepared);
}

std::uint32_t ToPixelsPerMetre(int dotsPerInch)
{
    // An inch is 0.0254 metres, and adding 127, half the divisor, rounds to the nearest: 96 gives
    // 960127 / 254 = 3780. The multiplication in 64 bits cannot overflow, and a negative
    // resolution becomes 0.
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>((dotsPerInch * 10000LL + 127) / 254, 0, INT32_MAX));
}

} // namespace platform
