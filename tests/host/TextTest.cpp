#include "host/TestPdf.h"

#include <gmock/gmock.h>

using namespace halvo;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

/// In Courier of 10 points, from (20, 100).
std::string Show(const std::string& operators)
{
    return "BT /F 10 Tf 20 100 Td " + operators + " ET ";
}

struct Case {
    const char* name;
    std::string content;
    std::vector<std::string> texts;
};

void Check(std::initializer_list<Case> cases, TestPdf pdf = {})
{
    for (const Case& c : cases) {
        pdf.pages = {c.content};
        EXPECT_THAT(OpenedPdf(pdf).Texts(), ElementsAreArray(c.texts)) << c.name;
    }
}

TEST(HostText, GivesEveryWordGapOneSpace)
{
    Check({
        {"a gap", Show("[(one) -300 (two)] TJ"), {"one two"}},
        {"kerning", Show("[(o) -50 (n) 50 (e)] TJ"), {"one"}},
        {"a space in a gap", Show("[(one ) -200 (two)] TJ"), {"one two"}},
        {"blanks around", Show("(  one  ) Tj"), {"one"}},
        {"spaced-out letters", Show("1.8 Tc (spaced out) Tj"), {"spaced out"}},
        {"a change of font", Show("(one ) Tj /B 10 Tf (two) Tj"), {"one", " two"}},
        {"a change of colour in a word", Show("(on) Tj 1 0 0 rg (e) Tj"), {"on", "e"}},
        {"painted out of order", Show("26 0 Td (two) Tj -26 0 Td (one) Tj"), {" two", "one"}},
    });
}

TEST(HostText, EndsAStretchWhereThePlugInMustSeeTwo)
{
    Check({
        {"a wide gap", Show("[(one) -3000 (two)] TJ"), {"one", "two"}},
        {"a narrow gutter", Show("27.96 0 Td (two) Tj -27.96 0 Td (one) Tj"), {"two", "one"}},
        {"a justified line", Show("[(a) -1200 (b) -1200 (c)] TJ"), {"a b c"}},
        {"a new line", Show("(one) Tj 0 -12 Td (two) Tj"), {"one", "two"}},
        {"a rule painted later", Show("(one two) Tj") + "41 90 m 41 120 l S", {"one", "two"}},
        {"a gap filled later", Show("[(1) -600 ( two)] TJ /F 7 Tf 6 4 Td (s) Tj"), {"1", " two", "s"}},
        {"a rule through a word", Show("(one) Tj") + "26 90 m 26 120 l S", {"one"}},
        {"an underline", Show("(one two six) Tj") + "44 98 18 0.5 re f", {"one", " two", " six"}},
    });
    Check({{"a link", Show("(one two six) Tj"), {"one", " two", " six"}}},
          {.pageEntries = "/Annots [<< /Subtype /Link /Rect [43 96 63 110] /A << /S /URI /URI (x) >> >>]"});
}

TEST(HostText, GivesEachCharacterOnce)
{
    Check({
        {"painted twice", Show("(all) Tj 0.3 0 Td (all) Tj"), {"all"}},
        {"each glyph twice", Show("[(a) 580 (a) (b) 580 (b)] TJ"), {"ab"}},
        {"filled and stroked", Show("2 Tr (one) Tj"), {"one"}},
        {"invisible", Show("3 Tr (one) Tj"), {"one"}},
        {"as a clip", Show("7 Tr (one) Tj") + "0 0 200 200 re f", {"one"}},
        {"an accent before its letter", Show("[(caf\\264) 600 (e)] TJ"), {"café"}},
        {"grazed by a clip", "0 101 200 50 re W n " + Show("(one) Tj"), {"one"}},
        {"partly outside a clip", "0 0 40 200 re W n " + Show("(one two) Tj"), {"one"}},
        {"turned", Show("0 1 -1 0 50 50 Tm [(one) -300 (two)] TJ"), {"one two"}},
        {"with an actual text", Show("(a) Tj /Span << /ActualText (BCD) >> BDC (bc) Tj EMC (e) Tj"), {"aBCDe"}},
        {"without a size", Show("/F 0 Tf (one) Tj"), {}},
    });
}

TEST(HostText, SpellsGlyphsPlainlyAndInReadingOrder)
{
    const std::string map = "1 begincodespacerange <00> <ff> endcodespacerange 6 beginbfchar <61> <FB03> "
                            "<62> <D835DC00> <63> <05D0> <64> <05D1> <65> <00660074> <67> <FFFD> endbfchar";
    Check({{"ligatures", Show("/U 10 Tf (oae) Tj"), {"offift"}},
           {"beyond the basic plane", Show("/U 10 Tf (b) Tj"), {"𝐀"}},
           {"right to left", Show("/U 10 Tf (dc 12 cd) Tj"), {"בא 12 אב"}},
           {"known by its name", Show("/U 10 Tf (g) Tj"), {"g"}}},
          {.fonts = "/U << /Type /Font /Subtype /Type1 /BaseFont /Courier /ToUnicode 3 0 R >>",
           .objects = {Stream("", map)}});
}

TEST(HostText, ReadsVerticalWritingDownward)
{
    Check({{"two lines", Show("/V 10 Tf <D55CAE00> Tj 30 0 Td <BB38C11C> Tj"), {"한글", "문서"}}},
          {.fonts = "/V << /Subtype /Type0 /BaseFont /Batang /Encoding /UniKS-UCS2-V /DescendantFonts [<< "
                    "/Subtype /CIDFontType0 /BaseFont /Batang /FontDescriptor << /FontName /Batang /Flags 6 >> "
                    "/CIDSystemInfo << /Registry (Adobe) /Ordering (Korea1) /Supplement 1 >> >>] >>"});
}

TEST(HostText, MeasuresItemsFromTheLeftEdgeOfTheBox)
{
    OpenedPdf pdf({{Show("(a) Tj /B 10 Tf [-300 (Hx)] TJ")}});
    const PageObject& object = pdf.Objects().at(1);
    const Text& text = *object.As<Text>();

    EXPECT_FLOAT_EQ(object.box.x0, 26);
    EXPECT_FLOAT_EQ(object.box.x1, 41);
    EXPECT_FLOAT_EQ(text.baseline, 100);
    std::vector<float> extents;
    for (const TextItem& item : text.items)
        extents.insert(extents.end(), {item.start, item.end});
    EXPECT_THAT(extents, testing::Pointwise(testing::FloatNear(0.01F), {0, 3, 3, 9, 9, 15}));
}

TEST(HostText, MakesABoxOneEmHighButKeepsItInsideItsCell)
{
    const fz_rect free = OpenedPdf({{Show("(xx) Tj")}}).Objects().at(0).box;
    EXPECT_FLOAT_EQ(free.y0, 98);
    EXPECT_FLOAT_EQ(free.y1, 108);

    const fz_rect ruled = OpenedPdf({{Show("(xx) Tj") + "0 99 m 90 99 l 0 108 m 90 108 l S"}}).Objects().at(0).box;
    EXPECT_FLOAT_EQ(ruled.y0, 99.6F);
    EXPECT_FLOAT_EQ(ruled.y1, 107.4F);
}

TEST(HostText, KeepsAHighSuperscriptNearItsLine)
{
    for (const auto& [move, baseline] : {std::pair("6 4.6", 103.3F), {"6 3", 103.0F}, {"30 4.6", 104.6F}}) {
        OpenedPdf pdf({{Show(std::string("(3) Tj /F 7 Tf ") + move + " Td (rd) Tj")}});
        EXPECT_NEAR(pdf.Objects().at(1).As<Text>()->baseline, baseline, 0.01) << move;
    }
}

TEST(HostText, MakesANarrowGutterTwoEmsWideButOnlyBetweenLongLines)
{
    const auto gapAfter = [](const std::string& left) {
        const std::string move = std::to_string(left.size() * 3 + 6);
        OpenedPdf pdf(
            {{Show("/F 5 Tf " + move + " 0 Td (the column on the right) Tj -" + move + " 0 Td (" + left + ") Tj")}});
        return pdf.Objects().at(0).box.x0 - pdf.Objects().at(1).box.x1;
    };
    EXPECT_GT(gapAfter("the column on the left"), 10);
    EXPECT_NEAR(gapAfter("label"), 6, 0.01);
}

TEST(HostText, TakesThickenedGlyphsForBold)
{
    for (const auto& [operators, isBold] : {std::pair("(a) Tj", false),
                                            {"/B 10 Tf (a) Tj", true},
                                            {"2 Tr (a) Tj", true},
                                            {"(a) Tj 0.3 0 Td (a) Tj", true},
                                            {"0.5 g (a) Tj 0 g 0.5 0 Td (a) Tj", false}})
        EXPECT_EQ(OpenedPdf({{Show(operators)}}).Objects().at(0).As<Text>()->style.isBold, isBold) << operators;
}

TEST(HostText, SizesType3FontsByTheirGlyphsAndDrawsThoseWithoutText)
{
    OpenedPdf pdf({.pages = {"BT /T 0.1 Tf 20 100 Td (a\\001\\001) Tj ET"},
                   .fonts = "/T << /Type /Font /Subtype /Type3 /FontMatrix [1 0 0 1 0 0] /FontBBox [0 0 50 70] "
                            "/FirstChar 1 /LastChar 97 /Widths 4 0 R /CharProcs << /a 3 0 R /odd 3 0 R >> "
                            "/Encoding << /Differences [1 /odd 97 /a] >> >>",
                   .objects = {Stream("", "50 0 0 0 50 70 d1 0 0 50 70 re f"), [] {
                                   std::string widths = "[";
                                   for (int i = 0; i < 97; ++i)
                                       widths += "50 ";
                                   return widths + "]";
                               }()}});

    EXPECT_THAT(pdf.Texts(), ElementsAre("a"));
    EXPECT_NEAR(pdf.Objects().at(0).As<Text>()->style.size, 10, 0.01);
    EXPECT_THAT(pdf.Drawings(), ElementsAre("artwork 25 100 35 107"));
}

TEST(HostText, IncludesWhatAnnotationsShow)
{
    Check({{"a free text", "", {"note"}}},
          {.pageEntries = "/Annots [<< /Subtype /FreeText /Rect [0 0 200 200] /AP << /N 3 0 R >> >>]",
           .objects = {Form("BT /F 10 Tf 20 100 Td (note) Tj ET",
                            "/Resources << /Font << /F << /Subtype /Type1 /BaseFont /Courier >> >> >>")}});
}

TEST(HostFaceName, IsTheOneThatAFontMenuLists)
{
    const struct {
        const char* name;
        const char* family;
        bool isBold, isItalic;
    } cases[] = {
        {"ABCDEF+TimesNewRomanPS-BoldItal", "Times New Roman", true, true},
        {"Arial,Bold", "Arial", true, false},
        {"ArialMT", "Arial", false, false},
        {"MinionPro-It-Identity-H", "Minion Pro", false, true},
        {"MalgunGothicBold", "MalgunGothicBold", true, false},
        {"CMBX10", "CMBX10", true, false},
        {"\xB9\xD9\xC5\xC1", "바탕", false, false},
        {"", "", false, false},
    };
    for (const auto& c : cases) {
        const FaceName face(c.name);
        EXPECT_EQ(std::tie(face.family, face.isBold, face.isItalic), std::tie(c.family, c.isBold, c.isItalic));
    }
}

TEST(HostText, ReadsDingbatsAsWhatTheyShow)
{
    OpenedPdf pdf({.pages = {R"(BT /Z 10 Tf 20 100 Td (4l n\254\330) Tj ET)"},
                   .fonts = "/Z << /Type /Font /Subtype /Type1 /BaseFont /ZapfDingbats >>"});
    EXPECT_THAT(pdf.Texts(), ElementsAre("✔● ■①➘"));
}

} // namespace
