/*
 * Decides how two runs relate and joins those that belong together. Merge takes the run to the
 * right and checks the baseline, then format and link, then an optional interleaving, and last the
 * gap, which leads to refusal, a space or a plain join. CompareOrder gives the reading order and,
 * if its flags ask for it, marks superscripts and subscripts on the way, so a comparison can
 * change either run. GetDecoration matches a drawn line with the run's line box. Ordering and
 * decoration both need the line boxes to be calculated beforehand.
 */
#include "layout/KTextRun.h"

#include "hwpx/CHwpxCharPr.h"
#include "layout/KTextShapeLine.h"
#include "shell/services/HostCalls.h"
#include "shell/services/Log.h"
#include "shell/services/Numbers.h"

#include <algorithm>

namespace {

constexpr double kBaselineTolerance = 1.2;
constexpr float kSamePositionTolerance = 2;

// In glyph units.
constexpr float kGlyphUnitsPerEm = 1000;
constexpr int kNarrowestSpace = 400;
constexpr int kNarrowestType3Space = 100;

// Gaps between runs, in spaces.
constexpr double kSpaceAfterPunctuation = 0.8;
constexpr double kWordGap = 0.55;
constexpr double kWordGapBetweenFormats = 0.5;
constexpr double kSeparatingGap = 2;

// How far runs reach into one another, as a share of the narrower one or of the character height.
constexpr double kInterleavedShare = 0.5;
constexpr double kCollidingShare = 0.8;
constexpr double kCollidingHeightShare = 0.5;

// A superscript or subscript, against the run that it follows.
constexpr double kScriptSizeRatio = 1.5;
constexpr double kScriptOverlapShare = 0.78;
constexpr double kBaseOverlapShare = 0.7;
constexpr double kSuperscriptRise = 0.3;
constexpr float kScriptDistance = 3;

// A decorating line; its height is in percent of the line box, from the top.
constexpr float kDecorationSlack = 2;
constexpr double kUnderlineOverhang = 0.7;
constexpr float kHighestStrikeout = 40;
constexpr float kLowestStrikeout = 55;
constexpr float kHighestUnderline = 90;

bool IsScriptSize(float size, float baseSize)
{
    // For a base of size 15 a script has about size 10, since 1.5 * 10 = 15.
    return IsAboutEqual(static_cast<float>(kScriptSizeRatio * size), baseSize);
}

float GetCentre(const KTextRun& run, const KCharExtent& extent)
{
    return (extent.start + extent.end) / 2 + run.left;
}

/// `x` lies between the centres of the run's first and last characters.
bool LiesAmongChars(float x, const KTextRun& run, const std::vector<KCharExtent>& extents)
{
    // The extents must not be empty; IsCharOverlapped makes sure of that before it calls. For a
    // single character both centres coincide and the answer is false.
    return GetCentre(run, extents.front()) < x && x < GetCentre(run, extents.back());
}

void AppendPlacedChars(const KTextRun& run, std::vector<KTextChar>& chars)
{
    for (KTextChar& character : run.GetChars()) {
        // Turns the start into a page position, so that characters of two runs can be sorted
        // together. The end stays relative to the run, as the sort reads the start only.
        character.extent.start += run.left;
        chars.push_back(std::move(character));
    }
}

} // namespace

bool KTextRun::IsOnSameBaseline(const KTextRun& other) const
{
    return std::abs(baseline - other.baseline) <= kBaselineTolerance;
}

bool KTextRun::IsAtSamePosition(const KTextRun& other) const
{
    return std::abs(left - other.left) <= kSamePositionTolerance && std::abs(top - other.top) <= kSamePositionTolerance;
}

MergeResult KTextRun::Merge(const KTextBase& other, MergeMode mode)
{
    const auto* next = ObjectCast<KTextRun>(&other);
    if (!next || !IsOnSameBaseline(*next))
        return MergeResult::Refused;

    const float space = GetSpaceWidth();
    // Negative when the runs overlap. Runs of the same format that are not interleaved are then
    // joined without a space.
    const float gap = next->left - GetRight();
    // Joined across the edge of a link, the link would vanish or spread.
    if (!HasSameFormat(*next, FONT_ALL) || url != next->url) {
        // With a space of 4, a gap from 2 to just under 4 adds a space here and widens this run up
        // to the next one, though the two stay separate. A repeated call finds a gap of 0 and adds
        // nothing.
        if (gap >= kWordGapBetweenFormats * space && gap < space) {
            AppendSpace();
            width += gap;
        }
        return MergeResult::Refused;
    }

    // Comes before the gap tests, because the negative gap of overlapping runs would pass them and
    // put one text whole behind the other.
    if (mode == MergeMode::Interleave && MergeOverlappedChars(*next))
        return MergeResult::Interleaved;
    // With a space of 10, a gap below 5.5 joins directly, one from 5.5 adds a space, and one from
    // 20 is refused. After closing punctuation the joint is 8 and the limits drop to 4.4 and 16.
    const double joint = EndsWithClosingPunctuation() ? kSpaceAfterPunctuation * space : space;
    if (gap >= kSeparatingGap * joint)
        return MergeResult::Refused;
    if (gap >= kWordGap * joint)
        AppendSpace();
    Append(*next);
    return MergeResult::Absorbed;
}

float KTextRun::GetSpaceWidth() const
{
    if (!textState)
        return 0;
    const HVDFont font = HVDTextStateGetFont(textState);
    HVDIntRect box;
    HVDFontGetCharBBox(&box, font, u' ');
    const int advance = HVDFontGetType(font) == HVD_FONT_TYPE3 ? HVDFontGetCharWidth(font, u' ') : 0;
    // A Type 3 font's advance counts if it exceeds 100; otherwise the box of the space character
    // does, with 400 as the least. At size 10, 400 units make a space of 4.
    const int units = advance > kNarrowestType3Space ? advance : std::max(kNarrowestSpace, box.right - box.left);
    return static_cast<float>(units) * GetFontSize() / kGlyphUnitsPerEm;
}

void KTextRun::AppendSpace()
{
    text += u' ';
    WriteLog("KTextRun::Merge", FormatText("InsertSpace =%d", 1));
}

void KTextRun::Append(const KTextRun& other)
{
    text += other.text;
    // Measured to the right edge of the other run, so the gap between the two becomes part of this
    // one.
    width = other.GetRight() - left;
    TakeHostObjects(other);
    top = std::min(top, other.top);
    height = std::max(height, other.height);
}

float KTextRun::GetSharedWidth(const KTextRun& other) const
{
    // Negative when a gap separates the runs.
    return std::min(GetRight(), other.GetRight()) - std::max(left, other.left);
}

bool KTextRun::MergeOverlappedChars(const KTextRun& other)
{
    // Runs 40 and 10 wide must share more than 5 to be interleaved.
    if (GetSharedWidth(other) <= kInterleavedShare * std::min(width, other.width))
        return false;
    // Each character needs an extent of its own to be sorted. A run without a page object has one
    // extent for its whole width, so only a text of one unit passes.
    if (GetCharExtents().size() != text.size() || other.GetCharExtents().size() != other.text.size()) {
        DebugPrint("str size mismatch\n");
        return false;
    }

    std::vector<KTextChar> chars;
    // The other run goes in first and the sort is stable, so where two characters start at the
    // same position the other run's comes first.
    AppendPlacedChars(other, chars);
    AppendPlacedChars(*this, chars);
    std::ranges::stable_sort(chars, {}, [](const KTextChar& character) { return character.extent.start; });
    text.clear();
    for (const KTextChar& character : chars)
        text += character.text;

    // Has to be taken before left moves, since the right edge depends on left and width.
    const float right = std::max(GetRight(), other.GetRight());
    left = std::min(left, other.left);
    width = right - left;
    return true;
}

bool KTextRun::IsCharOverlapped(const KTextRun& other) const
{
    const float shared = GetSharedWidth(other);
    // Reaching either limit is enough. For widths 20 and 30 and a character height of 10, a shared
    // width of 5 goes on to the character test, though 0.8 * 20 = 16 is not reached.
    if (shared < kCollidingShare * std::min(width, other.width) && shared < kCollidingHeightShare * GetCharHeight())
        return false;

    const std::vector<KCharExtent> extents = GetCharExtents();
    const std::vector<KCharExtent> otherExtents = other.GetCharExtents();
    if (extents.size() != text.size() || otherExtents.size() != other.text.size()) {
        DebugPrint("str size mismatch(%d,%d) - (%d,%d)\n", extents.size(), text.size(), otherExtents.size(),
                   other.text.size());
        return false;
    }
    return !text.empty() && !other.text.empty() &&
           (LiesAmongChars(GetCentre(other, otherExtents.front()), *this, extents) ||
            LiesAmongChars(GetCentre(*this, extents.front()), other, otherExtents));
}

int KTextRun::CompareOrder(KTextBase& other, unsigned flags)
{
    auto* run = ObjectCast<KTextRun>(&other);
    if (!run)
        return KTextBase::CompareOrder(other, flags);

    const float overlap = GetOverlapLength(run->lineTop, run->lineBottom, lineTop, lineBottom);
    if (overlap <= 0)
        return CompareBaselines(*run);
    // Marking changes the runs, so it happens only on request. A script pair is ordered from left
    // to right even though its baselines differ.
    const bool isScriptPair = (flags & ORDER_MARK_SCRIPTS) && MarkScripts(*run, overlap);
    return isScriptPair || (flags & ORDER_SAME_LINE) ? CompareAscending(left, run->left) : CompareBaselines(*run);
}

bool KTextRun::MarkScripts(KTextRun& other, float overlap)
{
    const float size = GetFontSize();
    const float otherSize = other.GetFontSize();
    // Either run may be the script, so the size test is made both ways and the smaller run is the
    // one to be marked.
    if (IsScriptSize(size, otherSize))
        return MarkAsScriptOf(other, overlap);
    return IsScriptSize(otherSize, size) && other.MarkAsScriptOf(*this, overlap);
}

bool KTextRun::MarkAsScriptOf(const KTextRun& base, float overlap)
{
    const float baseSize = base.GetFontSize();
    // One sufficient share is enough. For a script of size 10 on a base of 15 the limits are 7.8
    // and 10.5, so any overlap above 7.8 passes.
    if (overlap <= kScriptOverlapShare * GetFontSize() && overlap <= kBaseOverlapShare * baseSize)
        return false;
    if (IsNearlyEqual(left, base.GetRight(), kScriptDistance)) {
        // Positions grow downwards, so a raised run gives a positive share. On a base of size 15
        // with baseline 100, a script at 95 gives 0.33 and is a superscript; one at 98 gives 0.13
        // and is a subscript.
        attributes |= (base.baseline - baseline) / baseSize >= kSuperscriptRise ? CHAR_SUPERSCRIPT : CHAR_SUBSCRIPT;
        // The word processor shrinks a script by itself.
        textState = base.textState;
    }
    return true;
}

int KTextRun::CompareBaselines(const KTextRun& other) const
{
    // A marked script has its base's text state and no longer passes the size test in MarkScripts.
    // GetBaseline takes the shift out again, which brings it back near the baseline of its base:
    // 95 + 15 / 3 = 100.
    const float own = GetBaseline();
    const float others = other.GetBaseline();
    if (others > own + kBaselineTolerance)
        return 1;
    if (own > others + kBaselineTolerance)
        return -1;
    if (other.left >= GetRight() && other.width > 0)
        return 1;
    if (left >= other.GetRight() && width > 0)
        return -1;
    return CompareAscending(left, other.left);
}

unsigned KTextRun::GetDecoration(const KTextShapeLine& line) const
{
    const float middle = line.top + line.height / 2;
    if (!IsWithinRange(line.left, line.GetRight(), left, GetRight(), kDecorationSlack) || lineBottom <= lineTop ||
        middle <= lineTop || middle >= lineBottom + kUnderlineOverhang)
        return 0;
    // In a line box from 100 to 120, a line at 110 lies at 50 percent and strikes the text out,
    // one at 119 lies at 95 and underlines it, and one at 112 lies at 60 and is neither. The test
    // above has ruled out a box without height, so the division holds.
    const float percent = (middle - lineTop) * kPercent / (lineBottom - lineTop);
    if (percent > kHighestStrikeout && percent < kLowestStrikeout)
        return CHAR_STRIKEOUT;
    if (percent > kHighestUnderline)
        return CHAR_UNDERLINE;
    return 0;
}
