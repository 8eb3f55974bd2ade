#include "hwpx/CHwpxDocument.h"

#include "hwpx/CommonElements.h"
#include "hwpx/FontMap.h"
#include "hwpx/XmlElement.h"

#include <algorithm>

namespace {

constexpr int kCharacterBorderFillId = 2;
constexpr int kCharacterWidthPercent = 95;
constexpr int kFullSizePercent = 100;
constexpr int kMaxLetterSpacing = 50;
constexpr float kPercentPerRatio = 100;
constexpr const char* kHwpUnitCharNamespace = "http://www.hancom.co.kr/hwpml/2016/HwpUnitChar";

template <typename Key>
std::optional<int> FindId(const std::map<Key, int>& registry, const Key& key)
{
    const auto found = registry.find(key);
    return found == registry.end() ? std::nullopt : std::optional(found->second);
}

/// Raises a list's count for an entry that is about to be appended, and answers the count before.
int CountEntry(pugi::xml_node list, const char* counter = "itemCnt")
{
    const int count = list.attribute(counter).as_int();
    SetAttributes(list, {{counter, count + 1}});
    return count;
}

/// Adds the face to the list of every language, and answers its id in the last.
int AppendFace(pugi::xml_node fontfaces, const XmlValue& face)
{
    int id = 0;
    for (const pugi::xml_node list : fontfaces.children("hh:fontface")) {
        id = CountEntry(list, "fontCnt");
        const pugi::xml_node font =
            AppendElement(list, "hh:font", {{"id", id}, {"face", face}, {"type", "TTF"}, {"isEmbedded", 0}});
        AppendElement(font, "hh:typeInfo",
                      {{"familyType", "FCAT_GOTHIC"},
                       {"weight", 5},
                       {"proportion", 4},
                       {"contrast", 0},
                       {"strokeVariation", 1},
                       {"armStyle", 1},
                       {"letterform", 1},
                       {"midline", 1},
                       {"xHeight", 1}});
    }
    return id;
}

void AppendForAllLanguages(pugi::xml_node charPr, const char* name, int value)
{
    AppendElement(charPr, name,
                  {{"hangul", value},
                   {"latin", value},
                   {"hanja", value},
                   {"japanese", value},
                   {"other", value},
                   {"symbol", value},
                   {"user", value}});
}

void AppendCharStyles(pugi::xml_node charPr, unsigned flags, const std::string& color)
{
    if (flags & CHAR_BOLD)
        AppendElement(charPr, "hh:bold");
    if (flags & CHAR_ITALIC)
        AppendElement(charPr, "hh:italic");
    if (flags & CHAR_UNDERLINE)
        AppendElement(charPr, "hh:underline", {{"type", "BOTTOM"}, {"color", color}, {"shape", "SOLID"}});
    if (flags & CHAR_STRIKEOUT)
        AppendElement(charPr, "hh:strikeout", {{"color", color}, {"shape", "SOLID"}});
    if (flags & CHAR_SUPERSCRIPT)
        AppendElement(charPr, "hh:supscript");
    else if (flags & CHAR_SUBSCRIPT)
        AppendElement(charPr, "hh:subscript");
}

void AppendParagraphMargins(pugi::xml_node element, const CHwpxParaPr& paraPr)
{
    const pugi::xml_node margins = AppendElement(element, "hh:margin");
    const auto append = [&](const char* name, float points) {
        AppendElement(margins, name, {{"value", ToMarginUnit(points)}, {"unit", "HWPUNIT"}});
    };
    append("hc:intent", paraPr.indent);
    append("hc:left", paraPr.left);
    append("hc:right", paraPr.right);
    append("hc:prev", paraPr.spaceBefore);
    append("hc:next", paraPr.spaceAfter);
}

/// A reader that knows units takes the first form; an older one takes the second, whose numbers are twice as large.
void AppendTabStop(pugi::xml_node tabPr, float points)
{
    const int position = 2 * RoundToHwpUnit(points);
    const pugi::xml_node choice = AppendElement(tabPr, "hp:switch");
    AppendElement(AppendElement(choice, "hp:case", {{"hp:required-namespace", kHwpUnitCharNamespace}}), "hh:tabItem",
                  {{"pos", position}, {"type", "LEFT"}, {"leader", "NONE"}, {"unit", "HWPUNIT"}});
    AppendElement(AppendElement(choice, "hp:default"), "hh:tabItem",
                  {{"pos", 2 * position}, {"type", "LEFT"}, {"leader", "NONE"}});
}

void AppendSlash(pugi::xml_node borderFill, const char* name, bool drawn)
{
    AppendElement(borderFill, name, {{"type", drawn ? "CENTER" : "NONE"}, {"Crooked", 0}, {"isCounter", 0}});
}

void AppendBackground(pugi::xml_node element, const CHwpxBorderFill& fill)
{
    if (fill.hasFill) {
        const pugi::xml_node brush = AppendElement(element, "hc:fillBrush");
        AppendElement(brush, "hc:winBrush",
                      {{"faceColor", FormatColor(fill.fillColor)}, {"hatchColor", "#999999"}, {"alpha", 0}});
    } else if (fill.hasImage && !fill.imageItemId.empty()) {
        const pugi::xml_node brush = AppendElement(element, "hc:fillBrush");
        AppendImage(AppendElement(brush, "hc:imgBrush", {{"mode", "TOTAL"}}), fill.imageItemId, 0);
    }
}

} // namespace

int CHwpxDocument::GetFontID(const CHwpxCharPr& charPr)
{
    if (const std::optional<int> known = FindCharPr(charPr))
        return *known;
    const int fontId = RegisterCharPr(charPr);
    AddCharPr(fontId, charPr);
    return fontId;
}

int CHwpxDocument::GetCharPrIDRef(int fontId) const
{
    return FindId(m_charPrIds, fontId).value_or(0);
}

std::optional<int> CHwpxDocument::FindCharPr(const CHwpxCharPr& charPr) const
{
    return FindId(m_charPrs, charPr);
}

int CHwpxDocument::RegisterCharPr(const CHwpxCharPr& charPr)
{
    return m_charPrs.try_emplace(charPr, static_cast<int>(m_charPrs.size())).first->second;
}

int CHwpxDocument::AddCharPr(int fontId, const CHwpxCharPr& charPr)
{
    const int faceId = AppendFace(m_lists.fontfaces, getRealFontName(RemoveSubsetPrefix(charPr.face)));
    if (!m_lists.charProperties)
        return 0;

    const int id = CountEntry(m_lists.charProperties);
    m_charPrIds[fontId] = id;
    const std::string color = FormatColor(charPr.color);
    const pugi::xml_node element = AppendElement(m_lists.charProperties, "hh:charPr",
                                                 {{"id", id},
                                                  {"height", ToHwpUnit(charPr.size)},
                                                  {"textColor", color},
                                                  {"shadeColor", "#FFFFFFFF"},
                                                  {"useFontSpace", m_useFontSpace},
                                                  {"useKerning", 0},
                                                  {"symMark", "NONE"},
                                                  {"borderFillIDRef", kCharacterBorderFillId}});
    AppendForAllLanguages(element, "hh:fontRef", faceId);
    AppendForAllLanguages(element, "hh:ratio", kCharacterWidthPercent);
    AppendForAllLanguages(element, "hh:spacing", std::clamp(charPr.spacing, -kMaxLetterSpacing, kMaxLetterSpacing));
    AppendForAllLanguages(element, "hh:relSz", kFullSizePercent);
    AppendForAllLanguages(element, "hh:offset", 0);
    AppendCharStyles(element, charPr.flags, color);
    return id;
}

int CHwpxDocument::GetParaPrID(const CHwpxParaPr& paraPr)
{
    if (const std::optional<int> known = FindParaPr(paraPr))
        return *known;
    const int id = AddParaPr(paraPr);
    AddParaPrRecord(id, paraPr);
    return id;
}

std::optional<int> CHwpxDocument::FindParaPr(const CHwpxParaPr& paraPr) const
{
    return FindId(m_paraPrs, paraPr);
}

int CHwpxDocument::AddParaPr(const CHwpxParaPr& paraPr)
{
    const int tabPrId = paraPr.tabs ? GetTabPrID(*paraPr.tabs) : 0;
    if (!m_lists.paraProperties)
        return 0;

    const int id = CountEntry(m_lists.paraProperties);
    const pugi::xml_node element = AppendElement(m_lists.paraProperties, "hh:paraPr",
                                                 {{"id", id},
                                                  {"tabPrIDRef", tabPrId},
                                                  {"condense", 0},
                                                  {"fontLineHeight", 0},
                                                  {"snapToGrid", 1},
                                                  {"suppressLineNumbers", 0},
                                                  {"checked", 0}});
    AppendElement(element, "hh:align", {{"horizontal", GetHorzAlignName(paraPr.align)}, {"vertical", "BASELINE"}});
    AppendElement(element, "hh:heading", {{"type", "NONE"}, {"idRef", 0}, {"level", 0}});
    AppendElement(element, "hh:breakSetting",
                  {{"breakLatinWord", "KEEP_WORD"},
                   {"breakNonLatinWord", "BREAK_WORD"},
                   {"widowOrphan", 0},
                   {"keepWithNext", 0},
                   {"keepLines", 0},
                   {"pageBreakBefore", 0},
                   {"lineWrap", "BREAK"}});
    AppendElement(element, "hh:autoSpacing", {{"eAsianEng", 0}, {"eAsianNum", 0}});
    AppendParagraphMargins(element, paraPr);
    AppendElement(
        element, "hh:lineSpacing",
        {{"type", "PERCENT"}, {"value", TruncateToInt(paraPr.lineSpacing * kPercentPerRatio)}, {"unit", "HWPUNIT"}});
    AppendElement(element, "hh:border",
                  {{"borderFillIDRef", 0},
                   {"offsetLeft", 0},
                   {"offsetRight", 0},
                   {"offsetTop", 0},
                   {"offsetBottom", 0},
                   {"connect", 0},
                   {"ignoreMargin", 0}});
    return id;
}

int CHwpxDocument::GetTabPrID(const std::vector<float>& positions)
{
    const CHwpxTabPr tabPr{positions};
    if (const std::optional<int> known = FindId(m_tabPrs, tabPr))
        return *known;
    const int id = AddTabPr(positions);
    m_tabPrs.emplace(tabPr, id);
    return id;
}

int CHwpxDocument::AddTabPr(const std::vector<float>& positions)
{
    if (!m_lists.tabProperties)
        return 0;

    const int id = CountEntry(m_lists.tabProperties);
    const pugi::xml_node element =
        AppendElement(m_lists.tabProperties, "hh:tabPr", {{"id", id}, {"autoTabLeft", 1}, {"autoTabRight", 0}});
    for (const float position : positions)
        AppendTabStop(element, position);
    return id;
}

int CHwpxDocument::GetBorderFillID(const CHwpxBorderFill& fill)
{
    if (const std::optional<int> known = FindBorderFill(fill))
        return *known;
    const int id = AddBorderFill(fill);
    AddBorderFillRecord(id, fill);
    return id;
}

std::optional<int> CHwpxDocument::FindBorderFill(const CHwpxBorderFill& fill) const
{
    return FindId(m_borderFills, fill);
}

int CHwpxDocument::AddBorderFill(const CHwpxBorderFill& fill)
{
    if (!m_lists.borderFills)
        return 0;

    // Border fills count from 1, as a reference to 0 means none.
    const int id = CountEntry(m_lists.borderFills) + 1;
    const pugi::xml_node element =
        AppendElement(m_lists.borderFills, "hh:borderFill",
                      {{"id", id}, {"threeD", 0}, {"shadow", 0}, {"centerLine", "NONE"}, {"breakCellSeparateLine", 0}});
    AppendSlash(element, "hh:slash", fill.diagonalFlags & DIAGONAL_SLASH);
    AppendSlash(element, "hh:backSlash", fill.diagonalFlags & DIAGONAL_BACK_SLASH);
    SetBorderLine(AppendElement(element, "hh:leftBorder"), fill.left);
    SetBorderLine(AppendElement(element, "hh:topBorder"), fill.top);
    SetBorderLine(AppendElement(element, "hh:rightBorder"), fill.right);
    SetBorderLine(AppendElement(element, "hh:bottomBorder"), fill.bottom);
    SetBorderLine(AppendElement(element, "hh:diagonal"), fill.diagonal);
    AppendBackground(element, fill);
    return id;
}

void CHwpxDocument::SetBorderLine(pugi::xml_node element, const CHwpxLineStyle& style)
{
    SetAttributes(element, {{"type", GetLineTypeName(style.type)},
                            {"width", GetLineWidthName(style.width)},
                            {"color", FormatColor(style.color)}});
}
