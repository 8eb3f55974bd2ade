/*
 * Sorts short pieces of UTF-16 text into classes by their first or last visible character:
 * bullets, list markers, sentence ends and blanks. The functions keep no state.
 */
#include "analysis/flow/TextClasses.h"

#include "platform/Text.h"
#include "shell/services/TextUtilities.h"

#include <algorithm>
#include <utility>

namespace {

// Both ends of a range belong to it. A lookup sees a single UTF-16 unit, so a character beyond
// U+FFFF cannot be listed here.
constexpr std::pair<char16_t, char16_t> kBulletRanges[] = {
    {0x2022, 0x2023}, {0x203B, 0x203B}, {0x2043, 0x2043}, {0x20DD, 0x20DD}, {0x2160, 0x217F}, {0x2219, 0x2219},
    {0x229A, 0x229A}, {0x2460, 0x246E}, {0x2474, 0x249B}, {0x25C9, 0x25C9}, {0x25CB, 0x25CB}, {0x25CE, 0x25CF},
    {0x25E6, 0x25E6}, {0x2700, 0x27BF}, {0x2BC0, 0x2BC1}, {0x2BC5, 0x2BC8},
};
constexpr std::u16string_view kListMarkers = u"-*\u2013\uFF0D({[";
constexpr std::u16string_view kSentenceEnds = u"!.?";
constexpr std::size_t kLongestListNumber = 5;

} // namespace

bool IsBulletChar(char16_t character)
{
    return std::ranges::any_of(
        kBulletRanges, [&](const auto& range) { return character >= range.first && character <= range.second; });
}

bool IsListMarkerText(std::u16string_view text)
{
    text = {std::ranges::find_if_not(text, platform::IsWhiteSpace), text.end()};
    if (text.empty())
        return false;
    if (kListMarkers.find(text.front()) != std::u16string_view::npos || IsBulletChar(text.front()))
        return true;
    // "a." stops at 1 and passes with any first character; "12." stops at 2 and needs digits.
    // "123456." stops at 6 and fails, and so does text without a full stop, since npos exceeds the
    // limit.
    const std::size_t stop = text.find(u'.');
    return stop == 1 || (stop > 1 && stop <= kLongestListNumber && IsAllDigits(text.substr(0, stop)));
}

bool IsSentenceEndText(std::u16string_view text)
{
    while (!text.empty() && platform::IsWhiteSpace(text.back()))
        text.remove_suffix(1);
    // A lone "." is no sentence end: something has to stand before the mark.
    return text.size() > 1 && kSentenceEnds.find(text.back()) != std::u16string_view::npos;
}

bool IsBlankText(std::u16string_view text)
{
    return std::ranges::all_of(text, platform::IsWhiteSpace);
}
