#include "host/page/TextBuilder.h"

#include "host/page/Characters.h"

namespace halvo {
namespace {

// In ems. A box holds the ink, and at least the height of capitals.
constexpr float kLeastHeight = 0.7F;
constexpr float kSameLineTolerance = 0.55F;
/// A wider gap may be a gutter, and is not filled by its space.
constexpr float kWidestSpace = 0.8F;
/// Into a gap between half of this and this, the plug-in puts a space of its own.
constexpr float kPlugInSpace = 0.4F;

/// How far a space may stick out of a link or an underline.
constexpr float kMostOverhang = 1.8F;
/// A gap that is within this of a tab's, as the usual gutter of TeX is, is made a sure one.
constexpr float kTabTolerance = 0.1F;
constexpr float kWidestSpacedGap = kTabGap + kTabTolerance;
constexpr float kNarrowestText = 0.1F;

/// The text of one glyph or word gap, and where it lies along the line.
struct Piece {
    std::u32string_view text;
    float start = 0;
    float end = 0;

    Flow GetFlow() const { return halvo::GetFlow(text.front()); }
};

std::vector<Piece> GetPieces(const Stretch& stretch)
{
    std::vector<Piece> pieces;
    pieces.reserve(stretch.glyphs.size() * 3 / 2);
    for (const Glyph& glyph : stretch.glyphs) {
        if (pieces.empty()) {
            pieces.push_back({glyph.text, glyph.start, glyph.end});
            continue;
        }
        const Piece last = pieces.back();
        const float start = std::max(glyph.start, last.start);
        if (glyph.IsSpace())
            pieces.push_back({glyph.text, std::min(start, last.end), glyph.end});
        else if (last.text == U" ")
            pieces.back().end = start;
        else if (start - last.end >= stretch.wordGap)
            pieces.push_back({U" ", last.end, start});
        if (!glyph.IsSpace())
            pieces.push_back({glyph.text, start, std::max(start, glyph.end)});
    }
    return pieces;
}

void ReverseTexts(std::span<Piece> pieces)
{
    for (std::size_t i = 0; i < pieces.size() / 2; ++i)
        std::swap(pieces[i].text, pieces[pieces.size() - 1 - i].text);
}

/// Reverses each part that starts and ends with `flow` and holds nothing for which `ends` is true.
void ReverseParts(std::span<Piece> pieces, Flow flow, auto ends, auto afterwards)
{
    for (std::size_t first = 0; first < pieces.size(); ++first) {
        if (pieces[first].GetFlow() != flow)
            continue;
        std::size_t last = first;
        for (std::size_t i = first; i < pieces.size() && !ends(pieces[i]); ++i)
            if (pieces[i].GetFlow() == flow)
                last = i;
        const std::span part = pieces.subspan(first, last + 1 - first);
        ReverseTexts(part);
        afterwards(part);
        first = last;
    }
}

void PutIntoReadingOrder(std::span<Piece> pieces)
{
    const auto endsNumber = [](const Piece& piece) {
        return piece.text == U" " || piece.GetFlow() == Flow::RightToLeft;
    };
    ReverseParts(
        pieces, Flow::RightToLeft, [](const Piece& piece) { return piece.GetFlow() == Flow::LeftToRight; },
        [&](std::span<Piece> words) { ReverseParts(words, Flow::Number, endsNumber, [](std::span<Piece>) {}); });
}

/// The units of a piece share its room evenly.
std::vector<TextItem> GetItems(const std::vector<Piece>& pieces, float scale)
{
    std::vector<TextItem> items;
    items.reserve(pieces.size() + 1);
    for (const Piece& piece : pieces) {
        const std::u16string units = ToUnits(piece.text);
        const float width = std::max(0.0F, piece.end - piece.start) * scale / static_cast<float>(units.size());
        float start = (piece.start - pieces.front().start) * scale;
        for (const char16_t unit : units) {
            start = items.empty() ? start : std::max(start, items.back().start);
            items.push_back({unit, start, start + width});
            start += width;
        }
    }
    return items;
}

fz_rect GetBox(const Stretch& stretch)
{
    const Glyph &first = stretch.glyphs.front(), &last = stretch.glyphs.back();
    const float end = std::max(last.end, first.start + kNarrowestText);
    fz_rect box = BoxOf(first.Locate(first.start, 0), first.Locate(end, kLeastHeight * first.size));
    const fz_rect advance = box;
    for (const Glyph& glyph : stretch.glyphs)
        if (Area(glyph.ink) > 0)
            box = Unite(box, glyph.ink);
    return Tame(first.IsUpright() ? fz_rect{advance.x0, box.y0, advance.x1, box.y1} : box);
}

PageObject BuildText(const Stretch& stretch)
{
    const Glyph& first = stretch.glyphs.front();
    const fz_rect box = GetBox(stretch);
    std::vector<Piece> pieces = GetPieces(stretch);
    PutIntoReadingOrder(pieces);

    Text text{.style = {first.placed.font, first.size, first.slant, first.isBold}};
    if (first.IsUpright()) {
        text.baseline = first.baseline;
        text.items = GetItems(pieces, 1);
    } else {
        text.baseline = box.y1 - std::min(Height(box), first.size) * kAscent;
        text.items = GetItems(pieces, Width(box) / std::max(pieces.back().end - first.start, kNarrowestText));
    }
    text.glyphs.reserve(stretch.glyphs.size());
    for (const Glyph& glyph : stretch.glyphs)
        text.glyphs.push_back(glyph.placed);
    return {.content = std::move(text), .box = box, .paint = first.paint, .order = first.order};
}

void PrependSpace(PageObject& object, float width)
{
    std::vector<TextItem>& items = std::get<Text>(object.content).items;
    for (TextItem& item : items) {
        item.start += width;
        item.end += width;
    }
    items.insert(items.begin(), {u' ', 0, width});
    object.box.x0 -= width;
}

/// The gap between an object and the nearest one before it on its line; none when it is too wide to need a space.
std::optional<float> FindGapBefore(const PageObject& object, const PageObjects& objects, const BoxIndex& index)
{
    const Text& text = *object.As<Text>();
    std::optional<float> gap;
    for (const std::size_t number : index.Find({object.box.x0 - kWidestSpacedGap, text.baseline - text.style.size / 2,
                                                object.box.x0, text.baseline + text.style.size})) {
        const PageObject& other = objects[number];
        const Text& otherText = *other.As<Text>();
        const float tolerance = kSameLineTolerance * std::max(text.style.size, otherText.style.size);
        if (other.box.x1 < Centre(object.box).x && IsNear(text.baseline, otherText.baseline, tolerance))
            gap = std::min(gap.value_or(kFarthest), object.box.x0 - other.box.x1);
    }
    return gap;
}

float GetSpaceWidth(const Stretch& stretch, float gap)
{
    const float size = stretch.glyphs.front().size;
    if (!stretch.isFenced)
        return gap <= kWidestSpace * size ? gap : 0;
    return gap < kPlugInSpace * size ? std::min(gap, kMostOverhang) : 0;
}

bool IsRuleBefore(const PageObject& object, float gap, const RuleIndex& rules)
{
    const float y = Centre(object.box).y;
    return std::ranges::any_of(rules.Find(BoxOf({object.box.x0 - gap, y}, {object.box.x0, y})), &Rule::isVertical);
}

} // namespace

PageObjects BuildTexts(const std::vector<Stretch>& stretches, const RuleIndex& rules, const fz_rect& page)
{
    PageObjects objects;
    objects.reserve(stretches.size());
    BoxIndex index(page);
    for (const Stretch& stretch : stretches)
        index.Add(objects.emplace_back(BuildText(stretch)).box);

    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Stretch& stretch = stretches[i];
        const Glyph& first = stretch.glyphs.front();
        const std::optional<float> gap = FindGapBefore(objects[i], objects, index);
        if (!gap || IsRuleBefore(objects[i], *gap, rules))
            continue;
        if (IsNear(*gap, kTabGap, kTabTolerance))
            objects[i].box.x0 = std::min(objects[i].box.x0 + kWidestSpacedGap - *gap, objects[i].box.x1);
        else if (*gap >= stretch.wordGap || stretch.followsSpace || !first.IsUpright())
            PrependSpace(objects[i], GetSpaceWidth(stretch, std::max(*gap, 0.0F)));
    }
    return objects;
}

} // namespace halvo
