/*
 * Measures a run from the host's font and character data. GetTextObjectCharExtents reads the
 * character positions, and GetCharExtents adds a fallback for runs without a page object; spacing,
 * text width, first word and single characters are all worked out from these extents. CalcLineBox
 * needs the baseline and the text state, and goes on to the spacing if there is a page object.
 * GetLineBox and GetBaseline depend on the script attributes, so their answers change once a run
 * is marked as a script.
 */
#include "layout/KTextRun.h"

#include "hwpx/CHwpxCharPr.h"
#include "platform/Text.h"
#include "shell/services/HostCalls.h"
#include "shell/services/Log.h"
#include "shell/services/Numbers.h"

#include <algorithm>

namespace {

/// The share of the line box above the baseline, for a font that tells neither its ascent nor its descent.
constexpr float kUsualAscentShare = 0.8F;
/// A superscript is raised, and a subscript lowered, by the font size divided by these.
constexpr float kSuperscriptDivisor = 3;
constexpr float kSubscriptDivisor = 10;

constexpr std::u16string_view kWordBreaks = u" ([{'\"/";
constexpr std::u16string_view kTrailingPunctuation = u".,;:'\")]}?*&%$#@!~`";

/// 0 when nothing in the text ends a word.
std::size_t GetFirstWordLength(std::u16string_view text)
{
    // A word break wins over punctuation that comes before it: "a,b c" gives 3. One at the very
    // start gives 0.
    if (const std::size_t wordBreak = text.find_first_of(kWordBreaks); wordBreak != std::u16string_view::npos)
        return wordBreak;
    const std::size_t punctuation = text.find_first_of(kTrailingPunctuation);
    // The punctuation mark counts as part of the word, so "abc.def" gives 4.
    return punctuation != std::u16string_view::npos && punctuation > 0 ? punctuation + 1 : 0;
}

} // namespace

void KTextRun::CalcLineBox()
{
    if (!textState)
        return;
    const float size = GetFontSize();
    const HVDFont font = HVDTextStateGetFont(textState);
    const auto ascent = static_cast<float>(HVDFontGetAscent(font));
    // The absolute value makes the sign in which a font states its descent irrelevant.
    const float extent = ascent + std::abs(static_cast<float>(HVDFontGetDescent(font)));
    // With ascent 800, descent -200, size 10 and baseline 100, the box runs from 92 to 102. Its
    // height is the font size in any case, because the bottom is derived from the top.
    lineTop = baseline - (extent != 0 ? ascent * size / extent : kUsualAscentShare * size);
    lineBottom = lineTop + size;
    if (pageObject)
        CalcCharSpacing();
}

void KTextRun::CalcCharSpacing()
{
    const std::vector<KCharExtent> extents = GetCharExtents();
    const float charHeight = GetCharHeight();
    float gaps = 0;
    for (std::size_t i = 1; i < extents.size(); ++i)
        gaps += extents[i].start - extents[i - 1].end;
    // Fewer than two extents leave the sum at 0 and end here, so the division below has a divisor
    // of at least 1.
    if (!(gaps > 0) || charHeight == 0)
        return;
    // Gaps of 0.5 and 1 at a character height of 10 have a mean of 0.75, which is 7.5 percent and
    // is cut to 7. A result of 0 leaves the former spacing in place.
    if (const int spacing = TruncateToInt(gaps / static_cast<float>(extents.size() - 1) * kPercent / charHeight))
        charSpacing = spacing;
}

KTextRect KTextRun::GetBound(unsigned flags)
{
    const KTextRect bound = KTextBase::GetBound(flags);
    return {bound.left, lineTop, bound.right, lineBottom};
}

float KTextRun::GetScriptShift() const
{
    // Positive is downwards. At size 15 a superscript is moved down by 5 and a subscript up by
    // 1.5.
    if (attributes & CHAR_SUPERSCRIPT)
        return GetFontSize() / kSuperscriptDivisor;
    return attributes & CHAR_SUBSCRIPT ? -GetFontSize() / kSubscriptDivisor : 0;
}

KTextRect KTextRun::GetLineBox() const
{
    const float shift = GetScriptShift();
    return {left, top + shift, GetRight(), GetBottom() + shift};
}

float KTextRun::GetBaseline() const
{
    return baseline + GetScriptShift();
}

float KTextRun::GetTextWidth() const
{
    if (!pageObject) {
        DebugPrint("This Run has no PageObject");
        return 0;
    }
    float sum = 0;
    for (const KCharExtent& extent : GetCharExtents())
        sum += extent.end - extent.start;
    return sum;
}

float KTextRun::GetFirstWordWidth() const
{
    const std::size_t length = GetFirstWordLength(text);
    if (length == 0 || !pageObject)
        return width;
    // Extents count from the run's left edge, so the end of the word's last character is the
    // word's width. Merged text can be longer than the extents, and then the box of the whole
    // object has to do.
    if (const std::vector<KCharExtent> extents = GetCharExtents(); length <= extents.size())
        return extents[length - 1].end;
    const HVDRect box = GetHostObjectBox(pageObject);
    return box.right - box.left;
}

std::vector<KCharExtent> KTextRun::GetCharExtents() const
{
    return pageObject ? GetTextObjectCharExtents(pageObject) : std::vector<KCharExtent>{{0, width}};
}

std::vector<KTextChar> KTextRun::GetChars() const
{
    const std::vector<KCharExtent> extents = GetCharExtents();
    if (extents.size() != text.size())
        DebugPrint("string size mismatch\n");

    std::vector<KTextChar> chars;
    std::size_t next = 0;
    while (next < std::min(text.size(), extents.size())) {
        const std::size_t length = platform::IsSurrogatePair(text, next) ? 2 : 1;
        // A surrogate pair reaches from the start of its first extent to the end of its second.
        // The limit keeps the index valid when the extents stop between the two halves.
        const std::size_t last = std::min(next + length, extents.size()) - 1;
        chars.push_back({text.substr(next, length), {extents[next].start, extents[last].end}});
        next += length;
    }
    // For "abcde" with three extents the last entry becomes "cde" and ends at the run's width or
    // beyond. Without extents one entry takes the whole text, so the entries put together still
    // give the full text.
    if (next < text.size()) {
        KTextChar& tail = chars.empty() ? chars.emplace_back() : chars.back();
        tail.text += text.substr(next);
        tail.extent.end = std::max(tail.extent.end, width);
    }
    return chars;
}

bool KTextRun::IsReversed() const
{
    return !std::ranges::is_sorted(GetCharExtents(), {}, &KCharExtent::start);
}

std::vector<KCharExtent> GetTextObjectCharExtents(HVDPageObject textObject)
{
    const int count = HVDTextObjectCountChars(textObject);
    if (count < 1)
        return {};
    // The host writes a start and an end for each character, so the buffer needs two floats for
    // each.
    std::vector<float> positions(2 * static_cast<std::size_t>(count));
    HVDTextObjectGetCharPositions(textObject, positions.data());
    HVDMatrix matrix;
    HVDTextObjectGetMatrix(textObject, &matrix);

    const auto toPoints = [&](float position) {
        const float points = HVDMatrixTransformDistance(matrix, position);
        // A value that is not finite would spoil the sums and the sorting that use the extents, so
        // it becomes 0.
        return std::isfinite(points) ? points : 0;
    };
    std::vector<KCharExtent> extents(count);
    for (std::size_t i = 0; i < extents.size(); ++i)
        extents[i] = {toPoints(positions[2 * i]), toPoints(positions[2 * i + 1])};
    return extents;
}
