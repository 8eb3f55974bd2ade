#pragma once

#include "host/bitmap/Bitmap.h"
#include "host/page/PageRecorder.h"

#include <vector>

namespace halvo {

/// Paints page objects on a device of the engine. Throws EngineError and BudgetSpent.
class Renderer {
public:
    Renderer(fz_device* device, const fz_matrix& toPixels) : m_device(device), m_toPixels(toPixels) {}

    void Draw(const PageObject& object);

    void PushClip(const Shape& shape);
    void PushClip(const Image& image);
    void PushClip(const SoftMask& mask);

private:
    /// Answers how many clips it pushed.
    std::size_t PushClips(const Clip& clip);
    void Draw(const PageObjects& objects);
    void Draw(const Text& text, const Paint& paint);
    void Draw(const Shape& shape, const Paint& paint);
    void Draw(const Image& image, const Paint& paint);
    void Draw(const Shading& shading, const Paint& paint);
    void Draw(const Artwork& artwork, const Paint& paint);
    void Draw(const Tiling& tiling);

    fz_device* m_device;
    fz_matrix m_toPixels;
};

/// Paints the objects over what a 32-bit bitmap holds.
void Render(const std::vector<const PageObject*>& objects, const fz_matrix& toPixels, Bitmap& bitmap);

/// The matrix under which `box` fills a bitmap of this size.
fz_matrix MapToPixels(const fz_rect& box, int width, int height);

/// Takes the alpha out of the colours of 32-bit pixels, into which the engine multiplies it.
void Unpremultiply(Bitmap& bitmap);

} // namespace halvo
