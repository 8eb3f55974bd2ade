/*
 * Converts between UTF-8, UTF-16 and file paths, and cuts, compares and classifies text. The four
 * conversions share Encode and Decode and differ only in the `replace` function, which decides
 * what becomes of input that is not valid. PathToText and TextToPath form a pair: the first hides
 * a bad byte in a lone surrogate and the second restores it.
 */
#include "platform/Text.h"

#include <utf8.h>

#include <algorithm>
#include <clocale>
#include <cwctype>

namespace platform {
namespace {

constexpr char16_t kFirstNonAscii = 0x80;
// A single unit reaches at most U+FFFF, which takes three bytes. A surrogate pair takes four bytes
// for two units, so it stays below this bound.
constexpr std::size_t kMostBytesPerUnit = 3;
/// A byte that is not UTF-8 travels in a path's text as this lone surrogate plus the byte.
constexpr char16_t kEscapedBytes = 0xDC00;

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

bool IsContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

/// `replace` answers the bytes, at most one, that stand for a lone surrogate.
template <typename Replace>
std::string Encode(std::u16string_view text, Replace replace)
{
    std::string result(text.size() * kMostBytesPerUnit, '\0');
    char* out = result.data();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] < kFirstNonAscii) {
            *out++ = static_cast<char>(text[i]);
        } else if (IsSurrogatePair(text, i)) {
            out = utf8::unchecked::utf16to8(&text[i], &text[i] + 2, out);
            ++i;
        } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
            out = std::ranges::copy(replace(text[i]), out).out;
        } else {
            out = utf8::unchecked::append(text[i], out);
        }
    }
    result.resize(out - result.data());
    return result;
}

/// `replace` answers the unit that stands for an invalid byte.
template <typename Replace>
std::u16string Decode(std::string_view text, Replace replace)
{
    // No input byte yields more than one unit: a four-byte sequence gives two, an invalid byte
    // one. The buffer therefore suffices and is trimmed at the end.
    std::u16string result(text.size(), u'\0');
    char16_t* out = result.data();
    for (auto next = text.begin(); next != text.end();) {
        const auto nonAscii = std::find_if(next, text.end(), [](unsigned char byte) { return byte >= kFirstNonAscii; });
        const auto invalid = utf8::find_invalid(nonAscii, text.end());
        out = utf8::unchecked::utf8to16(nonAscii, invalid, std::copy(next, nonAscii, out));
        // Only one byte is replaced per round, and the search resumes right after it, so valid
        // text behind a bad byte survives.
        next = invalid;
        if (next != text.end())
            *out++ = replace(static_cast<unsigned char>(*next++));
    }
    result.resize(out - result.data());
    return result;
}

/// The same in every locale that the process may run in.
char16_t FoldCase(char16_t unit)
{
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    // ASCII needs no locale, and it is all that gets folded when C.UTF-8 cannot be loaded.
    if (unit < kFirstNonAscii || !unicode)
        return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
    return static_cast<char16_t>(towlower_l(unit, unicode));
}

} // namespace

std::string ToUtf8(std::u16string_view text)
{
    return Encode(text, [](char16_t) { return std::string(); });
}

std::u16string ToUtf16(std::string_view text)
{
    return Decode(text, [](unsigned char) { return u'\uFFFD'; });
}

std::u16string PathToText(const std::filesystem::path& path)
{
    return Decode(path.native(), [](unsigned char byte) { return static_cast<char16_t>(kEscapedBytes + byte); });
}

std::filesystem::path TextToPath(std::u16string_view text)
{
    return Encode(text, [](char16_t unit) {
        // Byte 0xFF travels as 0xDCFF and comes back as 0xFF. Surrogates outside 0xDC80 to 0xDCFF
        // stand for no byte and are dropped.
        const int byte = unit - kEscapedBytes;
        return byte >= kFirstNonAscii && byte <= 0xFF ? std::string(1, static_cast<char>(byte)) : std::string();
    });
}

std::string_view CutText(std::string_view text, std::size_t limit)
{
    // Steps back to the first byte of the character that the limit would split. An "a" and a
    // three-byte character, cut at 3, leave just "a".
    while (limit > 0 && limit < text.size() && IsContinuationByte(text[limit]))
        --limit;
    return text.substr(0, limit);
}

std::u16string_view CutText(std::u16string_view text, std::size_t limit)
{
    // Only a cut between the two halves of a pair moves, by one unit.
    return text.substr(0, limit > 0 && IsSurrogatePair(text, limit - 1) ? limit - 1 : limit);
}

int CompareNoCase(std::u16string_view a, std::u16string_view b)
{
    const auto order = std::lexicographical_compare_three_way(
        a.begin(), a.end(), b.begin(), b.end(), [](char16_t x, char16_t y) { return FoldCase(x) <=> FoldCase(y); });
    return (order > 0) - (order < 0);
}

bool IsWhiteSpace(char16_t unit)
{
    constexpr std::u16string_view kOthers = u" \u0085\u00A0\u1680\u2028\u2029\u202F\u205F\u3000";
    return (unit >= u'\t' && unit <= u'\r') || (unit >= u'\u2000' && unit <= u'\u200A') ||
           kOthers.find(unit) != std::u16string_view::npos;
}

bool IsSurrogatePair(std::u16string_view text, std::size_t index)
{
    return index + 1 < text.size() && IsHighSurrogate(text[index]) && IsLowSurrogate(text[index + 1]);
}

} // namespace platform
