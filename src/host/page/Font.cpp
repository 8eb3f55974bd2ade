/*
 * Measures the glyphs of an engine font and works out which characters they stand for. Font takes
 * its style from the name and the engine's flags, and measures a glyph when it is first asked for,
 * keeping the result. Text recovery builds on those metrics, which hold the text read from the
 * glyph's name, and turns to the character map only when the name gives none. FontCache hands out
 * one shared Font per engine font, so that this work is reused.
 */
#include "host/page/Font.h"

#include "host/page/Dingbats.h"
#include "host/page/Geometry.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <ranges>
#include <span>
#include <vector>

namespace halvo {
namespace {

constexpr float kUnitsPerEm = 1000;
constexpr std::size_t kType3GlyphCount = 256;
constexpr float kUsualAdvance = 0.5F;
constexpr float kNarrowestUsualAdvance = 0.2F;
constexpr float kWidestUsualAdvance = 1.5F;
/// In ems around the origin. The engine answers an endless box for a glyph that it cannot measure.
constexpr fz_rect kMostInk{-2, -3, 4, 2};
constexpr fz_rect kUsualInk{-0.5F, -0.5F, 1.5F, 1.1F};
constexpr std::size_t kMostCachedFonts = 512;

// Type 3 fonts choose their own scale, so the em is guessed from the median advance. A median of
// 0.6 is usual and gives 1; one of 0.05 gives 0.05 / 0.5 = 0.1.
float FindEm(const fz_font& font)
{
    if (!font.t3widths)
        return 1;
    std::vector<float> advances;
    for (const float advance : std::span(font.t3widths, kType3GlyphCount))
        if (advance > 0 && advance < kFarthest)
            advances.push_back(advance);
    if (advances.empty())
        return 1;
    std::ranges::sort(advances);
    const float median = advances[advances.size() / 2];
    return median >= kNarrowestUsualAdvance && median <= kWidestUsualAdvance ? 1 : median / kUsualAdvance;
}

/// Reads names such as "Aacute", "f_f_i", "uni20AC" and "one.oldstyle".
std::u32string ReadGlyphName(std::string_view name)
{
    std::u32string text;
    for (const auto piece : name.substr(0, name.find('.')) | std::views::split('_')) {
        const std::string part(piece.begin(), piece.end());
        const int character = part.starts_with("uni") ? fz_unicode_from_glyph_name(part.c_str())
                                                      : fz_unicode_from_glyph_name_strict(part.c_str());
        // One unreadable piece discards the whole name, so that a ligature is never given with
        // letters missing.
        if (character <= 0 || character == FZ_REPLACEMENT_CHARACTER)
            return {};
        text += static_cast<char32_t>(character);
    }
    return text;
}

} // namespace

Font::Font(fz_font* font)
    : m_font(FontRef::Share(font)), m_face(font->name), m_em(FindEm(*font)),
      m_isDingbats(std::string_view(font->name).find("Dingbats") != std::string_view::npos)
{
    // The flags can only add a style; what the name has already said stays.
    m_face.isBold |= font->flags.is_bold || font->flags.fake_bold;
    m_face.isItalic |= font->flags.is_italic || font->flags.fake_italic;
}

const GlyphMetrics& Font::Measure(int glyph)
{
    if (const auto known = m_metrics.find(glyph); known != m_metrics.end())
        return known->second;

    // The widths that the PDF declares are the ones by which the glyphs were placed.
    const bool isDeclared = m_font->width_table && glyph < m_font->width_count && m_font->width_table[glyph] > 0;
    const float advance =
        isDeclared ? m_font->width_table[glyph] / kUnitsPerEm : Call(fz_advance_glyph, Get(), glyph, 0);
    // The right side is evaluated before the entry is made, so a call that threw would leave no
    // half-filled metrics behind.
    return m_metrics[glyph] = {std::max(0.0F, Tame(advance)), FindInk(glyph), ReadName(glyph)};
}

fz_rect Font::FindInk(int glyph) const
{
    fz_rect ink = Call(fz_bound_glyph, Get(), glyph, fz_identity);
    // For some fonts that is the box around all their glyphs.
    if (m_font->ft_face && (!m_font->use_glyph_bbox || !Contains(kUsualInk, ink))) {
        // The outline is measured when the engine's box is not the glyph's own or reaches beyond
        // the usual ink. A glyph without an outline gets an empty box.
        const PathRef outline(Call(fz_outline_glyph, Get(), glyph, fz_identity));
        ink = outline.Get() ? Call(fz_bound_path, outline.Get(), nullptr, fz_identity) : fz_rect{};
    }
    ink = Intersect(Tame(ink), fz_transform_rect(kMostInk, fz_scale(m_em, m_em)));
    // Ink thinner than a thousandth of an em in either direction counts as none.
    return std::min(Width(ink), Height(ink)) < m_em / kUnitsPerEm ? fz_rect{} : ink;
}

std::u32string Font::ReadName(int glyph) const
{
    const auto face = static_cast<FT_Face>(m_font->ft_face);
    if (!face || !FT_HAS_GLYPH_NAMES(face))
        return {};
    char name[64] = {};
    Call(fz_get_glyph_name, Get(), glyph, name, sizeof name);
    return m_isDingbats ? ReadDingbatName(name) : ReadGlyphName(name);
}

// A character that the font lacks is encoded as glyph 0 and gets empty metrics, not those of the
// missing-glyph sign.
GlyphMetrics Font::MeasureCharacter(char32_t character)
{
    // The glyphs of a Type 3 font are not known by character.
    const int glyph = IsType3() ? 0 : Call(fz_encode_character, Get(), static_cast<int>(character));
    return glyph > 0 ? Measure(glyph) : GlyphMetrics();
}

// An empty result means that the text is unknown.
std::u32string Font::RecoverText(int glyph)
{
    if (!m_font->ft_face || glyph == 0)
        return {};
    if (const std::u32string& text = Measure(glyph).namedText; !text.empty())
        return text;
    // A stand-in's character map says nothing about the glyphs of the font that is missing.
    const char32_t character = m_font->flags.ft_substitute ? 0 : FindInCharacterMap(glyph);
    return character ? std::u32string(1, character) : std::u32string();
}

char32_t Font::FindInCharacterMap(int glyph)
{
    const auto face = static_cast<FT_Face>(m_font->ft_face);
    // The map is turned round once, on first use. Codes come in rising order and try_emplace keeps
    // the first, so a glyph shared by U+0020 and U+00A0 is read as U+0020.
    if (m_characters.empty() && face->charmap && face->charmap->encoding == FT_ENCODING_UNICODE) {
        FT_UInt index = 0;
        for (FT_ULong code = FT_Get_First_Char(face, &index); index != 0 && code <= U'\U0010FFFF';
             code = FT_Get_Next_Char(face, code, &index))
            m_characters.try_emplace(static_cast<int>(index), static_cast<char32_t>(code));
    }
    // An unmapped glyph gets a zero entry here, which RecoverText takes as no character. It also
    // keeps the map from staying empty and being built again.
    return m_characters[glyph];
}

// The reference is to the cache's own entry, which a later call may clear. Copy the pointer to
// keep the Font beyond that.
const std::shared_ptr<Font>& FontCache::Find(fz_font* font)
{
    if (const auto known = m_fonts.find(font); known != m_fonts.end())
        return known->second;
    if (m_fonts.size() >= kMostCachedFonts)
        m_fonts.clear();
    return m_fonts.emplace(font, std::make_shared<Font>(font)).first->second;
}

} // namespace halvo
