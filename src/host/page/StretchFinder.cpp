#include "host/page/StretchFinder.h"

#include "host/page/Characters.h"

#include <limits>

namespace halvo {
namespace {

// In ems.
constexpr float kBaselineTolerance = 0.1F;
constexpr float kWidestStretchedGap = 2;
constexpr float kWidestTracking = 0.22F;
constexpr float kLowestUnderline = -0.3F;
constexpr float kHighestStrike = 0.45F;
constexpr float kGlyphMiddle = 0.3F;
constexpr float kNarrowestFilledGap = 0.3F;
constexpr float kLowestScript = -0.35F;
constexpr float kHighestScript = 0.55F;

/// The word gaps of a justified line differ by no more than this factor.
constexpr float kJustifiedSpread = 1.35F;
constexpr float kSizeTolerance = 0.05F;
constexpr float kDirectionTolerance = 0.02F;
constexpr std::size_t kFewestTrackedGaps = 4;

bool IsRightToLeft(const Glyph& glyph)
{
    return GetFlow(glyph.text.front()) == Flow::RightToLeft;
}

bool ContinuesLine(const Glyph& last, const Glyph& next)
{
    if (!IsNear(last.baseline, next.baseline, kBaselineTolerance * last.size) ||
        !IsNear(last.direction.x, next.direction.x, kDirectionTolerance) ||
        !IsNear(last.direction.y, next.direction.y, kDirectionTolerance))
        return false;
    // What follows a space may overlap it entirely.
    if (next.start >= last.start - (last.IsSpace() ? kWordGap * last.size : 0))
        return true;
    return (IsRightToLeft(last) || IsRightToLeft(next)) && next.end > last.start - last.size;
}

bool LooksAlike(const Glyph& a, const Glyph& b)
{
    const FaceName &aFace = a.placed.font->GetFace(), &bFace = b.placed.font->GetFace();
    return IsNear(a.size, b.size, kSizeTolerance) && a.paint == b.paint && a.isBold == b.isBold &&
           IsNear(a.slant, b.slant, kDirectionTolerance) &&
           (&aFace == &bFace || (aFace.family == bFace.family && aFace.isItalic == bFace.isItalic));
}

/// Divides the glyphs that were painted one after the other along one baseline.
class LineDivider {
public:
    LineDivider(std::span<const Glyph> line, const RuleIndex& rules, const BoxIndex& links)
        : m_line(line), m_links(links)
    {
        MeasureGaps();
        const Glyph &first = line.front(), &last = line.back();
        const fz_rect zone = BoxOf(first.Locate(first.start, kLowestUnderline * first.size),
                                   last.Locate(last.end, kHighestStrike * first.size));
        m_rules = rules.Find(zone);
        m_hasLinks = !links.Find(zone).empty();
    }

    void DivideInto(std::vector<Stretch>& stretches) const
    {
        const Glyph* last = nullptr;
        Fence lastFence;
        for (const Glyph& glyph : m_line) {
            if (glyph.IsSpace())
                continue;
            const Fence fence = FindFence(glyph);
            if (last && fence == lastFence && LooksAlike(*last, glyph) && !AreParted(*last, glyph))
                stretches.back().glyphs = {stretches.back().glyphs.data(), &glyph + 1};
            else
                stretches.push_back({.glyphs = {&glyph, 1},
                                     .wordGap = (kWordGap + m_tracking) * glyph.size,
                                     .followsSpace = &glyph != m_line.data() && (&glyph - 1)->IsSpace(),
                                     .isFenced = fence != Fence()});
            last = &glyph;
            lastFence = fence;
        }
    }

private:
    /// What a glyph lies in or on.
    struct Fence {
        std::vector<std::size_t> links;
        bool isDecorated = false;

        bool operator==(const Fence&) const = default;
    };

    void MeasureGaps()
    {
        std::vector<float> letterGaps;
        std::size_t wordGapCount = 0;
        float narrowestWordGap = std::numeric_limits<float>::max();
        const Glyph* last = nullptr;
        for (const Glyph& glyph : m_line) {
            if (glyph.IsSpace())
                continue;
            const float gap = last ? (glyph.start - last->end) / last->size : 0;
            if (last && last + 1 == &glyph)
                letterGaps.push_back(gap);
            if (gap > kWidestTracking) {
                ++wordGapCount;
                narrowestWordGap = std::min(narrowestWordGap, gap);
            }
            last = &glyph;
        }
        if (wordGapCount >= 2)
            m_widestWordGap = std::min(kWidestStretchedGap, kJustifiedSpread * narrowestWordGap);
        if (letterGaps.size() >= kFewestTrackedGaps) {
            const auto median = letterGaps.begin() + std::ssize(letterGaps) / 2;
            std::ranges::nth_element(letterGaps, median);
            m_tracking = *median > 0 && *median < kWidestTracking ? *median : 0;
        }
    }

    Fence FindFence(const Glyph& glyph) const
    {
        const fz_point middle = glyph.Locate(glyph.GetMiddle(), kGlyphMiddle * glyph.size);
        const auto decorates = [&](const Rule* rule) {
            return !rule->isVertical && rule->from < middle.x && middle.x < rule->to;
        };
        return {m_hasLinks ? m_links.Find(BoxOf(middle, middle)) : std::vector<std::size_t>(),
                glyph.IsUpright() && std::ranges::any_of(m_rules, decorates)};
    }

    bool AreParted(const Glyph& last, const Glyph& next) const
    {
        const float gap = next.start - last.end;
        if (gap >= kTabGap && gap > std::max(1.0F, m_widestWordGap) * last.size)
            return true;
        const float height = kGlyphMiddle * last.size;
        const fz_rect way = BoxOf(last.Locate(last.GetMiddle(), height), next.Locate(next.GetMiddle(), height));
        // A rule that runs through a word parts nothing.
        return gap > kWordGap * last.size && std::ranges::any_of(m_rules, [&](const Rule* rule) {
                   return rule->isVertical == last.IsUpright() && Touches(rule->GetInkBox(), way);
               });
    }

    std::span<const Glyph> m_line;
    const BoxIndex& m_links;
    std::vector<const Rule*> m_rules;
    bool m_hasLinks = false;
    float m_tracking = 0;      ///< What spaced-out text adds between its letters, in ems.
    float m_widestWordGap = 0; ///< In ems.
};

/// Whether another stretch starts between the two glyphs, as a superscript does that is painted after its line.
bool IsGapFilled(const Glyph& last, const Glyph& next, const BoxIndex& starts)
{
    return next.start - last.end > kNarrowestFilledGap * last.size &&
           !starts
                .Find(BoxOf(last.Locate(last.end, kLowestScript * last.size),
                            next.Locate(next.start, kHighestScript * last.size)))
                .empty();
}

std::vector<Stretch> PartAroundInserts(const std::vector<Stretch>& stretches, const fz_rect& page)
{
    BoxIndex starts(page);
    for (const Stretch& stretch : stretches) {
        const Glyph& first = stretch.glyphs.front();
        const fz_point point = first.Locate(first.GetMiddle(), 0);
        starts.Add(BoxOf(point, point));
    }

    std::vector<Stretch> parted;
    for (Stretch rest : stretches) {
        const Glyph* last = nullptr;
        for (const Glyph& glyph : std::span(rest.glyphs)) {
            if (glyph.IsSpace())
                continue;
            if (last && IsGapFilled(*last, glyph, starts)) {
                parted.emplace_back(rest).glyphs = {rest.glyphs.data(), last + 1};
                rest.glyphs = rest.glyphs.subspan(&glyph - rest.glyphs.data());
                rest.followsSpace = (&glyph - 1)->IsSpace();
            }
            last = &glyph;
        }
        parted.push_back(rest);
    }
    return parted;
}

} // namespace

std::vector<Stretch> FindStretches(std::span<Glyph> glyphs, const RuleIndex& rules, const BoxIndex& links,
                                   const fz_rect& page)
{
    std::vector<Stretch> stretches;
    while (!glyphs.empty()) {
        std::size_t length = 1;
        while (length < glyphs.size() && ContinuesLine(glyphs[length - 1], glyphs[length]))
            ++length;
        const std::span<Glyph> line = glyphs.first(length);
        if (!std::ranges::is_sorted(line, {}, &Glyph::start) && std::ranges::any_of(line, IsRightToLeft))
            std::ranges::stable_sort(line, {}, &Glyph::start);
        LineDivider(line, rules, links).DivideInto(stretches);
        glyphs = glyphs.subspan(length);
    }
    return PartAroundInserts(stretches, page);
}

} // namespace halvo
