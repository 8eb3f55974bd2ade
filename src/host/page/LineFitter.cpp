/*
 * Adjusts the baselines and boxes of finished texts to the way the plug-in groups them into lines
 * and columns. Each of the three steps indexes the boxes as it finds them, looks up the neighbours
 * of a text and changes the texts in place; the placed glyphs stay where they are. Every object
 * among the texts must hold a Text, as this is not checked. Baselines have to be settled before
 * the boxes grow, because the height of a line is measured from its baseline.
 */
#include "host/page/LineFitter.h"

#include "host/page/BoxIndex.h"

#include <span>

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

// In ems.
constexpr float kNarrowestGutter = 0.8F;
constexpr float kSureGutter = 2.05F;
constexpr float kShortestLineOfColumn = 12;

/// Texts that were painted one after the other, with no more than word gaps between them.
struct PaintedLine {
    // Points into the caller's vector, which must not be resized while the line is in use.
    std::span<PageObject> texts;
    fz_rect box;

    float GetEm() const { return texts.back().As<Text>()->style.size; }
};

// Joins a text to the line before it if it starts further right than that line and touches its
// last text, widened by the narrowest gutter. At size 10, after a text that ends at 200, one at
// 207 continues the line and one at 209 starts another. Lines shorter than 120 points are then
// dropped.
std::vector<PaintedLine> FindLongLines(PageObjects& texts)
{
    std::vector<PaintedLine> lines;
    for (PageObject& text : texts) {
        PaintedLine* line = lines.empty() ? nullptr : &lines.back();
        if (line && text.box.x0 > line->box.x0 &&
            Touches(Grow(line->texts.back().box, kNarrowestGutter * line->GetEm(), 0), text.box))
            *line = {{line->texts.data(), &text + 1}, Unite(line->box, text.box)};
        else
            lines.push_back({{&text, 1}, text.box});
    }
    std::erase_if(lines,
                  [](const PaintedLine& line) { return Width(line.box) < kShortestLineOfColumn * line.GetEm(); });
    return lines;
}

// Beside a line of size 10 this is a text of size 8 or less that is raised by more than 3.3 and at
// most 5.5 points, on either side. A lower one needs no change.
bool IsHighSuperscript(const PageObject& script, const PageObject& line)
{
    const Text &scriptText = *script.As<Text>(), &lineText = *line.As<Text>();
    const float em = lineText.style.size;
    const float rise = scriptText.baseline - lineText.baseline;
    return scriptText.style.size <= kLargestScript * em && rise > kUsualRise * em && rise <= kHighestRise * em &&
           (IsNear(script.box.x0, line.box.x1, kScriptDistance) || IsNear(script.box.x1, line.box.x0, kScriptDistance));
}

// One em high, from 0.2 em below the baseline to 0.8 em above it, but never smaller than the
// object's own box.
fz_rect GetLineBox(const PageObject& object)
{
    const Text& text = *object.As<Text>();
    const float top = text.baseline + kAscent * text.style.size;
    return Unite(object.box, {object.box.x0, top - text.style.size, object.box.x1, top});
}

/// Keeps `line` from growing beyond `ink` across the level `edge`.
void StopAt(float edge, const fz_rect& ink, fz_rect& line)
{
    // The lower bound of the clamp keeps the ink whole. With ink up to 106 and a line up to 108,
    // an edge at 107 gives 106.4, but one at 104 gives 106. The ink must lie within the line.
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
        // The script finds itself too, but is not raised above itself and so never matches.
        const auto line =
            std::ranges::find_if(near, [&](std::size_t i) { return IsHighSuperscript(script, texts[i]); });
        if (line == near.end())
            continue;
        const Text& lineText = *texts[*line].As<Text>();
        std::get<Text>(script.content).baseline = lineText.baseline + kUsualRise * lineText.style.size;
    }
}

void WidenGutters(PageObjects& texts, const fz_rect& page)
{
    const std::vector<PaintedLine> lines = FindLongLines(texts);
    BoxIndex index(page);
    for (const PaintedLine& line : lines)
        index.Add(line.box);

    for (const PaintedLine& line : lines) {
        fz_rect& end = line.texts.back().box;
        const float em = line.GetEm();
        for (const std::size_t i : index.Find(Grow(line.box, kSureGutter * em, em))) {
            const PaintedLine& next = lines[i];
            // With both lines at size 10, one that ends at 290 beside a column at 300 is cut back
            // to 279.5. The larger font decides, and a text that would be left without width keeps
            // its box.
            const float limit = next.box.x0 - kSureGutter * std::max(em, next.GetEm());
            if (next.box.x0 - line.box.x1 >= kNarrowestGutter * em && limit > end.x0)
                end.x1 = std::min(end.x1, limit);
        }
    }
}

void GrowToLineHeight(PageObjects& texts, const PageObjects& drawings, const fz_rect& page)
{
    // Copies of the boxes as they were, so that no text is measured against one that has already
    // grown. The texts come first, so that both lists share their indices.
    std::vector<fz_rect> boxes;
    BoxIndex index(page);
    for (const PageObjects* objects : {&std::as_const(texts), &drawings})
        for (const PageObject& object : *objects)
            index.Add(boxes.emplace_back(object.box));

    for (std::size_t i = 0; i < texts.size(); ++i) {
        fz_rect line = GetLineBox(texts[i]);
        // Narrower, so that what merely adjoins at the side sets no limit; higher, to find edges
        // that lie just beyond the line but within the clearance.
        for (const std::size_t other : index.Find(Grow(line, -kClearance, kClearance))) {
            if (other == i)
                continue;
            // Both edges count, since the text may lie inside the other box, as in a cell, and is
            // then bounded above and below.
            StopAt(boxes[other].y0, boxes[i], line);
            StopAt(boxes[other].y1, boxes[i], line);
        }
        texts[i].box = Tame(line);
    }
}

} // namespace halvo
