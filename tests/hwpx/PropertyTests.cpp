/*
 * Asks the document for ids of character, paragraph and border records and checks the header
 * entries they produce. A record that was seen before must return its earlier id, so the
 * comparison of records decides how many entries are written; the last tests check these
 * comparisons directly. New ids continue after the entries of the template, except that font ids
 * start at 0 and are mapped to character properties by an offset of 5. Expected ids therefore
 * depend on the order of the calls within a test.
 */
#include "hwpx/HwpxFixture.h"

#include <cmath>
#include <limits>

namespace {

using namespace testing;
using Tabs = std::vector<float>;

// NaN is not equal to itself, so a record that holds it would get a new id at every request if
// fields were compared with == alone.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

using Properties = HwpxFixture;

/// Records that all differ get successive ids, and the same ones when they are asked for again.
template <typename Record>
void ExpectOneIdEach(CHwpxDocument& document, int (CHwpxDocument::*getId)(const Record&), int firstId,
                     const std::vector<Record>& records)
{
    // The first round creates the entries, and the second must find every one of them again, with
    // the expected id starting over.
    for (int round = 0; round < 2; ++round) {
        int expected = firstId;
        for (const Record& record : records)
            EXPECT_EQ((document.*getId)(record), expected++) << "round " << round;
    }
}

std::string ForAllLanguages(const std::string& name, const std::string& value)
{
    std::string markup = "<" + name;
    for (const std::string language : {"hangul", "latin", "hanja", "japanese", "other", "symbol", "user"})
        markup += " " + language + "='" + value + "'";
    return markup + "/>";
}

TEST_F(Properties, EachCharacterCombinationIsWrittenOnce)
{
    // Sizes are compared exactly, so even the next float after 10 gets its own id. Faces are
    // compared as given: two of them are written as Arial but remain separate records.
    ExpectOneIdEach(document, &CHwpxDocument::GetFontID, 0,
                    {{},
                     {.size = kNaN},
                     {.size = 10},
                     {.size = std::nextafter(10.0F, 11.0F)},
                     {.face = u"Arial"},
                     {.face = u"arial"},
                     {.face = u"ABCDEF+Arial"},
                     {.flags = CHAR_BOLD},
                     {.color = 1},
                     {.spacing = 1}});

    EXPECT_EQ(InHeader("//hh:charProperties/@itemCnt"), "15");
    // Each of the 7 languages lists the 2 fonts written as Arial, which makes 14. The 12 fonts are
    // 2 of the template and 10 added ones.
    EXPECT_EQ(InHeader("count(//hh:fontface[@fontCnt = 12]/hh:font[@face = 'Arial'])"), "14");
    EXPECT_EQ(document.GetCharPrIDRef(9), 14);
    // Ids 0 to 9 exist here. Anything outside that range falls back to character property 0.
    EXPECT_EQ(document.GetCharPrIDRef(10), 0);
    EXPECT_EQ(document.GetCharPrIDRef(-1), 0);
    EXPECT_THAT(Reopen().Faults(), IsEmpty());
}

TEST_F(Properties, CharacterPropertyHoldsItsValues)
{
    // The setting applies to records requested afterwards, so property 5 is written with 1 and
    // property 6 with 0.
    document.SetUseFontSpace(true);
    // The size is written in hundredths, 10.5 as 1050. Red is the low byte of the color, so
    // 0x0A80FF becomes #ff800a, and the spacing of 80 is limited to 50.
    document.GetFontID({.face = u"Arial", .size = 10.5F, .flags = 0x3F, .color = 0x0A80FF, .spacing = 80});
    document.SetUseFontSpace(false);
    document.GetFontID({.flags = CHAR_SUBSCRIPT, .spacing = -70});

    EXPECT_EQ(HeaderMarkup("//hh:charPr[@id=5]"),
              "<hh:charPr id='5' height='1050' textColor='#ff800a' shadeColor='#FFFFFFFF' useFontSpace='1' "
              "useKerning='0' symMark='NONE' borderFillIDRef='2'>" +
                  ForAllLanguages("hh:fontRef", "2") + ForAllLanguages("hh:ratio", "95") +
                  ForAllLanguages("hh:spacing", "50") + ForAllLanguages("hh:relSz", "100") +
                  ForAllLanguages("hh:offset", "0") +
                  "<hh:bold/><hh:italic/><hh:underline type='BOTTOM' color='#ff800a' shape='SOLID'/>"
                  "<hh:strikeout color='#ff800a' shape='SOLID'/><hh:supscript/></hh:charPr>");
    // The six children are the five elements with values for the languages and the subscript. If
    // one of the conditions failed, the text would be empty instead of -50.
    EXPECT_EQ(InHeader("//hh:charPr[@id=6][@useFontSpace=0][hh:subscript][count(*)=6]/hh:spacing/@user"), "-50");
}

TEST_F(Properties, FacesAreCleanedAndMapped)
{
    // The part up to the first plus sign is cut off once, whatever its length, but a plus sign at
    // the very start is kept.
    const std::vector<std::pair<std::u16string, std::string>> cases{
        {u"ABCDEF+TimesNewRomanPS-BoldMT", "Times New Roman"},
        {u"malgungothic", "맑은 고딕"},
        {u"+Arial", "+Arial"},
        {u"A+B+C", "B+C"},
    };
    for (const auto& [given, written] : cases) {
        document.GetFontID({.face = given});
        EXPECT_EQ(InHeader("//hh:font[last()]/@face"), written);
    }
    // Names found in the map are logged, the others go to the debug output.
    EXPECT_EQ(sandbox.Log(), "getRealFontName,TimesNewRomanPS-BoldMT => Times New Roman\n"
                             "getRealFontName,malgungothic => 맑은 고딕\n");
    EXPECT_THAT(desktop.debugOutput, StartsWith("getRealFontName: [+Arial] NotFound in FontMapTable\n"));
}

TEST_F(Properties, EachParagraphFormatIsWrittenOnce)
{
    ExpectOneIdEach(document, &CHwpxDocument::GetParaPrID, 12,
                    {{},
                     {.left = kNaN},
                     {.left = 1},
                     {.right = 1},
                     {.align = HorzAlign::Right},
                     {.indent = 1},
                     {.lineSpacing = 2},
                     {.spaceBefore = 1},
                     {.spaceAfter = 1},
                     {.tabs = Tabs{10, 20}},
                     {.tabs = Tabs{10, 30}},
                     {.tabs = Tabs{10}},
                     {.left = 1, .tabs = Tabs{10, 20}}});

    // Negative zero equals zero, so this is the default record again.
    EXPECT_EQ(document.GetParaPrID({.left = -0.0F}), 12);
    // Three different tab lists are added to the 2 of the template. The last record shares the
    // list 10, 20 and so refers to the first of the new ones, 2.
    EXPECT_EQ(InHeader("//hh:tabProperties/@itemCnt"), "5");
    EXPECT_EQ(InHeader("//hh:paraPr[last()]/@tabPrIDRef"), "2");
    EXPECT_THAT(Reopen().Faults(), IsEmpty());
}

// Both forms compare as equal, so whichever is asked for first determines the entry. Without tabs
// it refers to tab property 0, with an empty list to a new one that has no stops.
TEST_F(Properties, NoTabsEqualAnEmptyListAndTheFirstDecides)
{
    EXPECT_EQ(document.GetParaPrID({.left = 1}), 12);
    EXPECT_EQ(document.GetParaPrID({.left = 1, .tabs = Tabs{}}), 12);
    EXPECT_EQ(document.GetParaPrID({.left = 2, .tabs = Tabs{}}), 13);
    EXPECT_EQ(document.GetParaPrID({.left = 2}), 13);

    EXPECT_EQ(InHeader("//hh:paraPr[@id=12]/@tabPrIDRef"), "0");
    EXPECT_EQ(InHeader("//hh:paraPr[@id=13]/@tabPrIDRef"), "2");
    EXPECT_EQ(HeaderMarkup("//hh:tabPr[@id=2]"), "<hh:tabPr id='2' autoTabLeft='1' autoTabRight='0'/>");
}

TEST_F(Properties, ParagraphLengthsAreDoubledAndEven)
{
    // Lengths are written as 200 units per point and brought down to an even number, also below
    // zero: 0.507 gives 101.4 and becomes 100, while -0.507 becomes -102.
    document.GetParaPrID({.left = 0.507F,
                          .right = -0.507F,
                          .align = HorzAlign::Center,
                          .indent = -18,
                          .lineSpacing = 1.6F,
                          .spaceBefore = 1,
                          .spaceAfter = 2,
                          .tabs = Tabs{36, 12.345F}});

    EXPECT_EQ(HeaderMarkup("//hh:paraPr[@id=12]/hh:margin"),
              "<hh:margin><hc:intent value='-3600' unit='HWPUNIT'/><hc:left value='100' unit='HWPUNIT'/>"
              "<hc:right value='-102' unit='HWPUNIT'/><hc:prev value='200' unit='HWPUNIT'/>"
              "<hc:next value='400' unit='HWPUNIT'/></hh:margin>");
    EXPECT_EQ(InHeader("//hh:paraPr[@id=12][hh:align/@horizontal='CENTER']/hh:lineSpacing/@value"), "160");
    // The second switch belongs to the second tab, so the stops keep their given order although 36
    // is greater than 12.345. The default branch holds twice the position of the case, 4940
    // against 2470.
    EXPECT_EQ(HeaderMarkup("//hh:tabPr[@id=2]/hp:switch[2]"),
              "<hp:switch><hp:case hp:required-namespace='http://www.hancom.co.kr/hwpml/2016/HwpUnitChar'>"
              "<hh:tabItem pos='2470' type='LEFT' leader='NONE' unit='HWPUNIT'/></hp:case>"
              "<hp:default><hh:tabItem pos='4940' type='LEFT' leader='NONE'/></hp:default></hp:switch>");
}

TEST_F(Properties, EachBorderFillIsWrittenOnce)
{
    ExpectOneIdEach(document, &CHwpxDocument::GetBorderFillID, 3,
                    {{},
                     {.left = {.width = kNaN}},
                     {.left = {.width = 1}},
                     {.top = {.color = 1}},
                     {.right = {.type = LineType::Dot}},
                     {.bottom = {.width = 1}},
                     {.diagonal = {.width = 1}},
                     {.diagonalFlags = DIAGONAL_SLASH},
                     {.hasFill = true},
                     {.fillColor = 1},
                     {.hasImage = true},
                     {.imageItemId = u"picture"}});

    EXPECT_EQ(InHeader("//hh:borderFills/@itemCnt"), "14");
    // All twelve records get an id, but only the one with hasFill has a brush. A color without its
    // flag, a picture flag without an item and an item without its flag write none.
    EXPECT_EQ(InHeader("count(//hh:borderFill[@id > 2]/hc:fillBrush)"), "1");
}

TEST_F(Properties, BorderFillHoldsItsLinesAndPrefersAColorToAPicture)
{
    // Widths in points go to the nearest width on offer in millimeters: 1 is 0.35 mm and becomes
    // 0.4, 0.75 is 0.26 mm and becomes 0.25, and 20 ends at the largest, 5.0.
    CHwpxBorderFill fill{.left = {0xFF, 1, LineType::LongDash},
                         .top = {0, 0, LineType::None},
                         .right = {0, 20, LineType::LongDashDot},
                         .bottom = {0, 0.75F, LineType::LongDashDash},
                         .diagonalFlags = DIAGONAL_BACK_SLASH,
                         .hasFill = true,
                         .fillColor = 0xFF0000,
                         .hasImage = true,
                         .imageItemId = u"picture"};
    document.GetBorderFillID(fill);
    // With the fill switched off, the same record differs from the first, gets id 4 and shows its
    // picture.
    fill.hasFill = false;
    document.GetBorderFillID(fill);

    EXPECT_EQ(HeaderMarkup("//hh:borderFill[@id=3]"),
              "<hh:borderFill id='3' threeD='0' shadow='0' centerLine='NONE' breakCellSeparateLine='0'>"
              "<hh:slash type='NONE' Crooked='0' isCounter='0'/><hh:backSlash type='CENTER' Crooked='0' isCounter='0'/>"
              "<hh:leftBorder type='LONGDASH' width='0.4 mm' color='#ff0000'/>"
              "<hh:topBorder type='NONE' width='0.1 mm' color='#000000'/>"
              "<hh:rightBorder type='DASHDOT' width='5.0 mm' color='#000000'/>"
              "<hh:bottomBorder type='DASH' width='0.25 mm' color='#000000'/>"
              "<hh:diagonal type='SOLID' width='0.12 mm' color='#000000'/>"
              "<hc:fillBrush><hc:winBrush faceColor='#0000ff' hatchColor='#999999' "
              "alpha='0'/></hc:fillBrush></hh:borderFill>");
    EXPECT_EQ(InHeader("//hh:borderFill[@id=4]/hc:fillBrush/hc:imgBrush[@mode='TOTAL']/hc:img/@binaryItemIDRef"),
              "picture");
}

TEST(LineStyle, NamesAnyWidthAndType)
{
    // 9.9 points are 3.49 mm and 10 points are 3.53 mm, on either side of the middle between 3 and
    // 4. Widths beyond the ends of the range take the first or last name.
    EXPECT_EQ(GetLineWidthName(9.9F), "3.0 mm");
    EXPECT_EQ(GetLineWidthName(10), "4.0 mm");
    EXPECT_EQ(GetLineWidthName(-1), "0.1 mm");
    EXPECT_EQ(GetLineWidthName(1e30F), "5.0 mm");
    EXPECT_STREQ(CHwpxLineStyle{.type = LineType::LongDash}.GetTypeName(), "LDASH");
    // Values outside the enumeration get a fallback, and each of the two functions has its own.
    EXPECT_STREQ(GetLineStyleTypeName(LineType{14}), "Unknown");
    EXPECT_STREQ(GetLineTypeName(LineType{-1}), "SOLID");
}

TEST(LineStyle, ComparesWidthThenTypeThenColor)
{
    // Neighbors differ in the field that decides: the width outranks the type, so the thin dashed
    // line comes first, and the color counts only between the two dotted lines, where black
    // precedes white.
    const std::vector<CHwpxLineStyle> ascending{{kWhite, 0.5F, LineType::Dash},
                                                {kWhite, 1, LineType::Solid},
                                                {kBlack, 1, LineType::Dot},
                                                {kWhite, 1, LineType::Dot}};
    for (std::size_t a = 0; a < ascending.size(); ++a) {
        // Every pair is compared in both directions and with itself, once directly and once as the
        // top line of a border fill.
        for (std::size_t b = 0; b < ascending.size(); ++b) {
            const int expected = CompareAscending(a, b);
            EXPECT_EQ(ascending[a].Compare(ascending[b]), expected);
            EXPECT_EQ(CHwpxBorderFill{.top = ascending[a]}.Compare({.top = ascending[b]}), expected);
        }
    }
}

TEST(FloatVectors, CompareByLengthFirst)
{
    EXPECT_EQ(CompareFloatVector(Tabs{10, 20}, Tabs{10, 30}), -1);
    EXPECT_EQ(CompareFloatVector(Tabs{10, 30}, Tabs{10, 20}), 1);
    // A shorter list comes first even if its value is greater; values are compared only between
    // lists of equal length.
    EXPECT_EQ(CompareFloatVector(Tabs{99}, Tabs{10, 20}), -1);
    EXPECT_EQ(CompareFloatVector({}, {}), 0);
}

} // namespace
