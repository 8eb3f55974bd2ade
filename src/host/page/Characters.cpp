#include "host/page/Characters.h"

#include <mupdf/fitz.h>
#include <mupdf/ucdn.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace halvo {
namespace {

constexpr char32_t kSoftHyphen = 0xAD;
constexpr char32_t kDotlessI = 0x131;
constexpr char32_t kFirstLigature = 0xFB00;
constexpr std::u32string_view kLigatures[] = {U"ff", U"fi", U"fl", U"ffi", U"ffl", U"st", U"st"};
constexpr char32_t kFirstBeyondBmp = 0x10000;
constexpr char32_t kLastCharacter = 0x10FFFF;
constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
constexpr int kSurrogateBits = 10;

constexpr std::pair<char32_t, char32_t> kSpacingAccents[] = {
    {0x60, 0x300},  {0xA8, 0x308},  {0xAF, 0x304},  {0xB4, 0x301},  {0xB8, 0x327},  {0x2C6, 0x302}, {0x2C7, 0x30C},
    {0x2D8, 0x306}, {0x2D9, 0x307}, {0x2DA, 0x30A}, {0x2DB, 0x328}, {0x2DC, 0x303}, {0x2DD, 0x30B},
};

bool IsInRange(char32_t character, char32_t first, std::size_t count)
{
    return character >= first && character - first < count;
}

bool IsSurrogate(char32_t character, char32_t kind)
{
    return IsInRange(character, kind, 1 << kSurrogateBits);
}

void AppendPlainly(std::u32string& plain, char32_t character)
{
    if (character > kLastCharacter || IsInRange(character, FZ_REPLACEMENT_CHARACTER, 3))
        return;
    const int category = ucdn_get_general_category(character);
    if (IsInRange(character, kFirstLigature, std::size(kLigatures)))
        plain += kLigatures[character - kFirstLigature];
    else if (character == kSoftHyphen)
        plain += U'-';
    else if (category == UCDN_GENERAL_CATEGORY_ZS)
        plain += U' ';
    else if (category != UCDN_GENERAL_CATEGORY_CC && category != UCDN_GENERAL_CATEGORY_CS)
        plain += character;
}

} // namespace

std::u32string SpellPlainly(std::u32string_view text)
{
    std::u32string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t character = text[i];
        if (IsSurrogate(character, kHighSurrogates) && i + 1 < text.size() && IsSurrogate(text[i + 1], kLowSurrogates))
            character =
                kFirstBeyondBmp + ((character - kHighSurrogates) << kSurrogateBits) + (text[++i] - kLowSurrogates);
        AppendPlainly(plain, character);
    }
    // Some writers map a glyph to all the blanks that share it, or to a blank and a character.
    if (plain.size() > 1 && plain.front() == U' ')
        plain.erase(0, std::min(plain.find_first_not_of(U' '), plain.size() - 1));
    return plain;
}

char32_t GetCombiningMark(char32_t accent)
{
    if (accent < kSpacingAccents[0].first)
        return 0;
    if (ucdn_get_general_category(accent) == UCDN_GENERAL_CATEGORY_MN)
        return accent;
    const auto known = std::ranges::find(kSpacingAccents, accent, &std::pair<char32_t, char32_t>::first);
    return known != std::end(kSpacingAccents) ? known->second : 0;
}

void AddMark(std::u32string& text, char32_t mark)
{
    std::uint32_t composed = 0;
    if (ucdn_compose(&composed, text.back() == kDotlessI ? U'i' : text.back(), mark))
        text.back() = composed;
    else
        text += mark;
}

Flow GetFlow(char32_t character)
{
    switch (ucdn_get_bidi_class(character)) {
    case UCDN_BIDI_CLASS_L:
        return Flow::LeftToRight;
    case UCDN_BIDI_CLASS_R:
    case UCDN_BIDI_CLASS_AL:
        return Flow::RightToLeft;
    case UCDN_BIDI_CLASS_EN:
    case UCDN_BIDI_CLASS_AN:
        return Flow::Number;
    default:
        return Flow::Neutral;
    }
}

std::u16string ToUnits(std::u32string_view text)
{
    std::u16string units;
    for (const char32_t character : text) {
        if (character < kFirstBeyondBmp) {
            units += static_cast<char16_t>(character);
            continue;
        }
        const char32_t offset = character - kFirstBeyondBmp;
        units += static_cast<char16_t>(kHighSurrogates + (offset >> kSurrogateBits));
        units += static_cast<char16_t>(kLowSurrogates + offset % (1 << kSurrogateBits));
    }
    return units;
}

} // namespace halvo
