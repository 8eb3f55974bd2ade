/*
 * Turns the raw font name of a PDF into a menu family and two style flags. The constructor drops a
 * subset tag, decodes the rest to UTF-8 and reads the result twice: GetFamily cuts it down to the
 * family, while the flags are looked for in the whole name, because the cut takes the style words
 * away.
 */
#include "host/page/FaceName.h"

#include "platform/Text.h"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <initializer_list>
#include <utility>

namespace halvo {
namespace {

using Words = std::initializer_list<std::string_view>;

constexpr std::size_t kSubsetTagLength = 6;

constexpr std::pair<std::string_view, std::string_view> kMenuNames[] = {
    {"ArialBlack", "Arial Black"},
    {"ArialNarrow", "Arial Narrow"},
    {"ArialUnicodeMS", "Arial Unicode MS"},
    {"BookAntiqua", "Book Antiqua"},
    {"BookmanOldStyle", "Bookman Old Style"},
    {"CambriaMath", "Cambria Math"},
    {"CenturyGothic", "Century Gothic"},
    {"CenturySchoolbook", "Century Schoolbook"},
    {"ComicSansMS", "Comic Sans MS"},
    {"Courier", "Courier New"},
    {"CourierNew", "Courier New"},
    {"DejaVuSans", "DejaVu Sans"},
    {"DejaVuSansMono", "DejaVu Sans Mono"},
    {"DejaVuSerif", "DejaVu Serif"},
    {"HelveticaNeue", "Helvetica Neue"},
    {"LiberationMono", "Liberation Mono"},
    {"LiberationSans", "Liberation Sans"},
    {"LiberationSerif", "Liberation Serif"},
    {"LucidaConsole", "Lucida Console"},
    {"MicrosoftYaHei", "Microsoft YaHei"},
    {"MinionPro", "Minion Pro"},
    {"MyriadPro", "Myriad Pro"},
    {"NotoSansCJKjp", "Noto Sans CJK JP"},
    {"NotoSansCJKkr", "Noto Sans CJK KR"},
    {"NotoSerifCJKjp", "Noto Serif CJK JP"},
    {"NotoSerifCJKkr", "Noto Serif CJK KR"},
    {"OpenSans", "Open Sans"},
    {"PalatinoLinotype", "Palatino Linotype"},
    {"SegoeUI", "Segoe UI"},
    {"Times", "Times New Roman"},
    {"TimesNewRoman", "Times New Roman"},
    {"TrebuchetMS", "Trebuchet MS"},
};

// A name that survives the trip through UTF-16 unchanged is returned at once. Any other is tried
// as CP949, and the repaired text is the fallback when there is no converter or it stops early.
std::string DecodeName(std::string_view name)
{
    std::string repaired = platform::ToUtf8(platform::ToUtf16(name));
    if (repaired == name)
        return repaired;
    const iconv_t converter = iconv_open("UTF-8", "CP949");
    if (reinterpret_cast<std::intptr_t>(converter) == -1)
        return repaired;

    std::string source(name);
    // A two-byte character becomes three bytes of UTF-8, so this leaves ample room, and inLeft
    // alone tells how far the conversion got.
    std::string decoded(source.size() * 3, '\0');
    char *in = source.data(), *out = decoded.data();
    std::size_t inLeft = source.size(), outLeft = decoded.size();
    iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    decoded.resize(decoded.size() - outLeft);
    // The engine keeps only the start of a long name, and may cut its last character in half.
    return inLeft <= 1 ? decoded : repaired;
}

std::string ToLower(std::string_view text)
{
    std::string lower(text);
    // Taking unsigned char matters: std::tolower is undefined for the negative values that bytes
    // above 127 may have as plain char.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool HoldsAny(std::string_view text, Words words)
{
    return std::ranges::any_of(words, [&](std::string_view word) { return text.find(word) != text.npos; });
}

bool StartsWithAny(std::string_view text, Words words)
{
    return std::ranges::any_of(words, [&](std::string_view word) { return text.starts_with(word); });
}

// "TimesNewRomanPS-BoldItalicMT" is cut at the hyphen, loses "PS" and is listed as "Times New
// Roman". A separator with no known style word after it stays. The result points into `name` or
// the table, so it must be copied before `name` goes.
std::string_view GetFamily(std::string_view name)
{
    for (std::size_t at = name.find_first_of("-,", 1); at != name.npos; at = name.find_first_of("-,", at + 1))
        if (StartsWithAny(name.substr(at + 1), {"Bold", "It", "Obli", "Regu", "Roman", "Iden", "KSC", "UniKS"}))
            name = name.substr(0, at);
    // "MT" has to go first: "TimesNewRomanPSMT" ends with "PS" only after that.
    for (const std::string_view foundryTag : {"MT", "PS"})
        if (name.ends_with(foundryTag) && name != foundryTag)
            name.remove_suffix(foundryTag.size());
    const auto known = std::ranges::find(kMenuNames, name, [](const auto& entry) { return entry.first; });
    return known != std::end(kMenuNames) ? known->second : name;
}

} // namespace

FaceName::FaceName(std::string_view fontName)
{
    // Only the place of the first plus sign counts: "ABCDEF+ArialMT" becomes "ArialMT".
    if (fontName.find('+') == kSubsetTagLength)
        fontName.remove_prefix(kSubsetTagLength + 1);
    const std::string name = DecodeName(fontName);
    const std::string lower = ToLower(name);
    family = GetFamily(name);
    // TeX's fonts spell their style in a few letters.
    isBold = HoldsAny(lower, {"bold", "black", "heavy", "-demi"}) ||
             StartsWithAny(lower, {"cmbx", "cmssbx", "cmmib", "sfbx", "sfsx", "sfbi"});
    // The short forms are matched with their case, since "ital" in lower case would also be found
    // in "Digital".
    isItalic = HoldsAny(lower, {"italic", "oblique"}) || HoldsAny(name, {"-It", "boldIt", "BoldIt", "Ital", "Obli"}) ||
               StartsWithAny(lower, {"cmti", "cmmi", "cmsl", "cmbxti", "sfti", "sfsl", "sfbi"});
}

} // namespace halvo
