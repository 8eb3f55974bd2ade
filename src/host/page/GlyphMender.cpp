/*
 * Reduces the painted glyphs to the characters that a reader sees, working in place on one vector.
 * Neither pass erases anything: a glyph that is to go has its text emptied, and MendGlyphs removes
 * such glyphs after each pass. The pass over copies needs every glyph to come with a text, whose
 * first character is its sort key. Respell marks glyphs in the same way but leaves their removal
 * to its caller.
 */
#include "host/page/GlyphMender.h"

#include "host/engine/Budget.h"
#include "host/page/Characters.h"

#include <tuple>

namespace halvo {
namespace {

// In ems.
constexpr float kCopyReachAlong = 0.1F;
constexpr float kCopyReachAcross = 0.15F;
constexpr float kAccentReachAcross = 0.6F;
constexpr float kMarkReachAlong = 0.1F;

// These two are in points and do not grow with the font.
constexpr float kSizeTolerance = 0.5F;
constexpr float kSamePlace = 0.01F;

bool IsSameDirection(const Glyph& a, const Glyph& b)
{
    return a.direction.x == b.direction.x && a.direction.y == b.direction.y;
}

// Leaves the starts to the caller, who has compared them already. At size 10 the baselines may lie
// up to 1.5 points apart.
bool IsCopy(const Glyph& a, const Glyph& b)
{
    return IsNear(a.baseline, b.baseline, kCopyReachAcross * a.size) && IsNear(a.size, b.size, kSizeTolerance) &&
           a.text == b.text && IsSameDirection(a, b);
}

/// Empties the text of the copy that does not stay.
void KeepOne(Glyph& earlier, Glyph& later)
{
    // The later glyph lies on top and so stays, unless it is invisible or is the mere outline of a
    // filled one.
    const bool keepsEarlier = later.placed.isInvisible || (later.isStroked && !earlier.isStroked);
    const bool isSpread = later.isStroked || !IsNear(earlier.start, later.start, kSamePlace) ||
                          !IsNear(earlier.baseline, later.baseline, kSamePlace);
    // The same paint in the very same place adds no weight, and a shifted copy in another paint is
    // no sign of boldness.
    const bool isThickened =
        isSpread && earlier.paint == later.paint && !earlier.placed.isInvisible && !later.placed.isInvisible;
    (keepsEarlier ? earlier : later).isBold = earlier.isBold || later.isBold || isThickened;
    (keepsEarlier ? later : earlier).text.clear();
}

void RemoveCopies(std::vector<Glyph>& glyphs)
{
    // Holds its own copy of the character, because KeepOne empties texts while the sorted entries
    // are still being compared.
    struct Entry {
        char32_t character;
        float start;
        Glyph* glyph;
    };
    std::vector<Entry> entries;
    entries.reserve(glyphs.size());
    for (Glyph& glyph : glyphs)
        entries.push_back({glyph.text.front(), glyph.start, &glyph});
    std::ranges::sort(entries, [](const Entry& a, const Entry& b) {
        return std::tie(a.character, a.start, a.glyph) < std::tie(b.character, b.start, b.glyph);
    });

    for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
        Budget::Check();
        Glyph& glyph = *entry->glyph;
        // Half the width limits the reach, so that a narrow letter is not taken for its own
        // double. At size 10 a glyph of width 1.6 reaches min(1, 0.8) = 0.8 points, and its double
        // starts 1.6 points on.
        const float reach = entry->start + std::min(kCopyReachAlong * glyph.size, (glyph.end - glyph.start) / 2);
        for (auto other = entry + 1;
             other != entries.end() && other->character == entry->character && other->start <= reach; ++other) {
            // The glyph has already lost to a copy and must not compete with others.
            if (glyph.text.empty())
                break;
            // The addresses give the order within the vector, which sorting by character and place
            // has lost.
            if (IsCopy(glyph, *other->glyph))
                KeepOne(*std::min(&glyph, other->glyph), *std::max(&glyph, other->glyph));
        }
    }
}

char32_t GetMark(const Glyph& glyph)
{
    return glyph.text.size() == 1 ? GetCombiningMark(glyph.text.front()) : 0;
}

bool SitsOn(const Glyph& accent, const Glyph& letter)
{
    if (letter.text.empty() || letter.IsSpace() || GetMark(letter) || !IsSameDirection(accent, letter))
        return false;
    // A combining mark may take no room, and then stands at an edge of its letter.
    const float reach = (GetMark(accent) == accent.text.front() ? kMarkReachAlong : -kMarkReachAlong) * letter.size;
    // For a letter of size 10 from 100 to 105, the middle of a spacing accent must lie between 101
    // and 104, that of a combining mark between 99 and 106.
    return accent.GetMiddle() > letter.start - reach && accent.GetMiddle() < letter.end + reach &&
           IsNear(accent.baseline, letter.baseline, kAccentReachAcross * letter.size);
}

void JoinAccents(std::vector<Glyph>& glyphs)
{
    Glyph* previous = nullptr;
    for (auto glyph = glyphs.begin(); glyph != glyphs.end(); ++glyph) {
        Glyph* letter = nullptr;
        if (const char32_t mark = GetMark(*glyph)) {
            if (previous && SitsOn(*glyph, *previous))
                letter = previous;
            else if (glyph + 1 != glyphs.end() && SitsOn(*glyph, glyph[1]))
                letter = &glyph[1];
            if (letter) {
                AddMark(letter->text, mark);
                letter->ink = Unite(letter->ink, glyph->ink);
                glyph->text.clear();
            }
        }
        // An accent that was joined has no text by now and is passed over, so that a second accent
        // still meets the same letter.
        if (!glyph->text.empty())
            previous = &*glyph;
    }
}

} // namespace

// The glyphs may be empty only if the text is too, since the first of them takes any text that
// cannot be dealt out one by one.
void Respell(std::span<Glyph> glyphs, const std::u32string& text)
{
    // Right-to-left text is not in the order of its glyphs.
    const bool runsBackward = std::ranges::any_of(text, [](char32_t c) { return GetFlow(c) == Flow::RightToLeft; });
    if (text.size() == glyphs.size() && !runsBackward) {
        for (std::size_t i = 0; i < glyphs.size(); ++i)
            glyphs[i].text.assign(1, text[i]);
        return;
    }
    // The text of several lines cannot be shared out among them, so they keep their own if they have one.
    Glyph& first = glyphs.front();
    const auto isInLine = [&](const Glyph& glyph) { return IsNear(glyph.baseline, first.baseline, first.size / 2); };
    if (!std::ranges::all_of(glyphs, isInLine) && !first.text.empty())
        return;
    for (Glyph& glyph : glyphs) {
        if (isInLine(glyph)) {
            first.start = std::min(first.start, glyph.start);
            first.end = std::max(first.end, glyph.end);
        }
        glyph.text.clear();
    }
    first.text = text;
}

void MendGlyphs(std::vector<Glyph>& glyphs)
{
    // Copies go first, or an accent that is painted twice would be added twice to its letter.
    // Erasing after each pass makes the survivors neighbours, which is where JoinAccents looks for
    // a letter.
    for (const auto mend : {RemoveCopies, JoinAccents}) {
        mend(glyphs);
        std::erase_if(glyphs, [](const Glyph& glyph) { return glyph.text.empty(); });
    }
}

} // namespace halvo
