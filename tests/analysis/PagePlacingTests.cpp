/*
 * Checks which shape or table cell ends up holding each text, image and line of a page, and what
 * stays on the page when nothing holds it. The tests draw with the fixture's helpers, and most
 * then run PreProcess and query the XML that Write returns. The others call single passes and read
 * the page's own lists and the log. There CombineTables comes before MoveObjectsIntoContainers, so
 * that a grid of lines is already a table when texts look for a holder.
 */
#include "analysis/PageFixture.h"

#include "layout/KTextTable.h"

namespace {

using namespace testing;

class PagePlacing : public PageFixture {
protected:
    // Gives the same empty text for an object without an inner section and for one whose section
    // is empty, so an expectation of u"" covers both.
    static std::u16string ContentOf(const KTextBase& object)
    {
        const KTextSection* section = object.GetInnerSection();
        return section ? section->GetText() : u"";
    }
};

TEST_F(PagePlacing, PutsATextIntoTheInnermostContainer)
{
    Fill(Box(50, 50, 550, 400), kBlue);
    Grid({100, 300, 500}, {100, 300});
    // This box lies within the first cell, which lies within the blue box, so "label" at (130,
    // 150) has three possible holders and must get the smallest.
    Fill(Box(120, 120, 280, 200));
    Text(130, 150, u"label");
    Text(320, 150, u"cell");
    Text(100, 350, u"ground");
    PreProcess();
    const pugi::xml_node section = Write();

    EXPECT_THAT(ParagraphTexts(section), UnorderedElementsAre("label", "cell", "ground"));
    EXPECT_EQ(SelectText(section, "string(//hp:tc[1]//hp:drawText)"), "label");
    EXPECT_EQ(SelectText(section, "string(//hp:tc[2])"), "cell");
    // At y 350 this text is below the grid, which ends at 300, but still in the blue box. It must
    // be in a shape and not in the table.
    EXPECT_EQ(SelectText(section, "count(//hp:drawText//hp:t[. = 'ground'][not(ancestor::hp:tbl)])"), "1");
}

TEST_F(PagePlacing, FillsATableThatReachesIntoTheMargin)
{
    Grid({100, 300, 500}, {20, 100, 300});
    Text(320, 150, u"cell");
    PreProcess();

    EXPECT_EQ(SelectText(Write(), "string(//hp:tr[2]/hp:tc[2])"), "cell");
}

TEST_F(PagePlacing, KeepsTheLinkOfATextThatMovesIntoACell)
{
    Grid({100, 300, 500}, {100, 300});
    Text(320, 150, u"link");
    page.AddHyperLink({318, 140, 342, 154}, u"https://example.org/");
    PreProcess();

    EXPECT_EQ(SelectText(Write(), "string(//hp:tc[2]//hp:stringParam[@name='Path'])"), "https://example.org/");
}

TEST_F(PagePlacing, TellsOfTheLinkOfAnObjectThatACellRefusesOnce)
{
    Grid({100, 300, 500}, {100, 300});
    // The image runs from 250 to 350 across the column border at 300, so neither cell holds it
    // whole. It stays outside the table and must keep its link there.
    Image({250, 150, 350, 200});
    page.AddHyperLink({240, 140, 360, 210}, u"https://example.org/");
    PreProcess();
    const pugi::xml_node section = Write();

    EXPECT_EQ(SelectText(section, "count(//hp:tbl//hp:pic)"), "0");
    EXPECT_EQ(SelectText(section, "string(//hp:stringParam[@name='Path'])"), "https://example.org/");
    EXPECT_THAT(sandbox.LogLinesWith("has hyperlink https://example.org/"), SizeIs(1));
}

TEST_F(PagePlacing, ChoosesAmongOverlappingContainers)
{
    Fill(Box(100, 100, 300, 200));
    Fill(Box(150, 120, 350, 220), kBlue);
    // Both boxes hold this point, and the one painted later wins.
    Text(200, 150, u"later");
    Fill(Box(100, 300, 300, 400));
    Grid({150, 280, 400}, {320, 450});
    // Here the shape (100 to 300, 300 to 400) competes with the first cell (150 to 280, 320 to
    // 450). The shape wins although the grid is drawn after it.
    Text(200, 350, u"shape");
    page.CombineTables();
    page.MoveObjectsIntoContainers();

    EXPECT_EQ(ContentOf(PathAt(0)), u"");
    EXPECT_EQ(ContentOf(PathAt(1)), u"later");
    EXPECT_EQ(ContentOf(PathAt(2)), u"shape");
    EXPECT_THAT(sandbox.Log(), ContainsRegex(",ShapeOrTable\\(2\\) has label or image\\(3\\)later\n"));
}

TEST_F(PagePlacing, LeavesOnThePageWhatNothingHolds)
{
    Fill(Box(100, 100, 200, 150));
    // Each text here fails for a reason of its own. This one starts only 0.4 inside the box, and
    // the next runs out of it on the right. The footer's box lies at the bottom edge of the page,
    // an image holds no text, and the last text crosses the row line at 320.
    Text(100.4F, 120, u"edge");
    Text(190, 140, u"half out");
    Fill(Box(100, 760, 300, 795));
    Text(110, 780, u"footer");
    Image({300, 100, 400, 200});
    Text(310, 150, u"caption");
    Grid({100, 200, 300}, {300, 320, 340});
    Text(110, 323, u"two rows");
    page.CombineTables();
    page.MoveObjectsIntoContainers();

    EXPECT_THAT(Texts(), ElementsAre(u"edge", u"half out", u"footer", u"caption", u"two rows"));
}

TEST_F(PagePlacing, SplitsATextThatRunsAcrossContainers)
{
    Fill(Box(100, 100, 121, 130));
    Fill(Box(124, 100, 200, 130), kBlue);
    // If a character is 5 wide, "c" covers 120 to 125 and its middle falls into the gap between
    // 121 and 124. No box claims it, which the log tells, and it stays with the piece before it.
    Text(110, 120, u"abcde");
    page.MoveObjectsIntoContainers();

    EXPECT_THAT(Texts(), IsEmpty());
    EXPECT_EQ(ContentOf(PathAt(0)), u"abc");
    EXPECT_EQ(ContentOf(PathAt(1)), u"de");
    EXPECT_THAT(sandbox.Log(), HasSubstr(",No candate found for text : c\n"));
}

TEST_F(PagePlacing, KeepsThePiecesThatATableRefuses)
{
    Grid({100, 150, 200}, {100, 130});
    Grid({210, 260, 310}, {100, 130});
    // At 5 a character, "-" crosses the right edge of the first table at 200, "+" lies in the gap
    // and "=" crosses the left edge of the second at 210. These three stay on the page.
    Text(189, 120, u"ab-+=cd");
    PreProcess();
    EXPECT_THAT(Texts(), ElementsAre(u"-", u"+", u"="));

    std::string written;
    for (const std::string& paragraph : ParagraphTexts(Write()))
        written += paragraph;
    std::erase(written, ' ');
    // Compares single characters in any order, because only their number matters here: a piece
    // that is lost or written twice fails the test.
    EXPECT_THAT(written, UnorderedElementsAreArray(std::string("ab-+=cd")));
}

TEST_F(PagePlacing, WritesNestedShapesOnceInWhateverOrderTheyWerePainted)
{
    // The insets paint the second largest box first, then the largest, the smallest and the third,
    // so neither order of painting gives the nesting by itself.
    for (const float inset : {40.0F, 0.0F, 60.0F, 20.0F})
        Stroke(Box(100 + inset, 100 + inset, 400 - inset, 400 - inset));
    Text(200, 250, u"core");
    Line(170, 300, 250, 320);
    // Fits only between the outermost box and the next one, which starts at 120.
    Image({105, 105, 115, 115});
    PreProcess();
    EXPECT_THAT(ShapeBoxes(), ElementsAre(IsBox(100, 100, 400, 400)));

    const pugi::xml_node section = Write();
    EXPECT_THAT(ParagraphTexts(section), ElementsAre("core"));
    // Reads as 4 polygons, 1 line and 1 picture.
    EXPECT_EQ(SelectText(section, "concat(count(//hp:polygon), count(//hp:line), count(//hp:pic))"), "411");
}

TEST_F(PagePlacing, NestsShapesNoDeeperThanAReaderFollows)
{
    constexpr int kCount = 200;
    for (int i = 0; i < kCount; ++i) {
        // The last inset is 99.5, which leaves a box from 149.5 to 450.5 and 149.5 to 200.5, so
        // even the innermost shape still holds the text at (200, 175).
        const float inset = static_cast<float>(i) / 2;
        Fill(Box(50 + inset, 50 + inset, 550 - inset, 300 - inset), i);
        // From the second round on these boxes are equal, so each could hold the others. The
        // colour differs each time, which keeps them from being dropped as duplicates.
        Fill(i == 0 ? Box(50, 400, 550, 700) : Box(100, 450, 500, 650), i);
    }
    Text(200, 175, u"core");
    PreProcess();
    const pugi::xml_node section = Write();

    EXPECT_THAT(ParagraphTexts(section), ElementsAre("core"));
    EXPECT_THAT(SelectAll(section, "//hp:polygon"), SizeIs(2 * kCount));
    EXPECT_THAT(SelectAll(section, "//hp:polygon[count(ancestor::*) > 240]"), IsEmpty());
}

TEST_F(PagePlacing, AttachesLinesToTheGroupThatTheyAreNear)
{
    Fill(Box(100, 100, 160, 160));
    // Overlaps the first box, and the two form a group from 100 to 200. The third box stays alone.
    Fill(Box(140, 140, 200, 200), kBlue);
    Fill(Box(400, 100, 500, 200));
    const CHwpxLineStyle hairline{.width = 0};
    // Exactly 5 below the group, which is too far. The next line is 4.9 away and is taken, which
    // widens the group to 250; only then is the line at 254 near enough.
    Line(100, 205, 150, 205, hairline);
    Line(204.9F, 150, 250, 150, hairline);
    Line(254, 120, 254, 180, hairline);
    // Only 1 away from the single box, but a shape that is not in a group takes no line.
    Line(501, 100, 501, 200, hairline);
    page.AttachLinesToContainers();

    EXPECT_THAT(ShapeBoxes(), ElementsAre(IsBox(100, 100, 254, 200), IsBox(400, 100, 500, 200)));
    EXPECT_THAT(page.GetLines(), SizeIs(2));
}

TEST_F(PagePlacing, SplitsSpanningCellsAndGroupsWhatOverlapsInACell)
{
    Grid({100, 300}, {100, 130, 230});
    // Divides the second row only, so the cell above spans both columns. It has to be split at 200
    // for "left" and "right" to get cells of their own.
    Line(200, 130, 200, 230);
    Text(110, 120, u"left");
    Text(250, 120, u"right");
    Image({110, 140, 150, 180});
    Image({130, 160, 170, 200});
    PreProcess();
    const pugi::xml_node section = Write();

    EXPECT_EQ(SelectText(section, "string(//hp:tr[1]/hp:tc[2])"), "right");
    EXPECT_EQ(SelectText(section, "count(//hp:tr[2]/hp:tc[1]//hp:container/hp:pic)"), "2");
}

} // namespace
