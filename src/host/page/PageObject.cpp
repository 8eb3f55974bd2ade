/*
 * Derives from an object's paint, matrix, pen and clip how it appears on the page, and makes new
 * objects out of existing ones. The new ones keep a place in the order of painting, so that they
 * can be sorted among the rest.
 */
#include "host/page/PageObject.h"

namespace halvo {
namespace {

/// A hairline has no width, and yet it paints.
constexpr float kThinnestInk = 0.1F;
constexpr float kUprightImageTolerance = 0.5F;

} // namespace

Color Paint::OnPaper() const
{
    // Black at an opacity of 0.25 gives 191.
    const auto mix = [&](std::uint8_t value) {
        return static_cast<std::uint8_t>(std::lround(std::lerp(255.0F, value, opacity)));
    };
    return {mix(color.red), mix(color.green), mix(color.blue)};
}

bool Image::IsUpright() const
{
    const auto straysLess = [](float a, float b, float c, float d) {
        return std::max(std::abs(a), std::abs(b)) < std::min({kUprightImageTolerance, std::abs(c), std::abs(d)});
    };
    // The second test accepts an image that is turned by a quarter, where the sides lie in b and
    // c.
    return straysLess(toPage.b, toPage.c, toPage.a, toPage.d) || straysLess(toPage.a, toPage.d, toPage.b, toPage.c);
}

fz_rect PageObject::GetInkBox() const
{
    const Shape* shape = As<Shape>();
    return shape && shape->pen ? Grow(box, std::max(shape->pen->width, kThinnestInk) / 2) : box;
}

std::optional<fz_rect> PageObject::AsFilledRectangle() const
{
    const Shape* shape = As<Shape>();
    // Opacity is not looked at, so the rectangle may be translucent.
    if (!shape || shape->pen || shape->pattern || !clip.IsUnlimited())
        return std::nullopt;
    return shape->path.AsRectangle();
}

PageObject PageObject::WithShape(Shape shape) const
{
    // Taken first, because the shape is moved away before the box is set.
    const fz_rect bounds = shape.path.GetBounds();
    return {.content = std::move(shape), .box = bounds, .paint = paint, .order = order};
}

PageObject MakeArtwork(PageObjects parts)
{
    fz_rect box = kNowhere;
    for (const PageObject& part : parts)
        box = Unite(box, Intersect(part.GetInkBox(), part.clip.GetBox()));
    // The caller puts the lowest part first.
    const std::size_t order = parts.front().order;
    return {.content = Artwork{std::move(parts)}, .box = box, .order = order};
}

} // namespace halvo
