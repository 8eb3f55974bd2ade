/*
 * Builds a paragraph by placing each object on a line according to its position, and passes most
 * other work on to the lines. AddRun scores the object against the lines, then grows the bound and
 * hands the object over; when no line fits, it refuses and the caller keeps the object. The
 * scoring reads the paragraph's top and height, so the bound must be kept current between
 * additions. SplitByColumn fills its new paragraph through the same AddRun.
 */
#include "analysis/flow/KTextParagraph.h"

#include "layout/KTextRun.h"
#include "shell/services/Log.h"

#include <algorithm>
#include <ranges>

namespace {

/// An object starts the next line when its top lies at most this many heights below that of the line's last object.
constexpr float kFurthestNextLine = 3;
/// From the third line on, the gap above a line may fall short of the spacing by this much.
constexpr float kSpacingSlack = 1;

} // namespace

bool KTextParagraph::IsNumeric() const
{
    return std::ranges::all_of(lines, &KTextFormattedLine::IsNumeric);
}

bool KTextParagraph::IsFixed() const
{
    // A paragraph without lines is not fixed, although it does count as numeric.
    return !lines.empty() && std::ranges::all_of(lines, &KTextFormattedLine::IsFixed);
}

bool KTextParagraph::HasContent() const
{
    return std::ranges::any_of(lines, &KTextFormattedLine::HasContent);
}

std::u16string KTextParagraph::GetText() const
{
    return JoinTexts(lines);
}

void KTextParagraph::Dump() const
{
    WriteLog("KTextParagraph::Dump",
             FormatText("ParagId=%d, lines=%d, Y=%.2f, Height=%.2f", id, lines.size(), top, height));
    std::ranges::for_each(lines, &KTextFormattedLine::Dump);
}

bool KTextParagraph::AddRun(KTextObjectPtr& object)
{
    // Must come first, because FindOrAppendLine reads the last child of every line, and an empty
    // line has none.
    const bool wasEmpty = RemoveEmptyLines();
    KTextFormattedLine* line = FindOrAppendLine(*object);
    if (!line)
        return false;
    KTextRect bound = object->GetBox();
    // A paragraph that had no lines may still carry an old box, so the bound then starts from the
    // object alone.
    if (!wasEmpty)
        bound.Unite(GetBox());
    SetBound(bound);
    return line->AddRun(object);
}

KTextFormattedLine* KTextParagraph::FindOrAppendLine(const KTextBase& object)
{
    bool startsLine = lines.empty();
    // Every line gets the chance to claim the object before a new one is started, so a match on an
    // earlier line beats a next-line score from a later one. A new line goes to the end, whichever
    // line it was scored against.
    for (const auto& line : lines | std::views::reverse) {
        const LineScore score = ScoreLine(*line->children.back(), object);
        if (score == LineScore::SameLine)
            return line.get();
        startsLine |= score == LineScore::NextLine;
    }
    return startsLine ? &AppendLine(std::make_unique<KTextFormattedLine>()) : nullptr;
}

KTextParagraph::LineScore KTextParagraph::ScoreLine(const KTextBase& lastChild, const KTextBase& object) const
{
    if (IsOnSameLine(lastChild, object, top, height))
        return LineScore::SameLine;
    const float drop = object.top - lastChild.top;
    // For a last object at 100 with a height of 10, the next line may start anywhere from 110 to
    // 130.
    const bool isRightBelow = lastChild.height <= drop && drop <= kFurthestNextLine * lastChild.height;
    // Only a gap that falls short of the spacing is refused here; a wider one is limited by the
    // test above. With fewer than two lines there is no spacing to hold to.
    const bool fitsSpacing = lines.size() < 2 || lineSpacing - (drop - lastChild.height) <= kSpacingSlack;
    return isRightBelow && fitsSpacing ? LineScore::NextLine : LineScore::Elsewhere;
}

KTextFormattedLine& KTextParagraph::AppendLine(std::unique_ptr<KTextFormattedLine> line)
{
    line->owner = this;
    // The reference stays good when the list grows, because the list holds pointers to the lines.
    return *lines.emplace_back(std::move(line));
}

void KTextParagraph::CollectObjects(std::vector<KTextBase*>& objects) const
{
    // The pointers are borrowed: the lines go on owning the objects.
    for (const auto& line : lines)
        for (const auto& child : line->children)
            objects.push_back(child.get());
}

KTextObjectPtr KTextParagraph::RemoveObject(const KTextBase& object)
{
    // A line that loses its last object stays in the list until RemoveEmptyLines runs.
    for (const auto& line : lines)
        if (KTextObjectPtr removed = line->Remove(object))
            return removed;
    return nullptr;
}

bool KTextParagraph::RemoveEmptyLines()
{
    std::erase_if(lines, [](const auto& line) { return line->children.empty(); });
    return lines.empty();
}

KTextOverlap KTextParagraph::IsOverlappingWith(const KTextBase& object) const
{
    // The paragraph's own box is tested before any line, so an outdated bound could hide an
    // overlap.
    return FindOverlap(*this, lines, object);
}

KTextRect KTextParagraph::GetBound(unsigned flags)
{
    // Without lines, the corner and the width are kept and only the height is replaced.
    const KTextRect bound = lines.empty() ? KTextRect::FromSize(left, top, width, kEmptyHeight) : UniteLines(0, flags);
    SetBound(bound);
    return bound;
}

KTextRect KTextParagraph::UniteLines(std::size_t first, unsigned flags)
{
    KTextRectUnion bound;
    for (const auto& line : lines | std::views::drop(first))
        bound.Add(line->GetBound(flags));
    return bound.GetOr({});
}

float KTextParagraph::GetHeight() const
{
    // Counts as one line of the default size: a spacing of 1.6 gives 16.
    if (lines.empty())
        return lineSpacing * kDefaultFontSize;
    const float firstTop = lines.front()->top;
    float tallest = lines.front()->GetLineHeight(lineSpacing);
    // Each line is measured from the top of the first, and the furthest bottom wins, which need
    // not be that of the last line. A first line at 100 and another at 115 with a line height of
    // 18 give 33.
    for (const auto& line : lines | std::views::drop(1))
        tallest = std::max(tallest, line->top + line->GetLineHeight(lineSpacing) - firstTop);
    return tallest;
}

KMultiColumn KTextParagraph::GetColumnLayout(int factor) const
{
    KMultiColumn common;
    for (const auto& line : lines) {
        const KMultiColumn layout = line->MakeColumns(factor);
        // Lines without columns are passed over until one has some; that layout is then the
        // measure for all later lines and is not widened by them.
        if (common.ranges.empty()) {
            common.Assign(layout);
        } else if (!common.IsSame(layout)) {
            // No ranges means no common layout. The loop must end here, or the next line would be
            // taken for the first.
            common.ranges.clear();
            break;
        }
    }
    return common;
}

std::unique_ptr<KTextParagraph> KTextParagraph::SplitByColumn(const KColumnRange& column)
{
    std::unique_ptr<KTextParagraph> split;
    for (const auto& line : lines) {
        for (KTextObjectPtr& object : line->children) {
            if (!column.Holds(object->GetBox()))
                continue;
            // Created on the first match, so the result is null when the column holds nothing.
            if (!split)
                split = std::make_unique<KTextParagraph>();
            // An accepted object is moved out and leaves a null pointer in the line. One that the
            // new paragraph refuses stays where it is.
            split->AddRun(object);
        }
        // Waits until the inner loop is done, since erasing inside it would invalidate the
        // iteration.
        std::erase(line->children, nullptr);
    }
    if (split)
        split->GetBound();
    return split;
}

void KTextParagraph::CollectFloatingObjects(KTextObjectList& list)
{
    for (const auto& line : lines)
        line->CollectFloatingObjects(list);
}

void KTextParagraph::MergeFloatingObjects()
{
    std::ranges::for_each(lines, &KTextFormattedLine::MergeFloatingObjects);
}

void KTextParagraph::MergeRuns()
{
    // The paragraph's columns keep runs of different columns from being joined; while there are
    // none, position in a column is no obstacle.
    for (const auto& line : lines)
        line->MergeRuns(columns);
}

void KTextParagraph::RegroupParagraphs()
{
    std::ranges::for_each(lines, &KTextFormattedLine::RegroupParagraphs);
}
