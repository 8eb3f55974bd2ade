/*
 * Orders line styles and turns their types and widths into the names that the document uses. Types
 * are looked up by their number in a table, and widths are converted from points to millimetres
 * and matched to the nearest entry of a fixed list.
 */
#include "hwpx/CHwpxLineStyle.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

struct TypeNames {
    const char* own;
    const char* written;
};

constexpr TypeNames kUnknownType{"Unknown", "SOLID"};
// Indexed by the number of LineType, so the rows must stay in the order of its enumerators.
// Several types share a written name: LongDashDot, number 6, is written as "DASHDOT".
constexpr auto kTypeNames = std::to_array<TypeNames>({
    {"NONE", "NONE"},
    {"SOLID", "SOLID"},
    {"DOT", "DOT"},
    {"DASH", "DASH"},
    {"LDASH", "LONGDASH"},
    {"DASHDOT", "DASHDOT"},
    {"LDASHDOT", "DASHDOT"},
    {"LDASHDASH", "DASH"},
    {"DASHDOTDOT", "DASHDOTDOT"},
    {"LDASHDOTDOT", "DASHDOTDOT"},
    {"CIRCLE", "CIRCLE"},
    {"DOUBLE_SLIM", "DOUBLE_SLIM"},
    {"SLIMTHICK", "SLIMTHICK"},
    {"SLIMTHICKSLIM", "SLIMTHICKSLIM"},
});

struct BorderWidth {
    float millimetres;
    const char* label;
};

// Must stay sorted by width, since NearestBorderWidth searches it by halves.
constexpr auto kBorderWidths = std::to_array<BorderWidth>({
    {0.1F, "0.1"},
    {0.12F, "0.12"},
    {0.15F, "0.15"},
    {0.2F, "0.2"},
    {0.25F, "0.25"},
    {0.3F, "0.3"},
    {0.4F, "0.4"},
    {0.5F, "0.5"},
    {0.6F, "0.6"},
    {0.7F, "0.7"},
    {1.0F, "1.0"},
    {1.5F, "1.5"},
    {2.0F, "2.0"},
    {3.0F, "3.0"},
    {4.0F, "4.0"},
    {5.0F, "5.0"},
});

constexpr double kMillimetresPerInch = 25.4;
constexpr double kHwpUnitsPerInch = 7200;

const TypeNames& NamesOf(LineType type)
{
    // A negative number becomes a huge index here, so the one test below catches it too.
    const auto index = static_cast<std::size_t>(type);
    return index < kTypeNames.size() ? kTypeNames[index] : kUnknownType;
}

const BorderWidth& NearestBorderWidth(float millimetres)
{
    const auto upper = std::ranges::lower_bound(kBorderWidths, millimetres, {}, &BorderWidth::millimetres);
    if (upper == kBorderWidths.end())
        return kBorderWidths.back();
    if (upper == kBorderWidths.begin())
        return *upper;
    const auto lower = upper - 1;
    // Halfway between two widths the wider one wins. Widths outside the list have already been
    // given its first or last entry.
    return upper->millimetres - millimetres > millimetres - lower->millimetres ? *lower : *upper;
}

} // namespace

int CHwpxLineStyle::Compare(const CHwpxLineStyle& other) const
{
    if (const int order = CompareFloatsAscending(width, other.width))
        return order;
    if (const int order = CompareAscending(type, other.type))
        return order;
    return CompareAscending(color, other.color);
}

const char* CHwpxLineStyle::GetTypeName() const
{
    return GetLineStyleTypeName(type);
}

const char* GetLineStyleTypeName(LineType type)
{
    return NamesOf(type).own;
}

const char* GetLineTypeName(LineType type)
{
    return NamesOf(type).written;
}

std::string GetLineWidthName(float points)
{
    // The default 0.33 points is 33 HWPUNIT, or 33 * 25.4 / 7200 = 0.116 mm, which is nearer to
    // 0.12 than to 0.1 and gives "0.12 mm".
    const auto millimetres = static_cast<float>(ToHwpUnit(points) * kMillimetresPerInch / kHwpUnitsPerInch);
    return std::string(NearestBorderWidth(millimetres).label) + " mm";
}
