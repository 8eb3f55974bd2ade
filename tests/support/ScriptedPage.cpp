#include "support/ScriptedPage.h"

#include "platform/Text.h"

#include <algorithm>
#include <utility>

namespace {

constexpr char16_t kFirstWideCharacter = 0x1100;
constexpr float kGlyphUnits = 1000;

std::vector<ScriptedPoint> MakeRectangle(float left, float top, float right, float bottom)
{
    return {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top, HVD_POINT_LINE | HVD_POINT_CLOSE}};
}

ScriptedPath ToPath(const std::vector<ScriptedPoint>& points, float pageHeight)
{
    ScriptedPath path;
    for (const auto& [x, y, flag] : points)
        path.push_back({x, pageHeight - y, flag ? flag : path.empty() ? HVD_POINT_MOVE : HVD_POINT_LINE});
    return path;
}

std::vector<ScriptedChar> SetCharacters(std::u16string_view text, const TextOptions& options)
{
    std::vector<ScriptedChar> chars;
    for (std::size_t i = 0; i < text.size(); i += chars.back().text.size())
        chars.push_back({std::u16string(text.substr(i, platform::IsSurrogatePair(text, i) ? 2 : 1))});

    float position = 0;
    for (ScriptedChar& item : chars) {
        const float natural = item.text[0] < kFirstWideCharacter ? options.size / 2 : options.size;
        item.start = position;
        position += options.width ? *options.width / static_cast<float>(chars.size()) : natural;
        item.end = position;
    }
    if (options.width && !chars.empty())
        chars.back().end = *options.width;
    return chars;
}

} // namespace

ScriptedObject& ScriptedObject::Clip(float left, float top, float right, float bottom)
{
    return Clip(MakeRectangle(left, top, right, bottom));
}

ScriptedObject& ScriptedObject::Clip(const std::vector<ScriptedPoint>& outline)
{
    clips.push_back(ToPath(outline, pageHeight));
    return *this;
}

ScriptedObject& ScriptedObject::Mask(ScriptedBitmap opacity)
{
    mask = std::move(opacity);
    dictionary.value().elements["SMask"];
    return *this;
}

ScriptedObject& ScriptedObject::Stencil(std::uint32_t color)
{
    fillColor.value = color;
    dictionary.value().elements["ImageMask"];
    return *this;
}

ScriptedObject& ScriptedContent::Text(float left, float baseline, std::u16string_view text, const TextOptions& options)
{
    std::vector<ScriptedChar> chars = SetCharacters(text, options);
    const auto belowBaseline = [&](int units) {
        return baseline - static_cast<float>(units) * options.size / kGlyphUnits;
    };
    ScriptedObject& object = Object(HVDPageObjectType::Text, left, belowBaseline(options.font.ascent),
                                    left + (chars.empty() ? 0 : chars.back().end), belowBaseline(options.font.descent));
    object.chars = std::move(chars);
    object.font = options.font;
    object.originY = m_pageHeight - baseline;
    object.fontSize = object.charHeight = options.size;
    object.slant = options.slant;
    object.fillColor.value = options.color;
    return object;
}

ScriptedObject& ScriptedContent::Line(float x1, float y1, float x2, float y2, const PathOptions& options)
{
    return Path({{x1, y1}, {x2, y2}}, options);
}

ScriptedObject& ScriptedContent::Rectangle(float left, float top, float right, float bottom, const PathOptions& options)
{
    return Path(MakeRectangle(left, top, right, bottom), options);
}

ScriptedObject& ScriptedContent::Path(const std::vector<ScriptedPoint>& points, const PathOptions& options)
{
    ScriptedObject& object = Object(HVDPageObjectType::Path, 0, 0, 0, 0);
    if (!points.empty()) {
        const auto across = std::ranges::minmax(points, {}, &ScriptedPoint::x);
        const auto down = std::ranges::minmax(points, {}, &ScriptedPoint::y);
        object.box = ToBox(across.min.x, down.min.y, across.max.x, down.max.y);
    }
    object.points = ToPath(points, m_pageHeight);
    object.stroked = !options.filled;
    object.lineWidth = options.width.value_or(options.filled ? 0 : 1);
    (options.filled ? object.fillColor : object.strokeColor).value = options.color;
    return object;
}

void ScriptedContent::Grid(const std::vector<float>& xs, const std::vector<float>& ys, const PathOptions& options)
{
    for (const float y : ys)
        Line(xs.front(), y, xs.back(), y, options);
    for (const float x : xs)
        Line(x, ys.front(), x, ys.back(), options);
}

ScriptedObject& ScriptedContent::Image(float left, float top, float right, float bottom, ScriptedBitmap bitmap)
{
    ScriptedObject& object = Object(HVDPageObjectType::Image, left, top, right, bottom);
    object.bitmap = std::move(bitmap);
    object.dictionary = ScriptedDictionary{};
    return object;
}

ScriptedObject& ScriptedContent::Shading(float left, float top, float right, float bottom)
{
    return Object(HVDPageObjectType::Shading, left, top, right, bottom);
}

ScriptedContent& ScriptedContent::Form(HVDMatrix matrix)
{
    ScriptedObject& object = Object(HVDPageObjectType::Form, 0, 0, m_pageHeight, m_pageHeight);
    object.matrix = matrix;
    object.form = std::make_shared<ScriptedContent>(m_pageHeight);
    return *object.form;
}

ScriptedObject& ScriptedContent::Object(HVDPageObjectType type, float left, float top, float right, float bottom)
{
    ScriptedObject& object = objects.emplace_back();
    object.type = type;
    object.pageHeight = m_pageHeight;
    object.box = ToBox(left, top, right, bottom);
    return object;
}

HVDRect ScriptedContent::ToBox(float left, float top, float right, float bottom) const
{
    return {left, m_pageHeight - bottom, right, m_pageHeight - top};
}

ScriptedAnnotation& ScriptedPage::Link(float left, float top, float right, float bottom, std::string url)
{
    ScriptedAnnotation& link = annotations.emplace_back();
    link.box = ToBox(left, top, right, bottom);
    link.dictionary.elements["A"] =
        std::make_shared<ScriptedDictionary>(ScriptedDictionary{.actionType = HVD_ACTION_URI, .uri = std::move(url)});
    return link;
}
