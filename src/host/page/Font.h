#pragma once

#include "host/engine/Engine.h"
#include "host/page/FaceName.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace halvo {

/// The share of the em that lies above the baseline. Fonts declare the reach of their tallest and deepest glyphs, which
/// says little about where their lines lie, and would make evenly spaced lines of mixed fonts look uneven.
inline constexpr float kAscent = 0.8F;

/// In glyph space, where a font of size 1 is drawn.
struct GlyphMetrics {
    float advance = 0;
    fz_rect ink{};              ///< Has no area for a blank glyph.
    std::u32string namedText{}; ///< What the glyph's name stands for, if anything.
};

/// A font of the document. What it learns about a glyph, it remembers.
class Font {
public:
    explicit Font(fz_font* font);

    fz_font* Get() const { return m_font.Get(); }
    const FaceName& GetFace() const { return m_face; }
    bool IsType3() const { return m_font->t3procs != nullptr; }
    bool IsDingbats() const { return m_isDingbats; }
    /// The em in glyph space. It is 1, but a Type 3 font may draw at any scale.
    float GetEm() const { return m_em; }

    const GlyphMetrics& Measure(int glyph);
    /// In ems; nothing for a character that the font's own character map lacks.
    GlyphMetrics MeasureCharacter(char32_t character);
    /// The text of a glyph for which the PDF gives none, from its name or the font's own character map. May be empty.
    std::u32string RecoverText(int glyph);

private:
    fz_rect FindInk(int glyph) const;
    std::u32string ReadName(int glyph) const;
    char32_t FindInCharacterMap(int glyph);

    FontRef m_font;
    FaceName m_face;
    float m_em;
    bool m_isDingbats;
    std::unordered_map<int, GlyphMetrics> m_metrics;
    std::unordered_map<int, char32_t> m_characters;
};

/// The fonts met so far, so that each is examined once.
class FontCache {
public:
    const std::shared_ptr<Font>& Find(fz_font* font);

private:
    std::unordered_map<const fz_font*, std::shared_ptr<Font>> m_fonts;
};

} // namespace halvo
