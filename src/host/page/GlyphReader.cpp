#include "host/page/GlyphReader.h"

#include "host/page/Characters.h"

#include <span>

namespace halvo {
namespace {

constexpr float kSmallestSize = 0.01F;
constexpr float kLargestSize = 4096;
/// The sine of the angle up to which a line counts as level, as those of a scanned page are.
constexpr float kLevelTolerance = 0.03F;
/// In vertical writing a glyph hangs from the point that lies this far above its baseline, in ems.
constexpr float kVerticalOrigin = 0.88F;
/// How far above the baseline the middle of an ideograph lies, in ems.
constexpr float kIdeographMiddle = 0.38F;

fz_point Normalise(fz_point vector)
{
    const float length = std::hypot(vector.x, vector.y);
    const fz_point unit{vector.x / length, vector.y / length};
    return unit.x > 0 && std::abs(unit.y) < kLevelTolerance ? fz_point{1, 0} : unit;
}

float Dot(fz_point a, fz_point b)
{
    return a.x * b.x + a.y * b.y;
}

/// Reads the glyphs of one span, which share their font and their shape on the page.
class SpanReader {
public:
    SpanReader(const fz_text_span& span, const fz_matrix& toPage, std::shared_ptr<Font> font)
        : m_span(span), m_toPage(toPage), m_font(std::move(font))
    {
        const fz_matrix& m = m_model.placed.toPage = fz_concat(span.trm, toPage);
        const float area = m.a * m.d - m.b * m.c;
        m_xScale = std::hypot(m.a, m.b);
        m_model.size = std::min(std::abs(area) / m_xScale * m_font->GetEm(), kLargestSize);
        m_model.slant = Tame((m.a * m.c + m.b * m.d) / area);
        m_model.direction = Normalise(span.wmode ? fz_point{-m.c, -m.d} : fz_point{m.a, m.b});
        m_model.isBold = m_font->GetFace().isBold;
        m_model.placed.font = m_font;
    }

    void ReadInto(std::vector<Glyph>& glyphs) const
    {
        if (!(m_model.size >= kSmallestSize))
            return;
        // Items without a glyph carry the further characters of the glyph before them.
        const std::span items(m_span.items, static_cast<std::size_t>(m_span.len));
        for (auto item = items.begin(); item != items.end();) {
            const fz_text_item& first = *item;
            std::u32string text;
            do
                text += static_cast<char32_t>(item->ucs);
            while (++item != items.end() && item->gid < 0);

            if (first.gid < 0 && !glyphs.empty())
                glyphs.back().text += SpellPlainly(text);
            else if (std::optional<Glyph> glyph = Place(first))
                glyphs.push_back(Spell(std::move(*glyph), text));
        }
    }

private:
    std::optional<Glyph> Place(const fz_text_item& item) const
    {
        Glyph glyph = m_model;
        const fz_point origin = fz_transform_point_xy(item.x, item.y, m_toPage);
        fz_matrix& toPage = glyph.placed.toPage;
        toPage.e = origin.x;
        toPage.f = origin.y;
        if (item.gid < 0 || !IsWithinReach(toPage))
            return std::nullopt;

        const GlyphMetrics& metrics = m_font->Measure(item.gid);
        glyph.placed.id = item.gid;
        glyph.ink = Tame(fz_transform_rect(metrics.ink, toPage));
        const fz_point pen =
            m_span.wmode ? fz_transform_point_xy(metrics.advance / 2 - kIdeographMiddle, kVerticalOrigin, toPage)
                         : origin;
        glyph.start = Tame(Dot(pen, glyph.direction));
        glyph.end = Tame(glyph.start + (m_span.wmode ? glyph.size : metrics.advance * m_xScale));
        glyph.baseline = Tame(Dot(pen, {-glyph.direction.y, glyph.direction.x}));
        return glyph;
    }

    Glyph Spell(Glyph glyph, std::u32string_view declared) const
    {
        // Of a ligature that is known by its name alone, the engine reads only the first letter. The number in the name
        // of a dingbat it takes for a letter's.
        const std::u32string& named = m_font->Measure(glyph.placed.id).namedText;
        const bool isCutLigature = named.size() > 1 && declared.size() == 1 && named.starts_with(declared);
        glyph.text = SpellPlainly(isCutLigature || (m_font->IsDingbats() && !named.empty()) ? named : declared);
        if (glyph.text.empty())
            glyph.text = SpellPlainly(m_font->RecoverText(glyph.placed.id));
        if ((glyph.text.empty() || declared == U"\u00AD") && Area(glyph.ink) <= 0)
            glyph.text.assign(1, U' ');
        return glyph;
    }

    const fz_text_span& m_span;
    fz_matrix m_toPage;
    std::shared_ptr<Font> m_font;
    Glyph m_model{};
    float m_xScale = 0;
};

} // namespace

std::vector<Glyph> ReadGlyphs(const fz_text& text, const fz_matrix& toPage, FontCache& fonts)
{
    std::size_t count = 0;
    for (const fz_text_span* span = text.head; span; span = span->next)
        count += static_cast<std::size_t>(span->len);
    std::vector<Glyph> glyphs;
    glyphs.reserve(count);
    for (const fz_text_span* span = text.head; span; span = span->next)
        SpanReader(*span, toPage, fonts.Find(span->font)).ReadInto(glyphs);
    return glyphs;
}

PageObject DrawGlyph(const Glyph& glyph)
{
    PageObject object{.content = Text{.glyphs = {glyph.placed}}, .box = glyph.ink, .paint = glyph.paint};
    if (!glyph.placed.font->IsType3()) {
        const PathRef outline(Call(fz_outline_glyph, glyph.placed.font->Get(), glyph.placed.id, glyph.placed.toPage));
        object = object.WithShape({outline.Get() ? Path(outline.Get(), fz_identity).Closed() : Path()});
    }
    return object;
}

} // namespace halvo
