#include "shell/services/TextUtilities.h"

#include "platform/Text.h"

#include <algorithm>

namespace {

constexpr char16_t kFirstAccentedLetter = 0xC0;
constexpr char16_t kFirstSymbol = 0x2000;
constexpr char16_t kLastSymbol = 0x2BFF;

bool IsLetter(char16_t unit)
{
    if (unit >= kFirstAccentedLetter)
        return unit < kFirstSymbol || unit > kLastSymbol;
    return (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z');
}

} // namespace

bool IsAllDigits(std::u16string_view text)
{
    return std::ranges::all_of(text, [](char16_t unit) { return unit >= u'0' && unit <= u'9'; });
}

bool HasLetter(std::u16string_view text)
{
    return std::ranges::any_of(text, IsLetter);
}

int CompareTextNoCase(const char16_t* a, const char16_t* b)
{
    return a && b ? platform::CompareNoCase(a, b) : !a - !b;
}

std::u16string Utf8ToWide(const char* text, int length)
{
    if (!text)
        return {};
    return platform::ToUtf16(length < 0 ? std::string_view(text) : std::string_view(text, length));
}

std::optional<std::string> WideToUtf8Alloc(const char16_t* text)
{
    return text && *text ? std::optional(platform::ToUtf8(text)) : std::nullopt;
}

std::optional<std::u16string> DuplicateWide(const char16_t* text)
{
    return text && *text ? std::optional<std::u16string>(text) : std::nullopt;
}
