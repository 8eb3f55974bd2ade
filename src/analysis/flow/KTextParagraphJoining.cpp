/*
 * Decides whether the paragraph below is a continuation of this one and, if so, moves its lines
 * up, and derives line spacing and first line indent from where the lines were measured.
 * CanJoinLine asks in turn for the state of both paragraphs, their edges and gap, and the text and
 * pitch at the seam, and one refusal is enough to keep them apart. The two Update methods read the
 * line positions as they stand, so they belong after the joins that a paragraph takes part in.
 */
#include "analysis/flow/KTextParagraph.h"

#include "analysis/flow/TextClasses.h"
#include "layout/KTextRun.h"
#include "shell/services/Log.h"
#include "shell/services/Numbers.h"

#include <algorithm>
#include <ranges>
#include <utility>

namespace {

/// A first line may be indented by up to this many times its font size.
constexpr float kDeepestIndent = 8;
constexpr float kEdgeTolerance = 20;
constexpr float kFurthestOverhang = 60;
constexpr double kGapShare = 0.2;
constexpr double kPitchShare = 0.33;
constexpr float kSmallestIndent = 4;

constexpr float kTightestLineSpacing = 0.2F;
constexpr float kLineSpacingSteps = 10;

bool ContinuesText(const KTextFormattedLine& line, const KTextFormattedLine& next)
{
    return !IsBlankText(line.GetText()) && line.HasSameTabStops(next.tabStops) && !line.IsSentenceEnd() &&
           !next.IsListItem() && !next.IsBulletFont();
}

} // namespace

bool KTextParagraph::CanJoinLine(KTextParagraph& next, const KTextRect& reference, float pitch, float gap,
                                 JoinMode mode)
{
    if (lines.empty() || lines.back()->children.empty() || !lines.back()->IsContiguous())
        return false;
    // LinesUpWith copes with a `next` without lines, but front() below does not, so the emptiness
    // test has to stay in front of it.
    if ((IsNumeric() && next.IsNumeric()) || !LinesUpWith(next, reference) || !KeepsGap(gap) || next.lines.empty())
        return false;

    const KTextFormattedLine& nextLine = *next.lines.front();
    KTextRun* lastRun = lines.back()->GetTrailingRun();
    const KTextRun* nextRun = nextLine.GetLeadingRun();
    if (!lastRun || !nextRun || !ContinuesText(*lines.back(), nextLine) || !KeepsPitch(nextLine, pitch))
        return false;
    // Both modes pass the same tests, so a DecideOnly answer of true is what Perform would find in
    // the same state.
    if (mode == JoinMode::DecideOnly)
        return true;

    // `lastRun` was fetched before the move, because lines.back() is a line of `next` afterwards.
    lastRun->AddJoiningSpace(*nextRun);
    // The exchange leaves `next` without lines, and the caller keeps the emptied paragraph.
    for (auto& line : std::exchange(next.lines, {}))
        AppendLine(std::move(line));
    GetBound(BOUND_RUNS_ONLY);
    return true;
}

bool KTextParagraph::LinesUpWith(KTextParagraph& next, const KTextRect& reference)
{
    const KTextRect own = GetBound(BOUND_RUNS_ONLY);
    const KTextRect below = next.GetBound(BOUND_RUNS_ONLY);

    // A line that had room for the next word was ended on purpose.
    const float wordWidth = next.lines.empty() ? next.width : next.lines.front()->GetFirstWordWidth();
    // With the box ending at 500, this paragraph at 430 and a first word 50 wide, 70 were free, so
    // the break was meant. The second test refuses a `next` that starts at least a word further
    // left.
    if (reference.right - own.right >= wordWidth || own.left - next.left >= wordWidth)
        return false;

    const bool isFirstLine = lines.size() == 1;
    // A single line may itself be indented, so at font size 10 its left edge may differ by 80.
    // With more lines the first is left out of the block and 20 must do.
    const float leftTolerance = isFirstLine ? kDeepestIndent * lines.back()->GetFontSize() : kEdgeTolerance;
    const KTextRect block = isFirstLine ? reference : UniteLines(1, BOUND_RUNS_ONLY);
    return (IsNearlyEqual(block.left, below.left, leftTolerance) && below.right < block.right + kFurthestOverhang) ||
           IsNearlyEqual(block.right, below.right, kEdgeTolerance);
}

bool KTextParagraph::KeepsGap(float gap) const
{
    return gapToNext <= 0 || gap <= 0 || IsNearlyEqualRatio(gapToNext, gap, kGapShare);
}

bool KTextParagraph::KeepsPitch(const KTextFormattedLine& nextLine, float pitch) const
{
    // Own lines are better evidence than the caller's pitch: tops at 100, 120 and 140 give 20. A
    // drop of 26 then passes with 6 / 26 = 0.23, and one of 32 fails with 0.375.
    if (lines.size() >= 2)
        pitch = (lines.back()->top - lines.front()->top) / static_cast<float>(lines.size() - 1);
    const float drop = nextLine.top - lines.back()->top;
    return pitch <= 0 || std::abs(pitch - drop) / std::max(pitch, drop) <= kPitchShare;
}

float KTextParagraph::RoundLineSpacing(float ratio)
{
    // Rounds to the nearest tenth, so 1.57 becomes 1.6, and never answers less than 0.2.
    const int steps = TruncateToInt(static_cast<double>(ratio * kLineSpacingSteps) + 0.5);
    return std::max(kTightestLineSpacing, static_cast<float>(steps) / kLineSpacingSteps);
}

void KTextParagraph::UpdateLineSpace()
{
    if (lines.size() < 2)
        return;
    float sizes = 0;
    // The last line's size is left out, since the distance between the first and the last top
    // spans one line less. Three lines of size 10 over a distance of 32 give 32 / 20 = 1.6.
    for (const auto& line : lines | std::views::take(lines.size() - 1))
        sizes += line->GetFontSize();
    lineSpacing = RoundLineSpacing((lines.back()->top - top) / sizes);
}

void KTextParagraph::UpdateFirstLineIndent()
{
    if (lines.size() < 2)
        return;
    float lefts = 0;
    for (const auto& line : lines | std::views::drop(1))
        lefts += line->left;
    // A first line at 120 above lines at 100 and 102 gives 19. A hanging first line gives a
    // negative indent.
    const float indent = lines.front()->left - lefts / static_cast<float>(lines.size() - 1);
    if (std::abs(indent) <= kSmallestIndent)
        return;
    firstLineIndent = indent;
    WriteLog("KTextParagraph::UpdateFirstLineIndent", FormatText("ParaID=%d, FirstLineIndent=%.2f", id, indent));
}
