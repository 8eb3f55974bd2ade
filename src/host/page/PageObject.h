#pragma once

#include "host/page/Clip.h"
#include "host/page/Font.h"
#include "host/page/Path.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace halvo {

struct PageObject;
using PageObjects = std::vector<PageObject>;

struct Color {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    auto operator<=>(const Color&) const = default;
};

inline constexpr Color kPaperColor{255, 255, 255};

struct Paint {
    Color color;
    float opacity = 1;

    /// The colour that it gives to blank paper.
    Color OnPaper() const;
    bool IsOpaque() const { return opacity >= 1; }
    auto operator<=>(const Paint&) const = default;
};

/// Lengths are in page space.
struct Pen {
    float width = 0;
    fz_linecap cap = FZ_LINECAP_BUTT;
    fz_linejoin join = FZ_LINEJOIN_MITER;
    float miterLimit = 10;
    std::vector<float> dashes{}; ///< Lengths of dash and gap in turn; none for a solid line.

    auto operator<=>(const Pen&) const = default;
};

struct TextStyle {
    std::shared_ptr<Font> font;
    float size = 0;
    float slant = 0;
    bool isBold = false; ///< By the font's design, or by the way it is painted.
};

struct PlacedGlyph {
    std::shared_ptr<Font> font;
    int id = 0;
    fz_matrix toPage{};
    bool isInvisible = false;
};

/// One UTF-16 unit, and where it starts and ends, measured from the left edge of its object.
struct TextItem {
    char16_t unit = 0;
    float start = 0;
    float end = 0;
};

struct Text {
    TextStyle style{};
    float baseline = 0;
    std::vector<TextItem> items{};
    std::vector<PlacedGlyph> glyphs{};
};

/// A tiling pattern, in the terms of the engine's `fz_begin_tile`.
struct Tiling {
    fz_rect area{};
    fz_rect cell{};
    fz_point step{};
    fz_matrix toPage{};
    PageObjects content{};
};

/// A path that is stroked when it has a pen, and filled otherwise.
struct Shape {
    Path path;
    std::optional<Pen> pen{};
    bool isEvenOdd = false;
    std::shared_ptr<const Tiling> pattern{};
};

struct Image {
    ImageRef source;
    fz_matrix toPage{};

    /// Whether its edges are parallel to the page's, however it is turned and flipped.
    bool IsUpright() const;
    /// Whether it paints one colour through its pixels.
    bool IsStencil() const { return source->imagemask; }
};

struct Shading {
    ShadeRef source;
    fz_matrix toPage{};
};

/// Objects that only a picture can show truly. The plug-in sees an image.
struct Artwork {
    PageObjects parts;
};

struct PageObject {
    std::variant<Text, Shape, Image, Shading, Artwork> content;
    fz_rect box{}; ///< A shape's box is that of its path, without the pen.
    Paint paint{};
    Clip clip{};
    std::size_t order = 0; ///< Higher is painted later.

    template <typename Kind>
    const Kind* As() const
    {
        return std::get_if<Kind>(&content);
    }

    /// The box with the pen.
    fz_rect GetInkBox() const;
    /// The box of an unclipped, upright rectangle that is filled with one colour.
    std::optional<fz_rect> AsFilledRectangle() const;
    /// An unclipped shape with this object's paint and order.
    PageObject WithShape(Shape shape) const;
};

/// `parts` must not be empty.
PageObject MakeArtwork(PageObjects parts);

} // namespace halvo
