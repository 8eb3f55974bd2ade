/*
 * Checks how a whole conversion walks through the pages: the section each page gets, the objects
 * it passes over, the progress it reports and the switch to a single picture for a striped page.
 * Each test scripts its pages first, converts once and then compares the package, the log and the
 * positions that the host was shown.
 */
#include "converter/ConverterFixture.h"

#include <limits>

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::SizeIs;

namespace {

constexpr const char* kOrigin = "CPDFToHWPXConverter::ConvertTo";

class Driver : public ConverterFixture {
protected:
    // Sizes are stored in hundredths of a point, so a page of 400 by 500 reads "40000x50000".
    std::string PageSize(std::size_t section) const
    {
        return SelectText(package->Section(section), "concat(//hp:pagePr/@width, 'x', //hp:pagePr/@height)");
    }

    // Stripes are half a point thick and half a point apart, so they touch. A count of 1000 fills
    // x 100 to 300 from y 100 down to about 600.
    static void AddStripes(ScriptedPage& page, int count)
    {
        for (int stripe = 0; stripe < count; ++stripe) {
            const float y = 100 + static_cast<float>(stripe) / 2;
            page.Line(100, y, 300, y, {.width = 0.5F});
        }
    }

    // The objects count as skipped on a page that ends left of x = 900.
    static void AddSkippedObjects(ScriptedPage& page, int count)
    {
        for (int object = 0; object < count; ++object)
            page.Object(HVDPageObjectType::Path, 900, 0, 910, 10);
    }
};

TEST_F(Driver, GivesEachPageASectionEvenWhenItCannotBeParsed)
{
    // The page that fails to parse and the one with an undefined width both come out as 400 by 500
    // instead of their own sizes, and their sections keep the later pages at the right index.
    host.AddPage(400, 500).Text(100, 100, u"first");
    host.AddPage(100, 200).parses = false;
    host.AddPage(std::numeric_limits<float>::quiet_NaN(), 200);
    host.AddPage(612, 792).Text(100, 100, u"last");

    ASSERT_THAT(Convert().Sections(), SizeIs(4));
    EXPECT_THAT((std::vector{PageSize(0), PageSize(1), PageSize(2), PageSize(3)}),
                ElementsAre("40000x50000", "40000x50000", "40000x50000", "61200x79200"));
    EXPECT_THAT(ParagraphTexts(package->Section(0)), ElementsAre("first"));
    EXPECT_THAT(ParagraphTexts(package->Section(3)), ElementsAre("last"));
    EXPECT_THAT(Logged("CPDFDocument::LoadPDFPageObject"), ElementsAre("ParsePage Failed(1)"));
    EXPECT_THAT(Logged(kOrigin),
                IsSupersetOf({"Page(3), width=612.00, height=792.00)", "Page(3) 1 object convert done"}));
}

TEST_F(Driver, GivesADocumentWithoutPagesTheTemplatesSection)
{
    EXPECT_THAT(Convert().Sections(), SizeIs(1));
    EXPECT_THAT(Logged(kOrigin), ElementsAre("StartConvert 0 page, to : " + target.string()));
}

TEST_F(Driver, ReportsBatchesAndThenTheStepsOfAPage)
{
    // The 450 objects fill two batches, reported as 1 and 2. The steps of the page follow, and the
    // expected order includes the fall from 50 to 40.
    AddSkippedObjects(host.AddPage(), 450);
    Convert();
    EXPECT_THAT(host.progress.positions, ElementsAre(1, 2, 50, 40, 45, 50, 65, 70, 100));
}

TEST_F(Driver, SharesTheProgressAmongThePages)
{
    host.AddPage();
    host.AddPage();
    Convert();
    // With two pages each step of a single page is halved and cut to a whole number, and the
    // second page adds 50: step 45 becomes 22 and then 72.
    EXPECT_THAT(host.progress.positions, ElementsAre(25, 20, 22, 25, 32, 35, 50, 75, 70, 72, 75, 82, 85, 100));
}

TEST_F(Driver, SkipsWhatLiesOffThePageOrIsOfNoKnownKind)
{
    ScriptedPage& page = host.AddPage();
    // The two lines on the left both end at x = -1, yet the one from -20 is kept while the one
    // from -5 is dropped. Skipped objects still count towards the five that are reported as done.
    page.Line(600, 10, 700, 10);
    page.Line(-5, 20, -1, 20);
    page.Line(-20, 30, -1, 30);
    page.Object(HVDPageObjectType::InlineImage, 10, 10, 20, 20);
    page.Object(static_cast<HVDPageObjectType>(9), 10, 10, 20, 20);

    Convert();
    EXPECT_THAT(Logged("KTextPage::AddLine"), ElementsAre(testing::HasSubstr("(-20.00,30.00,6)")));
    EXPECT_THAT(Logged(kOrigin),
                IsSupersetOf({"InlineObject Skip", "UnknownObject(9)", "Page(0) 5 object convert done"}));
}

TEST_F(Driver, TurnsAHeavilyStripedPageIntoOnePicture)
{
    ScriptedPage& page = host.AddPage(612, 792);
    page.Text(100, 50, u"in the picture");
    page.Link(90, 30, 300, 60, "https://example.org/");
    // The walk gives up after 400 objects and the page is rendered instead. Text and links of the
    // page are then not extracted, and the steps 40 and 45 are missing from the progress.
    AddStripes(page, 1000);

    EXPECT_THAT(Convert().Paragraphs(), IsEmpty());
    EXPECT_THAT(host.progress.positions, ElementsAre(1, 2, 50, 65, 70, 100));
    EXPECT_THAT(Logged(kOrigin), Contains("Page(0) 400 object convert done"));
    EXPECT_THAT(Logged("CPDFToHWPXConverter::GetAnnotations"), IsEmpty());
    EXPECT_THAT(Values("//hp:pic/hp:orgSz/@*"), ElementsAre("61200", "79200"));

    // The picture has 150 pixels an inch: 612 / 72 * 150 = 1275. Pixel (400, 1200) is the point
    // (192, 576), which belongs to about the 950th stripe, so the picture shows more than the walk
    // saw. Pixel (1000, 1200) is at x = 480, right of the stripes, and stays transparent.
    const DecodedPicture picture = Pictures().at(0);
    EXPECT_EQ(picture.width, 1275);
    EXPECT_EQ(picture.height, 1650);
    EXPECT_EQ(picture.At(400, 1200), 0xFF000000) << "a stripe that the walk did not reach";
    EXPECT_EQ(picture.At(1000, 1200) >> 24, 0U);
}

TEST_F(Driver, LeavesAStripedPageEmptyWhenTheHostCannotRenderIt)
{
    // At 150 pixels an inch this page would be 30,000 pixels a side. Once the picture has been
    // chosen and fails, the lines already walked are not brought back.
    AddStripes(host.AddPage(14'400, 14'400), 400);
    Convert();
    EXPECT_THAT(Values("//hp:pic | //hp:line"), IsEmpty());
}

} // namespace
