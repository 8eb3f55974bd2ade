/*
 * Lays a paragraph out, tunes its spacing and writes it as HWPX elements. Layout, AdjustLineSpace
 * and ShrinkSpacing all leave their result in the same line spacing, which Convert reads when it
 * asks the document for a paragraph format, so a change made after writing has no effect on the
 * output. Convert then writes in a fixed order: column controls, objects, and last the text
 * elements that runs still lack. The context carries counters and the open column group from one
 * paragraph to the next, so paragraphs must be written in reading order.
 */
#include "analysis/flow/KTextParagraph.h"

#include "analysis/flow/KTextSection.h"
#include "hwpx/CHwpxDocument.h"
#include "hwpx/CommonElements.h"
#include "hwpx/XmlElement.h"
#include "layout/KTextFieldState.h"
#include "layout/KTextLayoutContext.h"
#include "layout/KTextRun.h"
#include "shell/services/Log.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kSmallestSpacedText = 3;
/// The widths and gaps of a block's columns are shares of this whole.
constexpr int kColumnShares = 32768;
constexpr int kColumnGap = 2268;

/// Text is as high as its font size, whatever its box.
float GetWrittenLineHeight(const KTextFormattedLine& line)
{
    float tallest = line.GetFontSize();
    // Only objects that are neither fixed nor text can raise the line: at font size 10, one that
    // is 40 high gives 40.
    for (const auto& child : line.children)
        if (!child->IsFixed() && child->GetType() != KTextObjectType::Text)
            tallest = std::max(tallest, child->GetBound().Height());
    return tallest;
}

void RemoveChildren(pugi::xml_node parent, const char* name)
{
    // The child is looked up afresh on each pass, because a removed node must not be used to find
    // its sibling.
    while (const pugi::xml_node child = parent.child(name))
        parent.remove_child(child);
}

/// The paragraph's first run element, emptied of controls and text.
pugi::xml_node TakeFirstRun(pugi::xml_node paragraph)
{
    const pugi::xml_node run = paragraph.child("hp:run");
    if (!run)
        return CHwpxDocument::InsertRun(paragraph);
    // Only these two kinds of children go. Whatever else the run holds stays, such as the
    // section's settings in the template's run.
    RemoveChildren(run, "hp:ctrl");
    RemoveChildren(run, "hp:t");
    return run;
}

void AddTextToRuns(pugi::xml_node paragraph)
{
    for (const pugi::xml_node run : paragraph.children("hp:run"))
        if (!run.child("hp:t"))
            AppendElement(run, "hp:t");
}

// A line without text runs hands back the id it was given. Otherwise the search goes on past
// negative ids and stops at the first that is 0 or more.
int GetFirstFontID(CHwpxDocument& document, const KTextFormattedLine& line, int fontId)
{
    for (const auto& child : line.children) {
        auto* run = ObjectCast<KTextRun>(child.get());
        if (run && (fontId = run->ReadyFontID(document)) >= 0)
            break;
    }
    return fontId;
}

} // namespace

void KTextParagraph::Layout(KTextLayoutContext& context)
{
    alignment = HorzAlign::Left;
    leftIndent = RoundToInteger(left - context.left);
    // The section leaves no room for a paragraph that only anchors fixed objects, so it must take none.
    if (IsFixed())
        lineSpacing = 0;
    // A paragraph without lines still counts as one line. Otherwise the loop counts from 0.
    context.lineCount = lines.empty() ? 1 : 0;
    if (lines.empty())
        context.offsetY += kEmptyHeight;

    for (const auto& line : lines) {
        context.offsetX = leftIndent;
        line->Layout(context);
        line->positionY = context.offsetY;
        ++context.lineCount;
        // The offset is set anew from the line's measured top, not added up, so errors do not pile
        // up. A line at 130 with a height of 16 in a context that starts at 100 gives 46.
        context.offsetY = line->GetLineHeight(lineSpacing) + line->top - context.top;
    }
}

void KTextParagraph::SetAfterParagraphMargin(float points)
{
    // The space below a single line goes into its line spacing instead of a margin. One line of
    // size 10 at 1.6 that gets 8 points goes from 16 to 24, which is a spacing of 2.4.
    if (lines.size() == 1)
        AdjustLineSpace(points);
    else
        afterMargin = points;
}

// Spreads `extra` over the lines and answers how much the height really changed, which rounding
// makes differ from what was asked. Three lines of size 10 at 1.6 take 48. With 10 more, 58 / 30
// rounds to 1.9, and the answer is 57 - 48 = 9.
float KTextParagraph::AdjustLineSpace(float extra)
{
    float sizes = 0;
    for (const auto& line : lines)
        sizes += line->GetFontSize();
    // Without lines there are no sizes to divide by, so the default font size stands in.
    if (sizes < kSmallestSpacedText)
        sizes = kDefaultFontSize;

    const float singleSpaced = lines.empty() ? 0 : static_cast<float>(lines.size()) * lines.back()->GetFontSize();
    const float current = singleSpaced * lineSpacing;
    if (const float adjusted = RoundLineSpacing((current + extra) / sizes); adjusted != lineSpacing) {
        WriteLog("KTextParagraph::AdjustLineSpace",
                 FormatText("Para(%d) : Adjust LineSpace %.2f to %.2f", id, lineSpacing, adjusted));
        lineSpacing = adjusted;
    }
    return singleSpaced * lineSpacing - current;
}

// Only measures, so that a caller can try out shares before ShrinkSpacing applies one. A share of
// 1 stands for the present spacing and 0 for the tightest.
float KTextParagraph::GetWrittenHeight(float spacingShare) const
{
    const float spacing = GetShrunkLineSpacing(spacingShare);
    float written = std::max(0.0F, afterMargin) * spacingShare + (lines.empty() ? spacing * kDefaultFontSize : 0);
    // The spacing adds its part of the font size only, not of the tallest object. Size 10 at 1.6
    // gives 10 + 6 = 16, and with an object 40 high 46.
    for (const auto& line : lines)
        written += GetWrittenLineHeight(*line) + line->GetFontSize() * (spacing - 1);
    return written;
}

// Works on the present values, so a second call shrinks them further.
void KTextParagraph::ShrinkSpacing(float spacingShare)
{
    lineSpacing = GetShrunkLineSpacing(spacingShare);
    afterMargin *= spacingShare;
}

float KTextParagraph::GetShrunkLineSpacing(float spacingShare) const
{
    // Lines of text are never pushed into one another.
    const float least = lines.empty() || IsFixed() ? 0 : std::min(lineSpacing, 1.0F);
    // At a share of 0.5 a spacing of 1.6 becomes 1 + 0.6 * 0.5 = 1.3. One that is already below 1
    // stays as it is, while that of an empty or fixed paragraph can go down to 0.
    return least + (lineSpacing - least) * spacingShare;
}

void KTextParagraph::ConvertBody(CHwpxDocument& document, pugi::xml_node node, KTextLayoutContext& context)
{
    Convert(document, node, context, 0);
}

void KTextParagraph::Convert(CHwpxDocument& document, pugi::xml_node node, KTextLayoutContext& context,
                             WriterFlags flags)
{
    // A page's first paragraph is the template's, which carries the section's settings.
    const bool reusesTemplate = node.last_child() && context.paragraphCount == 0;
    // Raised only after `reusesTemplate` has been decided, which needs the count from before this
    // paragraph.
    ++context.paragraphCount;
    const int paraPrId = GetParaPrID(document);
    pugi::xml_node element = reusesTemplate ? node.last_child() : AppendParagraph(node, paraPrId);
    if (reusesTemplate) {
        // The template's line segments do not describe the text that is about to be written.
        element.remove_child("hp:linesegarray");
        SetAttributes(element, {{"paraPrIDRef", paraPrId}});
    }

    // Must come before the objects, because TakeFirstRun would strip the controls and text that
    // they had put into the first run.
    ConvertColumnChange(element, context);
    // Inside groups and tables the position of the outer paragraph stays in force.
    if (context.groupLevel == 0 && context.tableLevel == 0) {
        context.paragraphX = context.left + context.offsetX;
        context.paragraphY = context.top + context.offsetY;
    }
    ConvertObjects(document, element, context, flags);
    if (reusesTemplate)
        FormatSectionRun(document, element.child("hp:run"));
    ++context.objectCount;
    // Comes last so that it also reaches the runs made for column controls.
    AddTextToRuns(element);
}

int KTextParagraph::GetParaPrID(CHwpxDocument& document) const
{
    // Adding 0.5 before the cut rounds a right indent of 7.6 to 8. The other two are cut towards
    // zero, so a first line indent of -12.7 becomes -12.
    CHwpxParaPr format{.left = std::trunc(leftIndent),
                       .right = std::trunc(rightIndent + 0.5F),
                       .align = alignment,
                       .indent = std::trunc(firstLineIndent),
                       .lineSpacing = lineSpacing,
                       .spaceBefore = beforeMargin,
                       .spaceAfter = afterMargin};
    // The first line speaks for all, as joining demands equal tab stops of the lines that meet.
    if (!lines.empty() && !lines.front()->tabStops.empty())
        format.tabs = lines.front()->tabStops;
    return document.GetParaPrID(format);
}

// The owner chain runs from the paragraph to its column and on to the block. The first paragraph
// of the first column opens the layout, that of a later column may carry a break, and the first
// paragraph written after the block returns to a single column. That return hangs on
// `columnGroup`, so a block needs a group number other than 0, and resetting it keeps the control
// from being written twice.
void KTextParagraph::ConvertColumnChange(pugi::xml_node element, KTextLayoutContext& context) const
{
    const auto* column = dynamic_cast<const KTextSection*>(owner);
    const auto* block = column ? dynamic_cast<const KTextParaBase*>(column->owner) : nullptr;
    const bool isInBlock = block && block->columns.ranges.size() > 1;
    const bool isFirstChild = context.childIndex == 0;

    if (isInBlock && isFirstChild && column->columnIndex == 0) {
        ConvertColumnControl(TakeFirstRun(element), block->columns);
        context.columnGroup = block->columns.groupNumber;
    } else if (isInBlock && isFirstChild && column->columnBreak) {
        SetAttributes(element, {{"columnBreak", true}});
    } else if (!isInBlock && !isFirstChild && context.columnGroup != 0) {
        ConvertColumnControl(TakeFirstRun(element), {});
        context.columnGroup = 0;
    }
}

void KTextParagraph::ConvertColumnControl(pugi::xml_node run, KMultiColumn layout) const
{
    // An empty layout means a single column as wide as this paragraph. It also guarantees a range
    // for GetExtent.
    if (layout.ranges.empty())
        layout.ranges.push_back({left, width});
    const std::vector<KColumnRange>& ranges = layout.ranges;
    const float extent = layout.GetExtent()->width;
    const auto shareOf = [&](float length) { return extent > 0 ? TruncateToInt(length * kColumnShares / extent) : 0; };

    const pugi::xml_node control = AppendElement(AppendElement(run, "hp:ctrl"), "hp:colPr",
                                                 {{"id", ""},
                                                  {"type", "NEWSPAPER"},
                                                  {"layout", "LEFT"},
                                                  {"colCount", static_cast<int>(ranges.size())},
                                                  {"sameSz", 0},
                                                  {"sameGap", extent > 0 ? kColumnGap : 0}});
    // The last column takes what is left, so cut fractions are not lost. For an extent of 400 with
    // two columns of 190 and a gap of 20, the first gets 15564, the gap 1638 and the last 15566,
    // together 32768.
    double rest = kColumnShares;
    for (std::size_t i = 0; i + 1 < ranges.size(); ++i) {
        const int columnWidth = shareOf(ranges[i].width);
        const int gap = shareOf(ranges[i + 1].position - ranges[i].Right());
        AppendElement(control, "hp:colSz", {{"width", columnWidth}, {"gap", gap}});
        rest -= columnWidth + gap;
    }
    AppendElement(control, "hp:colSz", {{"width", TruncateToInt(rest)}, {"gap", 0}});
}

void KTextParagraph::ConvertObjects(CHwpxDocument& document, pugi::xml_node element, KTextLayoutContext& context,
                                    WriterFlags flags) const
{
    // A paragraph without lines gets its run from a temporary, empty text run.
    if (lines.empty())
        KTextRun().ConvertObject(document, AppendElement(element, "hp:run"), context, 0, nullptr);

    const std::vector<KTextBase*> objects = GetObjects();
    KTextFieldState state;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // One state passes through all objects, and only the last is told to close. It also gets
        // no successor, which keeps i + 1 within the list.
        state.closeAfter = i + 1 == objects.size();
        objects[i]->ConvertBase(document, element, context, flags, state, state.closeAfter ? nullptr : objects[i + 1]);
    }
}

void KTextParagraph::FormatSectionRun(CHwpxDocument& document, pugi::xml_node run) const
{
    int fontId = KTextRun::kNoFontId;
    for (const auto& line : lines)
        fontId = GetFirstFontID(document, *line, fontId);
    // For an id of 0 or less the run keeps the reference it has.
    if (const int charPrId = document.GetCharPrIDRef(fontId); charPrId > 0)
        SetAttributes(run, {{"charPrIDRef", charPrId}});
}
