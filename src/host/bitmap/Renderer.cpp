/*
 * Draws page objects through an engine device into a 32-bit bitmap. Render wraps the bitmap's own
 * memory in a pixmap, and hands each object to a Renderer, which pushes the object's clips, draws
 * its content by type and pops the clips again. Patterns, soft masks and artworks contain objects
 * themselves and come back through the same Draw functions. Pushes and pops on the device must
 * balance, or later objects would be clipped wrongly. Colours are multiplied by alpha only while
 * the engine draws; before and after, the bitmap holds straight alpha.
 */
#include "host/bitmap/Renderer.h"

#include "host/engine/Budget.h"

#include <array>
#include <numeric>

namespace halvo {
namespace {

/// The engine would take for ever over finer dashes, which look solid.
constexpr float kShortestDashPeriod = 0.2F;

std::array<float, 3> ToComponents(Color color)
{
    return {color.red / 255.0F, color.green / 255.0F, color.blue / 255.0F};
}

fz_colorspace* Rgb()
{
    return fz_device_rgb(Context());
}

StrokeRef ToStroke(const Pen& pen)
{
    // Dashes of 0.05 and 0.05 add up to 0.1 and are drawn solid, as is a pen without dashes; 3 and
    // 2 are kept.
    const bool isDashed = std::accumulate(pen.dashes.begin(), pen.dashes.end(), 0.0F) >= kShortestDashPeriod;
    const int dashCount = isDashed ? static_cast<int>(pen.dashes.size()) : 0;
    // The engine reserves room for exactly this many dash lengths, so the copy below must not
    // exceed it.
    StrokeRef stroke(Call(fz_new_stroke_state_with_dash_len, dashCount));
    stroke->linewidth = pen.width;
    stroke->start_cap = stroke->dash_cap = stroke->end_cap = pen.cap;
    stroke->linejoin = pen.join;
    stroke->miterlimit = pen.miterLimit;
    stroke->dash_len = dashCount;
    std::copy_n(pen.dashes.begin(), dashCount, stroke->dash_list);
    return stroke;
}

/// Changes the colour channels of the pixels that are not opaque.
void ScaleByAlpha(Bitmap& bitmap, auto scale)
{
    // Expects 32-bit pixels, whose rows have no padding, so the start of the next row is the end
    // of this one. Pixels with alpha 0 become black without calling scale, which spares
    // Unpremultiply a division by zero.
    for (int y = 0; y < bitmap.GetHeight(); ++y)
        for (std::uint8_t *pixel = bitmap.GetRow(y), *end = bitmap.GetRow(y + 1); pixel != end; pixel += 4)
            for (int channel = 0; channel < 3 && pixel[3] != 255; ++channel)
                pixel[channel] = static_cast<std::uint8_t>(pixel[3] ? scale(pixel[channel], pixel[3]) : 0);
}

} // namespace

void Renderer::Draw(const PageObject& object)
{
    // Objects inside patterns, masks and artworks also pass here, so the budget is checked during
    // long nested drawings too.
    Budget::Check();
    const std::size_t clipCount = PushClips(object.clip);
    std::visit([&](const auto& content) { Draw(content, object.paint); }, object.content);
    for (std::size_t i = 0; i < clipCount; ++i)
        Call(fz_pop_clip, m_device);
}

void Renderer::Draw(const PageObjects& objects)
{
    for (const PageObject& object : objects)
        Draw(object);
}

// Returns how many clips Draw has to pop. A box with two outlines and one mask gives 4, which
// holds only if each mask function pushes exactly one clip.
std::size_t Renderer::PushClips(const Clip& clip)
{
    if (clip.IsUnlimited())
        return 0;
    PushClip(Shape{Path::Rectangle(clip.GetBox())});
    for (const auto& outline : clip.GetOutlines())
        PushClip(Shape{.path = outline->path, .isEvenOdd = outline->isEvenOdd});
    for (const auto& mask : clip.GetMasks())
        (*mask)(*this);
    return 1 + clip.GetOutlines().size() + clip.GetMasks().size();
}

void Renderer::PushClip(const Shape& shape)
{
    const PathRef path = shape.path.ToEngine();
    // With a pen the clip is the area that the stroke covers, not the inside of the path.
    if (shape.pen)
        Call(fz_clip_stroke_path, m_device, path.Get(), ToStroke(*shape.pen).Get(), m_toPixels, fz_infinite_rect);
    else
        Call(fz_clip_path, m_device, path.Get(), shape.isEvenOdd, m_toPixels, fz_infinite_rect);
}

void Renderer::PushClip(const Image& image)
{
    // fz_concat applies its first matrix first: from the image's unit square to the page, then to
    // pixels.
    Call(fz_clip_image_mask, m_device, image.source.Get(), fz_concat(image.toPage, m_toPixels), fz_infinite_rect);
}

void Renderer::PushClip(const SoftMask& mask)
{
    // What is drawn between begin and end forms the mask. After fz_end_mask it acts as a clip
    // until fz_pop_clip, so it counts as one push.
    Call(fz_begin_mask, m_device, fz_transform_rect(mask.area, m_toPixels), mask.isLuminosity, Rgb(),
         ToComponents(mask.backdrop).data(), fz_default_color_params);
    Draw(mask.content);
    Call(fz_end_mask, m_device);
}

void Renderer::Draw(const Text& text, const Paint& paint)
{
    // The visible glyphs are gathered into one text object and filled in a single call, since they
    // share colour and opacity.
    const TextRef glyphs(Call(fz_new_text));
    for (const PlacedGlyph& glyph : text.glyphs)
        if (!glyph.isInvisible)
            Call(fz_show_glyph, glyphs.Get(), glyph.font->Get(), glyph.toPage, glyph.id, 0, 0, 0, FZ_BIDI_NEUTRAL,
                 FZ_LANG_UNSET);
    Call(fz_fill_text, m_device, glyphs.Get(), m_toPixels, Rgb(), ToComponents(paint.color).data(), paint.opacity,
         fz_default_color_params);
}

void Renderer::Draw(const Shape& shape, const Paint& paint)
{
    const PathRef path = shape.path.ToEngine();
    if (shape.pattern) {
        // The shape serves as a window through which the pattern is painted; the paint's colour
        // and opacity are not used in this branch.
        PushClip(shape);
        Draw(*shape.pattern);
        Call(fz_pop_clip, m_device);
    } else if (shape.pen) {
        Call(fz_stroke_path, m_device, path.Get(), ToStroke(*shape.pen).Get(), m_toPixels, Rgb(),
             ToComponents(paint.color).data(), paint.opacity, fz_default_color_params);
    } else {
        Call(fz_fill_path, m_device, path.Get(), shape.isEvenOdd, m_toPixels, Rgb(), ToComponents(paint.color).data(),
             paint.opacity, fz_default_color_params);
    }
}

void Renderer::Draw(const Tiling& tiling)
{
    // The content between begin and end is one cell, which the device repeats over the area at the
    // given steps.
    Call(fz_begin_tile, m_device, tiling.area, tiling.cell, tiling.step.x, tiling.step.y,
         fz_concat(tiling.toPage, m_toPixels));
    Draw(tiling.content);
    Call(fz_end_tile, m_device);
}

void Renderer::Draw(const Image& image, const Paint& paint)
{
    const fz_matrix toPixels = fz_concat(image.toPage, m_toPixels);
    if (image.IsStencil()) {
        Call(fz_fill_image_mask, m_device, image.source.Get(), toPixels, Rgb(), ToComponents(paint.color).data(),
             paint.opacity, fz_default_color_params);
        return;
    }
    // fz_fill_image does not apply the image's mask by itself, so the mask is pushed as a clip
    // around the fill, with the same matrix to keep the two aligned.
    fz_image* const mask = image.source->mask;
    if (mask)
        PushClip(Image{ImageRef::Share(mask), image.toPage});
    Call(fz_fill_image, m_device, image.source.Get(), toPixels, paint.opacity, fz_default_color_params);
    if (mask)
        Call(fz_pop_clip, m_device);
}

void Renderer::Draw(const Shading& shading, const Paint& paint)
{
    Call(fz_fill_shade, m_device, shading.source.Get(), fz_concat(shading.toPage, m_toPixels), paint.opacity,
         fz_default_color_params);
}

void Renderer::Draw(const Artwork& artwork, const Paint&)
{
    Draw(artwork.parts);
}

// Draws on top of what the bitmap already shows, in the order of the list. A bitmap without 32
// bits per pixel is left unchanged.
void Render(const std::vector<const PageObject*>& objects, const fz_matrix& toPixels, Bitmap& bitmap)
{
    if (bitmap.GetBitsPerPixel() != 32)
        return;
    ScaleByAlpha(bitmap, [](int value, int alpha) { return value * alpha / 255; });
    // The pixmap uses the bitmap's memory without copying it, so the bitmap must keep its storage
    // until the drawing is finished.
    const PixmapRef pixels(Call(fz_new_pixmap_with_data, fz_device_bgr(Context()), bitmap.GetWidth(),
                                bitmap.GetHeight(), nullptr, 1, static_cast<int>(bitmap.GetStride()),
                                bitmap.GetRow(0)));
    const DeviceRef device(Call(fz_new_draw_device, fz_identity, pixels.Get()));
    Renderer renderer(device.Get(), toPixels);
    for (const PageObject* object : objects)
        renderer.Draw(*object);
    // Closing completes the drawing, so it has to come before the colours are converted back.
    Call(fz_close_device, device.Get());
    Unpremultiply(bitmap);
}

// Flips y, since page coordinates grow upwards and rows run down. A box from (100, 200) to (300,
// 300) on 400 by 200 pixels gives {2, 0, 0, -2, -200, 600}, which takes the corner (100, 300) to
// (0, 0).
fz_matrix MapToPixels(const fz_rect& box, int width, int height)
{
    const float x = Tame(static_cast<float>(width) / Width(box)), y = Tame(static_cast<float>(height) / Height(box));
    return {x, 0, 0, -y, -box.x0 * x, box.y1 * y};
}

void Unpremultiply(Bitmap& bitmap)
{
    // Half of alpha is added to round to the nearest value, and the limit catches a colour larger
    // than its alpha. A value of 100 at alpha 128 becomes 199.
    ScaleByAlpha(bitmap, [](int value, int alpha) { return std::min(255, (value * 255 + alpha / 2) / alpha); });
}

} // namespace halvo
