/*
 * Reads name, size, slant and weight from the host's text state, compares fonts by them, and turns
 * a run's format into a font id of the document. CompareFont goes through size, name and style in
 * that order and stops at the first difference; HasSameFormat and IsSameText build on it.
 * ReadyFontID writes bold and italic into the attributes, which those two also compare, so a run
 * that has been through it may no longer match one that has not.
 */
#include "layout/KTextRun.h"

#include "hwpx/CHwpxDocument.h"
#include "platform/Text.h"
#include "shell/services/HostCalls.h"
#include "shell/services/Log.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::size_t kLongestFaceName = 63;
constexpr std::array kBoldSuffixes = {u"Bold", u"Heavy", u"Semibold"};
constexpr float kSteepestUprightSlant = 0.26F;
constexpr float kSizeTolerance = 1;

HVDFace GetFace(HVDTextState state)
{
    return HVDFontGetFace(HVDTextStateGetFont(state));
}

bool IsItalic(HVDTextState state)
{
    // The text state can slant a font that is not italic itself, so a slant above the limit counts
    // as italic too.
    return HVDFontIsItalic(GetFace(state)) || HVDTextStateGetSlant(state) > kSteepestUprightSlant;
}

bool IsBold(HVDTextState state)
{
    return HVDFontIsBold(GetFace(state));
}

// The getter is a parameter because face names and font names are read from handles of different
// types.
std::u16string ReadName(const auto& getName, auto* handle)
{
    const HostByteString name(HVDByteStringNew());
    getName(handle, name.get());
    return std::u16string(platform::CutText(ReadHostText(name), kLongestFaceName));
}

bool IsBoldName(std::u16string_view name)
{
    return std::ranges::any_of(kBoldSuffixes,
                               [&](const char16_t* suffix) { return GetSuffixPosition(name, suffix).has_value(); });
}

std::u16string CleanFaceName(std::u16string name)
{
    // Cuts from the marker to the end: "Foo.Regular-X" becomes "Foo". A name that starts with the
    // marker is kept, as nothing would be left of it.
    if (const std::size_t regular = name.find(u".Regular"); regular != std::u16string::npos && regular > 0)
        name.erase(regular);
    std::ranges::replace_if(
        name, [](char16_t unit) { return unit < u' '; }, u' ');
    return name;
}

int CompareSizes(HVDTextState a, HVDTextState b)
{
    // Sizes up to 1 apart count as equal, so equality does not carry over: 10 matches 11 and 11
    // matches 12, but 10 against 12 gives -1.
    const float difference = HVDTextStateGetFontSize(a) - HVDTextStateGetFontSize(b);
    return (difference > kSizeTolerance) - (difference < -kSizeTolerance);
}

int CompareStyles(HVDTextState a, HVDTextState b)
{
    const int italic = IsItalic(a) - IsItalic(b);
    return italic != 0 ? italic : IsBold(a) - IsBold(b);
}

} // namespace

std::u16string KTextRun::GetFontName(HVDTextState state)
{
    if (!state)
        return {};
    const std::u16string name = ReadName(HVDFontGetFaceName, GetFace(state));
    // The fallback keeps fonts with an empty or "Untitled" face name from comparing equal by that
    // name alone.
    return name.empty() || name == u"Untitled" ? ReadName(HVDFontGetName, HVDTextStateGetFont(state)) : name;
}

int KTextRun::CompareFont(unsigned mask, HVDTextState a, HVDTextState b)
{
    // Two nulls or the same state give 0, and a null sorts before a state. Past this point both
    // are non-null, which the helpers need.
    if (a == b || !a || !b)
        return (a != nullptr) - (b != nullptr);
    int order = mask & FONT_SIZE ? CompareSizes(a, b) : 0;
    if (order == 0 && (mask & FONT_NAME))
        order = platform::CompareNoCase(GetFontName(a), GetFontName(b));
    if (order == 0 && (mask & FONT_STYLE))
        order = CompareStyles(a, b);
    return order;
}

bool KTextRun::HasSameFormat(const KTextRun& other, unsigned mask) const
{
    return color == other.color && attributes == other.attributes && CompareFont(mask, textState, other.textState) == 0;
}

bool KTextRun::IsSameText(const KTextRun& other) const
{
    return text == other.text && attributes == other.attributes &&
           CompareFont(FONT_ALL, textState, other.textState) == 0;
}

int KTextRun::ReadyFontID(CHwpxDocument& document)
{
    if (!textState)
        return kNoFontId;
    const std::u16string name = GetFaceName();
    // The weight may show in the name only, so both sources are asked. Flags are added and never
    // cleared here, so a second call finds them as they were.
    if (IsBoldName(name) || IsBold(textState))
        attributes |= CHAR_BOLD;
    if (IsItalic(textState))
        attributes |= CHAR_ITALIC;

    const CHwpxCharPr format{.face = CleanFaceName(name),
                             .size = GetCharHeight(),
                             .flags = attributes,
                             .color = color,
                             .spacing = charSpacing};
    WriteLogW(u"KTextRun::ReadyFontID", FormatTextW("\"Str=%s\" Facename=%s, FontSize=%d, Attribute=0x%x, color=0x%x",
                                                    text, format.face, ToHwpUnit(format.size), attributes, color));
    return document.GetFontID(format);
}

float KTextRun::GetFontSize() const
{
    return textState ? HVDTextStateGetFontSize(textState) : 0;
}

float KTextRun::GetCharHeight() const
{
    // CalcCharSpacing divides by this and first tests for the 0 of a run without a text state.
    return textState ? HVDTextStateGetCharHeight(textState) : 0;
}
