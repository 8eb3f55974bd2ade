/*
 * Writes pictures, polygons, lines, text boxes and group containers as HWPX drawing elements in a
 * pugixml tree. Each begins with a shared head, namely the attributes from SetShapeAttributes and
 * the offset, sizes and matrices from AppendGeometry. The parts of its own kind follow, and
 * AppendTail closes with size, position, margins and a comment. WRITE_IN_GROUP steers the result:
 * a grouped picture, polygon, line or container has no tail, so its place is told by the head
 * alone. Children are added in call order, so moving a call moves the element in the document.
 */
#include "hwpx/CHwpxDocument.h"

#include "hwpx/CommonElements.h"
#include "hwpx/XmlElement.h"
#include "shell/services/Identifiers.h"

#include <algorithm>

namespace {

constexpr int kOpaque = 255;
// Only the type is set, so colour and width keep the defaults of CHwpxLineStyle, and hp:lineShape
// still carries them beside the style "NONE".
constexpr CHwpxLineStyle kNoOutline{.type = LineType::None};

/// A polygon's size counts the unit at both of its edges.
constexpr float kPolygonExtraSize = 1;

/// Where the heads of the kinds of object differ.
struct HeadOptions {
    bool decimals = false;   ///< The offset and the sizes are written with six decimals.
    bool translated = true;  ///< Inside a group, the translation matrix repeats the offset.
    bool currentSize = true; ///< Outside a group, hp:curSz repeats the size.
};

// Adds the zeros as text, so the number never passes through a float: 1200 becomes "1200.000000".
std::string WithDecimals(int length)
{
    return std::to_string(length) + ".000000";
}

void SetShapeAttributes(pugi::xml_node shape, const ShapePlacement& placement, const char* numberingType)
{
    SetObjectAttributes(shape, placement.zOrder, numberingType, placement.flags);
    // The instance id is a second random number, drawn apart from the "id" that
    // SetObjectAttributes has just set.
    SetAttributes(shape, {{"href", ""}, {"groupLevel", placement.groupLevel}, {"instid", GetRandomID()}});
}

// The values fill the upper two rows of an affine matrix: x' = e1*x + e2*y + e3 and y' = e4*x +
// e5*y + e6. With the default shifts it is the identity.
void AppendMatrix(pugi::xml_node renderingInfo, const char* name, int shiftX = 0, int shiftY = 0)
{
    AppendElement(renderingInfo, name, {{"e1", 1}, {"e2", 0}, {"e3", shiftX}, {"e4", 0}, {"e5", 1}, {"e6", shiftY}});
}

// With default options, a box of 2000 by 1000 at (500, 300) outside a group gets hp:curSz 2000 by
// 1000 and a translation of 0, 0. Inside a group it gets hp:curSz 0 by 0 and a translation of 500,
// 300. The offset and hp:orgSz are the same in both cases.
void AppendGeometry(pugi::xml_node shape, const HwpBox& box, WriterFlags flags, HeadOptions options)
{
    const bool grouped = flags & WRITE_IN_GROUP;
    const HwpBox current = options.currentSize && !grouped ? box : HwpBox{};
    const HwpBox shift = options.translated && grouped ? box : HwpBox{};
    const auto length = [&](int value) { return options.decimals ? XmlValue(WithDecimals(value)) : XmlValue(value); };

    AppendElement(shape, "hp:offset", {{"x", length(box.x)}, {"y", length(box.y)}});
    AppendElement(shape, "hp:orgSz", {{"width", length(box.width)}, {"height", length(box.height)}});
    AppendElement(shape, "hp:curSz", {{"width", length(current.width)}, {"height", length(current.height)}});
    AppendElement(shape, "hp:flip", {{"horizontal", 0}, {"vertical", 0}});
    // The centre is relative to the box and halved as an integer, so a width of 101 gives 50.
    AppendElement(shape, "hp:rotationInfo",
                  {{"angle", 0}, {"centerX", box.width / 2}, {"centerY", box.height / 2}, {"rotateimage", 1}});
    const pugi::xml_node renderingInfo = AppendElement(shape, "hp:renderingInfo");
    AppendMatrix(renderingInfo, "hc:transMatrix", shift.x, shift.y);
    AppendMatrix(renderingInfo, "hc:scaMatrix");
    AppendMatrix(renderingInfo, "hc:rotMatrix");
}

/// A drawing object with the attributes and children that all kinds begin with.
pugi::xml_node AppendShape(pugi::xml_node parent, const char* name, const HwpBox& box, const ShapePlacement& placement,
                           HeadOptions options = {})
{
    const pugi::xml_node shape = AppendElement(parent, name);
    SetShapeAttributes(shape, placement, placement.flags & WRITE_IN_GROUP ? "NONE" : "PICTURE");
    AppendGeometry(shape, box, placement.flags, options);
    return shape;
}

void AppendDrawingStyle(pugi::xml_node shape, const CHwpxLineStyle& outline, std::optional<ColorRef> fill = {})
{
    AppendElement(shape, "hp:lineShape",
                  {{"color", FormatColor(outline.color)},
                   {"width", RoundToHwpUnit(outline.width)},
                   {"style", GetLineTypeName(outline.type)},
                   {"endCap", "FLAT"},
                   {"headStyle", "NORMAL"},
                   {"tailStyle", "NORMAL"},
                   {"headfill", 1},
                   {"tailfill", 1},
                   {"headSz", "MEDIUM_MEDIUM"},
                   {"tailSz", "MEDIUM_MEDIUM"},
                   {"outlineStyle", "NORMAL"},
                   {"alpha", 0}});
    if (fill) {
        const pugi::xml_node brush = AppendElement(shape, "hc:fillBrush");
        AppendElement(brush, "hc:winBrush",
                      {{"alpha", 0}, {"hatchColor", "#000000"}, {"faceColor", FormatColor(*fill)}});
    }
    AppendElement(shape, "hp:shadow",
                  {{"type", "NONE"}, {"color", "#B2B2B2"}, {"offsetX", 0}, {"offsetY", 0}, {"alpha", 0}});
}

// The corners run clockwise from the top left and are relative to the box, so its x and y play no
// part.
void AppendCorners(pugi::xml_node parent, const HwpBox& box)
{
    AppendElement(parent, "hc:pt0", {{"x", 0}, {"y", 0}});
    AppendElement(parent, "hc:pt1", {{"x", box.width}, {"y", 0}});
    AppendElement(parent, "hc:pt2", {{"x", box.width}, {"y", box.height}});
    AppendElement(parent, "hc:pt3", {{"x", 0}, {"y", box.height}});
}

/// Measured from the box's corner.
void AppendPoint(pugi::xml_node shape, const char* name, HwpPoint point, const HwpBox& box)
{
    // With box.x at 100, a point at x = 150 is written as 50. The box must be the one given to
    // AppendShape, because the offset written there is what puts the points back in their place.
    AppendElement(shape, name,
                  {{"x", TruncateToInt(point.x - static_cast<float>(box.x))},
                   {"y", TruncateToInt(point.y - static_cast<float>(box.y))}});
}

void AppendTail(pugi::xml_node shape, const HwpBox& box, WriterFlags flags, const char* comment,
                bool flowWithText = false)
{
    AppendSize(shape, box, /*protect=*/false);
    AppendPosition(shape, box, flags, {.flowWithText = flowWithText, .allowOverlap = true});
    AppendMargins(shape, "hp:outMargin");
    AppendText(AppendElement(shape, "hp:shapeComment"), comment);
}

/// No box is thinner than the line that is drawn in it.
HwpBox BoxAround(const HwpBounds& bounds, const CHwpxLineStyle& outline, float extraSize = 0)
{
    // The outline's width is in points and the bounds are in HWPUNIT, so it is converted before
    // the two are compared.
    const int lineWidth = RoundToHwpUnit(outline.width);
    // A level line has equal top and bottom, so its height would be 0; with a width of one point
    // it becomes 100 instead. A polygon from 100 to 300 is 201 wide, because the extra unit is
    // added before truncation.
    return {.x = TruncateToInt(bounds.left),
            .y = TruncateToInt(bounds.top),
            .width = std::max(TruncateToInt(bounds.right - bounds.left + extraSize), lineWidth),
            .height = std::max(TruncateToInt(bounds.bottom - bounds.top + extraSize), lineWidth)};
}

} // namespace

void CHwpxDocument::InsertPicture(pugi::xml_node parent, const HwpBox& box, std::u16string_view itemId, int opacity,
                                  const ShapePlacement& placement)
{
    const pugi::xml_node picture = AppendShape(parent, "hp:pic", box, placement);
    SetAttributes(picture, {{"reverse", 0}});
    AppendCorners(AppendElement(picture, "hp:imgRect"), box);
    AppendMargins(picture, "hp:imgClip");
    AppendMargins(picture, "hp:inMargin");
    // Opacity counts up to 255 but the written alpha counts the other way: an opacity of 255 gives
    // 0, and 200 gives 55.
    AppendImage(picture, itemId, kOpaque - opacity);
    AppendElement(picture, "hp:effects");
    if (!(placement.flags & WRITE_IN_GROUP))
        AppendTail(picture, box, placement.flags, "PDF에서 변환된 그림입니다.", /*flowWithText=*/true);
}

void CHwpxDocument::InsertPolygon(pugi::xml_node parent, std::span<const HwpPoint> points, std::optional<ColorRef> fill,
                                  const CHwpxLineStyle& outline, const ShapePlacement& placement, const ShapeText& text)
{
    // The points are not changed here; they are turned into box-relative ones only when written,
    // so the box has to be final before the shape is begun.
    HwpBox box = BoxAround(GetPointsBounds(points), outline, kPolygonExtraSize);
    // Clearing the corner affects more than hp:offset: AppendPoint then subtracts nothing, so the
    // points keep their full coordinates, and a tail gets the position 0, 0.
    if (placement.flags & WRITE_NO_OFFSET)
        box.x = box.y = 0;

    const pugi::xml_node polygon = AppendShape(parent, "hp:polygon", box, placement);
    AppendDrawingStyle(polygon, outline, fill);
    // The section decides whether there is text, and the context is dereferenced along with it, so
    // a caller that sets one must set both. The text goes before the points, as it goes before the
    // corners in InsertTextBox.
    if (text.section)
        InsertDrawText(polygon, *text.context, *text.section);
    for (const HwpPoint point : points)
        AppendPoint(polygon, "hc:pt", point, box);
    if (!(placement.flags & WRITE_IN_GROUP))
        AppendTail(polygon, box, placement.flags, "다각형입니다.");
}

void CHwpxDocument::InsertLine(pugi::xml_node parent, HwpPoint start, HwpPoint end, const CHwpxLineStyle& style,
                               const ShapePlacement& placement)
{
    // No extra unit is added here, unlike for a polygon; only the line's own width keeps a level
    // or upright line from having an empty side.
    const HwpBox box = BoxAround(GetLineBounds(start, end), style);
    const pugi::xml_node line = AppendShape(parent, "hp:line", box, placement);
    SetAttributes(line, {{"isReverseHV", 0}});
    AppendDrawingStyle(line, style);
    // Start and end keep their order, so a line drawn from right to left has a start x greater
    // than its end x within the box.
    AppendPoint(line, "hc:startPt", start, box);
    AppendPoint(line, "hc:endPt", end, box);
    if (!(placement.flags & WRITE_IN_GROUP))
        AppendTail(line, box, placement.flags, "선입니다.");
}

void CHwpxDocument::InsertTextBox(pugi::xml_node parent, const HwpBox& box, int fontId, std::u16string_view text,
                                  const ShapePlacement& placement) const
{
    // Here the head's lengths are written with decimals, and the translation stays 0 even inside a
    // group. The tail and the corners still use plain integers.
    const pugi::xml_node rectangle =
        AppendShape(parent, "hp:rect", box, placement, {.decimals = true, .translated = false});
    SetAttributes(rectangle, {{"ratio", 0}});
    AppendDrawingStyle(rectangle, kNoOutline);

    // The text block holds a single paragraph with a single run, so the whole text shares the
    // character format looked up for `fontId`. "SQUEEZE" is the line wrap passed for it, and the
    // text is centred vertically.
    const pugi::xml_node block = AppendElement(rectangle, "hp:drawText",
                                               {{"lastWidth", WithDecimals(box.width)}, {"name", ""}, {"editable", 0}});
    const pugi::xml_node paragraph =
        AppendParagraph(AppendSubList(block, "SQUEEZE", VertAlign::Center), 0, GetRandomID());
    const pugi::xml_node run = AppendElement(paragraph, "hp:run", {{"charPrIDRef", GetCharPrIDRef(fontId)}});
    AppendText(AppendElement(run, "hp:t"), text);
    AppendMargins(block, "hp:textMargin");

    AppendCorners(rectangle, box);
    AppendTail(rectangle, box, placement.flags, "사각형입니다.");
}

// First half of writing a group: call it before the members are added and SetShapePosition after
// them, so that they end up between head and tail. Each call uses up one z-order number of the
// document.
void CHwpxDocument::SetShapeCommon(pugi::xml_node container, const HwpBox& box, WriterFlags flags)
{
    SetShapeAttributes(container, {.flags = flags, .zOrder = m_nextZOrder++}, "PICTURE");
    // Only the size is passed on, so the container's offset is 0, 0 and its hp:curSz is 0 by 0.
    // The real position is written by SetShapePosition, from the full box.
    AppendGeometry(container, {.width = box.width, .height = box.height}, flags, {.currentSize = false});
}

void CHwpxDocument::SetShapePosition(pugi::xml_node container, const HwpBox& box, WriterFlags flags)
{
    // A group nested in another group gets no position of its own.
    if (!(flags & WRITE_IN_GROUP))
        AppendTail(container, box, flags, "묶음 개체입니다.");
}
