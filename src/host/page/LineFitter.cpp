#include "host/page/LineFitter.h"

#include "host/page/BoxIndex.h"

namespace halvo {
namespace {

/// The plug-in puts into a shape or a table only what keeps half a point from its edges.
constexpr float kClearance = 0.6F;
/// A superscript comes this near to its line.
constexpr float kScriptDistance = 3;

// In ems of the line that a superscript belongs to.
constexpr float kLargestScript = 0.8F;
constexpr float kUsualRise = 0.33F;
constexpr float kHighestRise = 0.55F;

bool IsHighSuperscript(const PageObject& script, const PageObject& line)
{
    const Text &scriptText = *script.As<Text>(), &lineText = *line.As<Text>();
    const float em = lineText.style.size;
    const float rise = scriptText.baseline - lineText.baseline;
    return scriptText.style.size <= kLargestScript * em && rise > kUsualRise * em && rise <= kHighestRise * em &&
           (IsNear(script.box.x0, line.box.x1, kScriptDistance) || IsNear(script.box.x1, line.box.x0, kScriptDistance));
}

fz_rect GetLineBox(const PageObject& object)
{
    const Text& text = *object.As<Text>();
    const float top = text.baseline + kAscent * text.style.size;
    return Unite(object.box, {object.box.x0, top - text.style.size, object.box.x1, top});
}

/// Keeps `line` from growing beyond `ink` across the level `edge`.
void StopAt(float edge, const fz_rect& ink, fz_rect& line)
{
    if (edge > Centre(ink).y)
        line.y1 = std::clamp(edge - kClearance, ink.y1, line.y1);
    else
        line.y0 = std::clamp(edge + kClearance, line.y0, ink.y0);
}

} // namespace

void LowerSuperscripts(PageObjects& texts, const fz_rect& page)
{
    BoxIndex index(page);
    for (const PageObject& text : texts)
        index.Add(text.box);

    for (PageObject& script : texts) {
        const std::vector<std::size_t> near = index.Find(Grow(script.box, kScriptDistance));
        const auto line =
            std::ranges::find_if(near, [&](std::size_t i) { return IsHighSuperscript(script, texts[i]); });
        if (line == near.end())
            continue;
        const Text& lineText = *texts[*line].As<Text>();
        std::get<Text>(script.content).baseline = lineText.baseline + kUsualRise * lineText.style.size;
    }
}

void GrowToLineHeight(PageObjects& texts, const PageObjects& drawings, const fz_rect& page)
{
    std::vector<fz_rect> boxes;
    BoxIndex index(page);
    for (const PageObjects* objects : {&std::as_const(texts), &drawings})
        for (const PageObject& object : *objects)
            index.Add(boxes.emplace_back(object.box));

    for (std::size_t i = 0; i < texts.size(); ++i) {
        fz_rect line = GetLineBox(texts[i]);
        for (const std::size_t other : index.Find(Grow(line, -kClearance, kClearance))) {
            if (other == i)
                continue;
            StopAt(boxes[other].y0, boxes[i], line);
            StopAt(boxes[other].y1, boxes[i], line);
        }
        texts[i].box = Tame(line);
    }
}

} // namespace halvo
