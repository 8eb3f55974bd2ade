#include "host/TestPdf.h"

#include <gmock/gmock.h>

using namespace halvo;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

namespace {

const std::string kWord = "BT /F 10 Tf 20 100 Td (word) Tj ET ";
constexpr TimeLimits kShortLimits{.step = Seconds(0.3), .whole = Seconds(20)};

std::string Repeat(const std::string& text, int count)
{
    std::string repeated;
    while (count-- > 0)
        repeated += text;
    return repeated;
}

TEST(HostDocument, LeavesAnEndlessPageEmptyAndReadsTheNext)
{
    TestPdf bomb{.pages = {kWord + "/X Do", kWord}, .resources = "/XObject << /X 3 0 R >>", .objects = {Bomb()}};
    bomb.objects[0].insert(2, "/Subtype /Form /BBox [0 0 9 9]");
    for (const TestPdf& source : {bomb, WithEndlessForms({kWord + "/X Do", kWord})}) {
        OpenedPdf pdf(source, kShortLimits);

        EXPECT_THAT(pdf.Objects(0), IsEmpty());
        EXPECT_EQ(pdf.Get().LoadPage(0)->box.x1, 200);
        EXPECT_THAT(pdf.Texts(1), ElementsAre("word"));
        EXPECT_THAT(pdf.troubles, ElementsAre(Pair(1, PageTrouble::TooLarge)));
    }
}

TEST(HostDocument, EndsInTimeHoweverManyPagesAreEndless)
{
    OpenedPdf pdf(WithEndlessForms(std::vector<std::string>(500, "/X Do")),
                  {.step = Seconds(1), .whole = Seconds(1), .wholePerMegabyte = {}, .textReserve = Seconds(0.5)});
    const Seconds start = Budget::Used();
    for (int page = 0; page < pdf.Get().CountPages(); ++page)
        pdf.Get().LoadPage(page);

    EXPECT_EQ(pdf.troubles.size(), 500);
    EXPECT_LT((Budget::Used() - start).count(), 3);
}

TEST(HostDocument, GivesALargeFileNoMoreTimeForEndlessPages)
{
    OpenedPdf pdf(WithEndlessForms({"/X Do"}), {.step = Seconds(30), .whole = {}, .wholePerMegabyte = Seconds(1e6)});
    const Seconds start = Budget::Used();
    pdf.Objects();

    EXPECT_LT((Budget::Used() - start).count(), 10);
}

TEST(HostDocument, KeepsTheTextOfThePagesForWhichNoTimeIsLeft)
{
    OpenedPdf pdf({{"0 0 50 50 re f " + kWord}}, {.whole = Seconds(0.2), .wholePerMegabyte = {}});
    for (const Seconds end = Budget::Used() + Seconds(0.2); Budget::Used() < end;) {
    }

    EXPECT_THAT(pdf.Texts(), ElementsAre("word"));
    EXPECT_THAT(pdf.Drawings(), IsEmpty());
    EXPECT_THAT(pdf.troubles, testing::Contains(Pair(1, PageTrouble::TextAlone)));
}

TEST(HostDocument, MakesAPictureOfAPathWithTooManyPoints)
{
    OpenedPdf pdf({{"10 10 m " + Repeat("20 50 l 50 20 l ", 201'000) + "f"}},
                  {.step = Seconds(60), .whole = Seconds(240)});
    EXPECT_THAT(pdf.Drawings(), ElementsAre("artwork 10 10 50 50"));
}

TEST(HostDocument, KeepsWhatAPagePaintsBesidesItsErrors)
{
    const std::string deepCode = "{" + Repeat("1 {", 100'000) + Repeat("} if", 100'000) + "}";
    for (const std::string& fault : std::vector<std::string>{"/Missing Do ", "/X Do ", "Q Q Q 1 2 nonsense ",
                                                             "/Broken Do ", "/Deep sh ", Repeat("nonsense ", 200)}) {
        OpenedPdf pdf({.pages = {fault + kWord},
                       .resources = "/XObject << /X 3 0 R /Broken 4 0 R >> /Shading << /Deep << /ShadingType 2 "
                                    "/ColorSpace /DeviceGray /Coords [0 0 9 9] /Function 5 0 R >> >>",
                       .objects = {Form("/X Do"), Stream("/Subtype /Image /Width 0 /Height 0", ""),
                                   Stream("/FunctionType 4 /Domain [0 1] /Range [0 1]", deepCode)}});
        EXPECT_THAT(pdf.Texts(), ElementsAre("word")) << fault;
    }
}

TEST(HostDocument, SurvivesAPatternAndAGlyphThatPaintThemselves)
{
    const std::string pattern = "/Pattern cs /P scn 0 0 99 99 re f";
    const std::string glyph = "BT /T 10 Tf (a) Tj ET";
    OpenedPdf pdf({.pages = {pattern, glyph, kWord},
                   .resources = "/Pattern << /P 3 0 R >>",
                   .fonts = "/T 4 0 R",
                   .objects = {Stream("/PatternType 1 /PaintType 1 /BBox [0 0 8 8] /XStep 8 /YStep 8 "
                                      "/Resources << /Pattern << /P 3 0 R >> >>",
                                      pattern),
                               "<< /Type /Font /Subtype /Type3 /FontMatrix [1 0 0 1 0 0] /FirstChar 97 /LastChar 97 "
                               "/Widths [1] /CharProcs << /a 5 0 R >> /Encoding << /Differences [97 /a] >> "
                               "/Resources << /Font << /T 4 0 R >> >> >>",
                               Stream("", "1 0 d0 " + glyph)}},
                  kShortLimits);

    pdf.Objects(0);
    pdf.Objects(1);
    EXPECT_THAT(pdf.Texts(2), ElementsAre("word"));
    EXPECT_THAT(pdf.troubles, testing::Contains(testing::Key(1)));
}

TEST(HostDocument, WarnsOfAPageThatCannotBeRead)
{
    OpenedPdf pdf(
        {.pages = {""}, .pageEntries = "/Contents 3 0 R", .objects = {Stream("/Filter /FlateDecode", "junk")}});

    EXPECT_THAT(pdf.Objects(), IsEmpty());
    EXPECT_THAT(pdf.troubles, ElementsAre(Pair(1, PageTrouble::Unreadable)));
}

TEST(HostDocument, HandsOverOnlyNumbersWithinReach)
{
    const std::string huge = "99999999999999999999999999999999999999.0";
    const std::string scale = huge + " 0 0 " + huge + " 0 0 cm ";
    OpenedPdf pdf({.pages = {"0 0 m " + huge + " 50 l S q " + scale + "0 0 m 1 1 l 1 0 l B " + scale + kWord +
                             "-1 -1 2 2 re B Q " + kWord},
                   .pageEntries = "/MediaBox [0 0 9000000 200]"});

    EXPECT_LT(pdf.Get().LoadPage(0)->box.x1, kFarthest);
    ASSERT_THAT(pdf.Objects(), testing::Not(IsEmpty()));
    for (const PageObject& object : pdf.Objects())
        EXPECT_TRUE(Contains(Grow(kEverywhere, kFarthest), object.GetInkBox()));
}

TEST(HostDocument, FindsThePagesOfADamagedTree)
{
    const struct {
        std::string sound, damaged;
        int pages, pagesWithText;
    } cases[] = {
        {"[4 0 R 6 0 R ] /Count 2", "[2 0 R 6 0 R ] /Count 1", 1, 1},
        {"[4 0 R 6 0 R ]", "[4 0 R 9 0 R ]", 2, 1},
        {"/Count 2", "/Count 1", 1, 1},
        {"/Count 2", "/Count 3", 3, 2},
        {"/Count 2", "/Count 0", 2, 2},
        {"/Parent 2", "/Parent 4", 2, 2},
        {"/Type /Page /Parent 2 0 R /Contents 3 0 R", "/Type /Pages /Parent 2 0 R /Count 0      ", 2, 1},
        {"/Root 1", "/Toor 1", 2, 2},
        {"xref\n0", "xref\n1", 2, 2},
    };
    for (const auto& [sound, damaged, pages, pagesWithText] : cases) {
        std::string bytes = TestPdf{{kWord, kWord}}.ToBytes();
        bytes.replace(bytes.find(sound), sound.size(), damaged);
        const Sandbox sandbox;
        Document document(sandbox.Write("tree.pdf", bytes), [](int, PageTrouble) {});

        int withText = 0;
        for (int index = 0; index < document.CountPages(); ++index)
            if (const auto page = document.LoadPage(index))
                withText += page->objects.size() == 1 && page->box.x1 == 200;
        EXPECT_EQ(document.CountPages(), pages) << damaged;
        EXPECT_EQ(withText, pagesWithText) << damaged;
    }
}

TEST(HostDocument, IgnoresEntriesThatWouldLeaveNothingOfAPage)
{
    for (const char* entry : {"/CropBox [300 300 400 400]", "/UserUnit 0"})
        EXPECT_THAT(OpenedPdf({.pages = {kWord}, .pageEntries = entry}).Texts(), ElementsAre("word")) << entry;
}

} // namespace
