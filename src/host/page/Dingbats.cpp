#include "host/page/Dingbats.h"

#include "host/engine/Engine.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <map>

namespace halvo {
namespace {

/// From `code` on, the font's encoding runs parallel to Unicode from `character` on.
struct Run {
    FT_ULong code;
    char32_t character;
};

constexpr Run kRuns[] = {
    {0x00, 0},      {0x21, 0x2701}, {0x25, 0x260E}, {0x26, 0x2706}, {0x2A, 0x261B}, {0x2B, 0x261E},
    {0x2C, 0x270C}, {0x48, 0x2605}, {0x49, 0x2729}, {0x6C, 0x25CF}, {0x6D, 0x274D}, {0x6E, 0x25A0},
    {0x6F, 0x274F}, {0x73, 0x25B2}, {0x74, 0x25BC}, {0x75, 0x25C6}, {0x76, 0x2756}, {0x77, 0x25D7},
    {0x78, 0x2758}, {0x80, 0x2768}, {0xA1, 0x2761}, {0xA8, 0x2663}, {0xA9, 0x2666}, {0xAA, 0x2665},
    {0xAB, 0x2660}, {0xAC, 0x2460}, {0xB6, 0x2776}, {0xD5, 0x2192}, {0xD6, 0x2194}, {0xD8, 0x2798},
};

char32_t Decode(FT_ULong code)
{
    const Run& run = *std::prev(std::ranges::upper_bound(kRuns, code, {}, &Run::code));
    return run.character + static_cast<char32_t>(code - run.code);
}

// The numbers in the names follow no order, but the engine's own copy of the font knows the code of each.
std::map<std::string, char32_t> ListNames()
{
    const FontRef font(Call(fz_new_base14_font, "ZapfDingbats"));
    const auto face = static_cast<FT_Face>(font->ft_face);
    std::map<std::string, char32_t> names;
    if (FT_Select_Charmap(face, FT_ENCODING_ADOBE_CUSTOM) != 0)
        return names;
    FT_UInt glyph = 0;
    for (FT_ULong code = FT_Get_First_Char(face, &glyph); glyph != 0; code = FT_Get_Next_Char(face, code, &glyph)) {
        char name[16] = {};
        Call(fz_get_glyph_name, font.Get(), static_cast<int>(glyph), name, sizeof name);
        names.try_emplace(name, Decode(code));
    }
    return names;
}

} // namespace

std::u32string ReadDingbatName(const std::string& name)
{
    static const std::map<std::string, char32_t> names = ListNames();
    const auto known = names.find(name);
    return known != names.end() ? std::u32string(1, known->second) : std::u32string();
}

} // namespace halvo
