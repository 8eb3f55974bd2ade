#pragma once

#include "sdk/HostTypes.h"
#include "support/ScriptedBitmap.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The pages of the scripted host, and how a test builds them:
//
//     ScriptedPage& page = host.AddPage();
//     page.Text(72, 100, u"Hello", {.size = 12, .font = {.bold = true}}).Clip(0, 0, 90, 200);
//     page.Line(72, 102, 102, 102, {.width = 0.5f});
//
// The building functions take points with y DOWNWARD and colours with red in the low byte, as the layout objects have
// them. The fields hold what the host answers, in PDF space, and may be changed freely.

/// Metrics are in glyph units. Equal fonts share one handle.
struct ScriptedFont {
    std::string name = "TestFont";
    std::optional<std::string> faceName{}; ///< The name, by default.
    bool bold = false;
    bool italic = false;
    int type = 1;
    int ascent = 800;
    int descent = -200;
    int charWidth = 500;    ///< Of every character code.
    int charBoxWidth = 400; ///< Likewise.

    auto operator<=>(const ScriptedFont&) const = default;
};

/// A text's box runs from the font's ascent to its descent: with the defaults, from 8 above the baseline to 2 below.
struct TextOptions {
    float size = 10;
    ScriptedFont font{};
    std::uint32_t color = 0;
    float slant = 0;
    /// Shared evenly by the characters. By default those below U+1100 are half the size wide, the others all of it.
    std::optional<float> width{};
};

struct PathOptions {
    std::uint32_t color = 0;
    std::optional<float> width{}; ///< By default 1 for a stroked path and 0 for a filled one.
    bool filled = false;
};

/// A point of a path. Without a flag, the first point starts a figure and every other one ends a straight segment.
struct ScriptedPoint {
    float x = 0;
    float y = 0;
    int flag = 0;
};

using ScriptedPath = std::vector<HVDPathPoint>;

struct ScriptedColor {
    std::uint32_t value = 0;
    bool pattern = false;
};

struct ScriptedDictionary {
    std::map<std::string, std::shared_ptr<ScriptedDictionary>> elements{};
    /// Of an action.
    int actionType = 0;
    std::string uri{};
};

/// One character item. Its start and end are measured from the text's left edge.
struct ScriptedChar {
    std::u16string text;
    float start = 0;
    float end = 0;
};

class ScriptedContent;

/// A page object of any type. It stays where it is for as long as the host lives.
struct ScriptedObject {
    HVDPageObjectType type = HVDPageObjectType::Path;
    float pageHeight = 0;
    HVDRect box;
    HVDMatrix matrix;
    ScriptedColor fillColor;
    ScriptedColor strokeColor;
    int alpha = 255;
    std::vector<ScriptedPath> clips;

    std::vector<ScriptedChar> chars;
    ScriptedFont font;
    float originY = 0;
    float fontSize = 0;
    float charHeight = 0;
    float slant = 0;

    ScriptedPath points;
    bool stroked = false;
    float lineWidth = 0;
    int dashCount = 0;

    std::optional<ScriptedBitmap> bitmap; ///< None: the image cannot be decoded.
    std::optional<ScriptedBitmap> mask;
    std::optional<ScriptedDictionary> dictionary;

    std::shared_ptr<ScriptedContent> form;

    /// For a clone, the page's object that it was made from.
    const ScriptedObject* source = nullptr;

    HVDPageObject Handle() { return reinterpret_cast<HVDPageObject>(this); }
    HVDTextState TextState() { return reinterpret_cast<HVDTextState>(this); }
    HVDClipPath ClipPath() { return reinterpret_cast<HVDClipPath>(this); }

    /// Each call adds a clip path.
    ScriptedObject& Clip(float left, float top, float right, float bottom);
    ScriptedObject& Clip(const std::vector<ScriptedPoint>& outline);
    /// Gives an image a soft mask.
    ScriptedObject& Mask(ScriptedBitmap opacity);
    /// Makes an image of one bit per pixel a stencil that paints in a colour.
    ScriptedObject& Stencil(std::uint32_t color);
};

/// The objects of a page or of a form, in the order in which they are painted.
class ScriptedContent {
public:
    explicit ScriptedContent(float pageHeight) : m_pageHeight(pageHeight) {}

    /// One item for each character.
    ScriptedObject& Text(float left, float baseline, std::u16string_view text, const TextOptions& options = {});
    ScriptedObject& Line(float x1, float y1, float x2, float y2, const PathOptions& options = {});
    /// Five points, clockwise from the top left corner.
    ScriptedObject& Rectangle(float left, float top, float right, float bottom, const PathOptions& options = {});
    ScriptedObject& Path(const std::vector<ScriptedPoint>& points, const PathOptions& options = {});
    /// One line across the whole grid for each position.
    void Grid(const std::vector<float>& xs, const std::vector<float>& ys, const PathOptions& options = {});
    ScriptedObject& Image(float left, float top, float right, float bottom,
                          ScriptedBitmap bitmap = ScriptedBitmap::Solid(2, 2, 0x0000FF));
    ScriptedObject& Shading(float left, float top, float right, float bottom);
    /// A form object over the whole page, with a matrix in PDF space. Answers its content.
    ScriptedContent& Form(HVDMatrix matrix = {});
    /// An object that has nothing but a type and a box.
    ScriptedObject& Object(HVDPageObjectType type, float left, float top, float right, float bottom);

    std::deque<ScriptedObject> objects;

protected:
    HVDRect ToBox(float left, float top, float right, float bottom) const;

private:
    float m_pageHeight;
};

struct ScriptedAnnotation {
    std::string subtype = "Link";
    HVDRect box{};
    ScriptedDictionary dictionary{}; ///< Its element "A" is the action.
};

class ScriptedPage : public ScriptedContent {
public:
    ScriptedPage(float pageWidth, float pageHeight) : ScriptedContent(pageHeight), width(pageWidth), height(pageHeight)
    {
    }

    ScriptedAnnotation& Link(float left, float top, float right, float bottom, std::string url);

    const float width;
    const float height;
    bool parses = true;
    std::deque<ScriptedAnnotation> annotations;
};
