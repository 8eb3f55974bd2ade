/*
 * Produces bitmaps from page objects and picture files. An image goes through LoadPixels, which
 * limits its size, then Decode, which picks the smallest fitting pixel format, then Place, which
 * turns and crops it as on the page. Anything that is not an image is drawn by the Renderer into a
 * transparent bitmap instead. A mask takes the same loading and placing route as its image, so
 * that both show the same part of the page. FindOnlyColor works on the decoded pixels without
 * placing them.
 */
#include "host/bitmap/ImageDecoder.h"

#include "host/bitmap/Renderer.h"

namespace halvo {
namespace {

constexpr float kArtworkPixelsPerPoint = 300.0F / 72;
constexpr float kMostArtworkPixels = 10e6F;
constexpr float kLongestArtworkSide = 16'000;
constexpr int kMostPixelsOfOneColor = 4;

using BufferRef = Ref<fz_buffer, fz_keep_buffer, fz_drop_buffer>;

/// An image that is too large for a bitmap is decoded at a half, a quarter or an eighth of its width and height.
PixmapRef LoadPixels(fz_image* image)
{
    const double pixels = static_cast<double>(image->w) * image->h;
    if (pixels <= kMostPixels)
        return PixmapRef(Call(fz_get_unscaled_pixmap_from_image, image));
    // The engine answers between once and twice the size asked for.
    const auto scale = static_cast<float>(std::sqrt(kMostPixels / pixels) / 2.1);
    // With 200 million pixels the scale is 0.5 / 2.1, about 0.24. Even if the engine answers with
    // twice that per side, the result has about 45 million pixels and stays below kMostPixels.
    fz_matrix size = fz_scale(static_cast<float>(image->w) * scale, static_cast<float>(image->h) * scale);
    return PixmapRef(Call(fz_get_pixmap_from_image, image, nullptr, &size, nullptr, nullptr));
}

Bitmap CopyBytes(const fz_pixmap& pixels)
{
    Bitmap bitmap(pixels.w, pixels.h, pixels.n * 8);
    // Rows are copied one at a time because the pixmap and the bitmap may pad them differently.
    for (int y = 0; y < pixels.h; ++y)
        std::copy_n(pixels.samples + y * pixels.stride, pixels.w * pixels.n, bitmap.GetRow(y));
    return bitmap;
}

/// One bit for each of up to eight samples that lie `step` bytes apart, from the highest bit down.
std::uint8_t PackBits(const std::uint8_t* samples, int step, int count)
{
    // The top bit of a sample decides, so 128 and above count as set. A sample of 255 at i = 2
    // contributes 0x20.
    unsigned bits = 0;
#pragma GCC unroll 8
    for (int i = 0; i < count; ++i)
        bits |= (samples[i * step] & 0x80U) >> i;
    return static_cast<std::uint8_t>(bits);
}

/// The last channel of each pixel, with 1 or 8 bits.
Bitmap CopyChannel(const fz_pixmap& pixels, int bitsPerPixel)
{
    const int width = pixels.w, step = pixels.n;
    Bitmap bitmap(width, pixels.h, bitsPerPixel);
    for (int y = 0; y < pixels.h; ++y) {
        const std::uint8_t* source = pixels.samples + y * pixels.stride + step - 1;
        std::uint8_t* row = bitmap.GetRow(y);
        if (bitsPerPixel == 8)
            for (int x = 0; x < width; ++x)
                row[x] = source[x * step];
        else
            for (int x = 0; x < width; x += 8)
                row[x / 8] = PackBits(source + x * step, step, std::min(8, width - x));
    }
    return bitmap;
}

Bitmap Decode(fz_image* image)
{
    const PixmapRef pixels = LoadPixels(image);
    // A pixmap without a colour space carries its values in its only channel, which is also its
    // last. A stencil needs just one bit of it.
    if (image->imagemask || !pixels->colorspace)
        return CopyChannel(*pixels.Get(), image->imagemask ? 1 : 8);
    if (!pixels->alpha && fz_colorspace_is_gray(Context(), pixels->colorspace)) {
        // Comparing the colour spaces excludes a one-bit image whose two values stand for other
        // greys, for example through a palette; thresholding would turn those into black and
        // white.
        const bool isBilevel = image->bpc == 1 && image->colorspace == pixels->colorspace;
        return CopyChannel(*pixels.Get(), isBilevel ? 1 : 8);
    }
    const PixmapRef converted(
        Call(fz_convert_pixmap, pixels.Get(), fz_device_bgr(Context()), nullptr, nullptr, fz_default_color_params, 1));
    Bitmap bitmap = CopyBytes(*converted.Get());
    // The engine keeps colours multiplied by alpha, whereas Bitmap holds straight alpha.
    if (converted->alpha)
        Unpremultiply(bitmap);
    return bitmap;
}

/// Turns the pixels of an image as the page does, and cuts off what lies outside its object's box.
Bitmap Place(Bitmap bitmap, const PageObject& object)
{
    // An image's first row lies at y = 0 of the square that its matrix maps.
    const fz_matrix& m = object.As<Image>()->toPage;
    // The larger pair of coefficients tells whether image columns run along the page's height.
    // Page y grows upwards, so an upright picture has a negative d and needs no mirroring. With a
    // = d = 0, b = 200 and c = -100 the picture is transposed and mirrored both ways.
    const bool transposes = std::abs(m.b) + std::abs(m.c) > std::abs(m.a) + std::abs(m.d);
    const bool mirrorsX = (transposes ? m.c : m.a) < 0;
    const bool mirrorsY = (transposes ? m.b : m.d) > 0;
    if (transposes || mirrorsX || mirrorsY)
        bitmap = bitmap.Turned(transposes, mirrorsX, mirrorsY);

    // The bitmap now fills the bounding box of the mapped unit square, so cropping can work with
    // boxes alone.
    const fz_rect whole = Tame(fz_transform_rect(fz_unit_rect, m));
    if (Contains(object.box, whole))
        return bitmap;
    const fz_matrix toPixels = MapToPixels(whole, bitmap.GetWidth(), bitmap.GetHeight());
    const fz_irect part = fz_round_rect(Tame(fz_transform_rect(object.box, toPixels)));
    // A sliver that rounds to no width or height is widened to one pixel, as Cropped throws for an
    // empty part.
    return bitmap.Cropped({part.x0, part.y0, std::max(part.x1, part.x0 + 1), std::max(part.y1, part.y0 + 1)});
}

Bitmap RenderArtwork(const PageObject& object)
{
    const fz_rect& box = object.box;
    // The tightest of three limits wins: resolution, total pixels and longest side. A box of 1000
    // by 2000 points would allow 4.17, 2.24 and 8 pixels per point, so it becomes 2237 by 4473
    // pixels.
    const float scale = std::min({kArtworkPixelsPerPoint, std::sqrt(kMostArtworkPixels / Area(box)),
                                  kLongestArtworkSide / std::max(Width(box), Height(box))});
    const auto toPixels = [&](float length) { return std::max(1, static_cast<int>(Tame(std::ceil(length * scale)))); };
    Bitmap bitmap(toPixels(Width(box)), toPixels(Height(box)), 32);
    Render({&object}, MapToPixels(box, bitmap.GetWidth(), bitmap.GetHeight()), bitmap);
    return bitmap;
}

/// None for a pixel that is not sure to be opaque.
std::optional<Color> GetColor(const Bitmap& bitmap, int x, int y, const PageObject& object)
{
    // The product is formed before the division, so for one-bit pixels this finds the byte that
    // holds pixel x.
    const std::uint8_t* pixel = bitmap.GetRow(y) + x * bitmap.GetBitsPerPixel() / 8;
    switch (bitmap.GetBitsPerPixel()) {
    case 1:
        // A set bit of a stencil paints in the object's own colour; a clear one leaves the page
        // visible and has no colour.
        if (object.As<Image>()->IsStencil())
            return *pixel & (0x80 >> x % 8) ? std::optional(object.paint.color) : std::nullopt;
        return *pixel & (0x80 >> x % 8) ? kPaperColor : Color();
    case 8:
        return Color{*pixel, *pixel, *pixel};
    case 24:
        return Color{pixel[2], pixel[1], pixel[0]};
    default:
        return std::nullopt;
    }
}

} // namespace

Bitmap DecodePicture(const PageObject& object)
{
    const Image* image = object.As<Image>();
    return image ? Place(Decode(image->source.Get()), object) : RenderArtwork(object);
}

std::optional<Bitmap> DecodeMask(const PageObject& object)
{
    const Image* image = object.As<Image>();
    // The mask is placed by the same matrix and box as the image but keeps its own resolution, so
    // the two bitmaps can differ in size.
    if (!image || !image->source->mask)
        return std::nullopt;
    return Place(CopyChannel(*LoadPixels(image->source->mask).Get(), 8), object);
}

Bitmap DecodeFile(std::span<const std::uint8_t> file)
{
    // The engine's buffer holds a copy, so it does not depend on the lifetime of the caller's
    // span.
    const BufferRef buffer(Call(fz_new_buffer_from_copied_data, file.data(), file.size()));
    return Decode(ImageRef(Call(fz_new_image_from_buffer, buffer.Get())).Get());
}

// The object must hold an Image. If its first pixel has no sure colour the result is none,
// whatever the others are.
std::optional<Color> FindOnlyColor(const PageObject& object)
{
    const Image& image = *object.As<Image>();
    // The size is checked before decoding, so larger images cost nothing here: 2 by 2 passes, 3 by
    // 2 does not.
    if (std::int64_t{image.source->w} * image.source->h > kMostPixelsOfOneColor || image.source->mask)
        return std::nullopt;
    try {
        const Bitmap bitmap = Decode(image.source.Get());
        const std::optional<Color> color = GetColor(bitmap, 0, 0, object);
        for (int y = 0; y < bitmap.GetHeight(); ++y)
            for (int x = 0; x < bitmap.GetWidth(); ++x)
                if (GetColor(bitmap, x, y, object) != color)
                    return std::nullopt;
        return color;
    } catch (const EngineError&) {
        // Only the engine's errors turn into none; a std::length_error, for instance, still
        // reaches the caller.
        return std::nullopt;
    }
}

} // namespace halvo
