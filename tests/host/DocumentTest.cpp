#include "host/TestPdf.h"

#include <gmock/gmock.h>

using namespace halvo;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

namespace {

const std::string kWord = "BT /F 10 Tf 20 100 Td (word) Tj ET ";
constexpr TimeLimits kShortLimits{.step = Seconds(0.3), .whole = Seconds(20)};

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
                  {.step = Seconds(1), .whole = Seconds(1), .wholePerMegabyte = {}});
    const Seconds start = Budget::Used();
    for (int page = 0; page < pdf.Get().CountPages(); ++page)
        pdf.Get().LoadPage(page);

    EXPECT_EQ(pdf.troubles.size(), 500);
    EXPECT_LT((Budget::Used() - start).count(), 3);
}

TEST(HostDocument, KeepsWhatAPagePaintsBesidesItsErrors)
{
    for (const char* fault : {"/Missing Do ", "/X Do ", "Q Q Q 1 2 nonsense "}) {
        OpenedPdf pdf({.pages = {fault + kWord}, .resources = "/XObject << /X 3 0 R >>", .objects = {Form("/X Do")}});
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

TEST(HostDocument, FindsThePagesOfATreeThatHoldsItself)
{
    std::string bytes = TestPdf{{kWord, kWord}}.ToBytes();
    bytes.replace(bytes.find("4 0 R 6 0 R"), 5, "2 0 R");
    const Sandbox sandbox;

    EXPECT_EQ(Document(sandbox.Write("loop.pdf", bytes), {}).CountPages(), 1);
}

} // namespace
