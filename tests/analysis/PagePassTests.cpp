/*
 * Checks the passes that turn a page's raw lines, paths and texts into stripes, dashes,
 * decorations, tables, outlines and pictures. Most tests call one pass directly and look at what
 * it made and at what it left in the page's lists. Those on clipped pictures run the whole
 * pre-processing, since several passes act on the same objects there. The order of the lists is
 * part of what is checked, because passes take objects out and put their results back at certain
 * places.
 */
#include "analysis/PageFixture.h"

#include "hwpx/CHwpxCharPr.h"
#include "layout/KTextImage.h"
#include "layout/KTextTable.h"
#include "shell/services/CHostProgress.h"

namespace {

using namespace testing;

using PagePasses = PageFixture;
using PagePictures = PageFixture;
using PageShapes = PageFixture;

TEST_F(PagePasses, ReportTheirProgress)
{
    CHostProgress progress;
    progress.Begin(u"Converting");
    progress.SetPage(0, 1, 50);
    // Drops what the two calls above may have reported, so that only the positions of the
    // pre-processing are compared.
    host.progress.positions.clear();
    page.PreProcessing(progress, converter, nullptr);
    EXPECT_THAT(host.progress.positions, ElementsAre(40, 45, 50));
}

TEST_F(PagePasses, SetAsideLinesThatLieEdgeToEdge)
{
    // Only the first pair is taken: 1.05 apart at width 1, and meeting at x = 90. The second is
    // 1.25 apart, the third leaves a gap of 1 along x, and the last is vertical. That leaves six
    // of the eight lines.
    Line(10, 10, 90, 10);
    Line(90, 11.05F, 120, 11.05F);
    Line(10, 30, 90, 30);
    Line(10, 31.25F, 90, 31.25F);
    Line(10, 50, 90, 50);
    Line(91, 51, 120, 51);
    Line(200, 10, 200, 90);
    Line(201, 10, 201, 90);
    page.GatherStripeFill();

    EXPECT_THAT(page.GetStripes(),
                ElementsAre(Pointee(Field(&KTextBase::top, 10)), Pointee(Field(&KTextBase::top, 11.05F))));
    EXPECT_THAT(page.GetLines(), SizeIs(6));
    EXPECT_THAT(sandbox.Log(), HasSubstr("KTextPage::GatherStripeFill,StripeFill Line 2\n"));
}

TEST_F(PagePasses, CallAPageStripedFromItsTwoHundredAndFirstStripe)
{
    // Runs from 0 to 199, which makes 200 lines. One more then tips the same page over the limit,
    // so the first call must not have lost any.
    for (float y = 0; y < 200; ++y)
        Line(10, y, 90, y);
    EXPECT_FALSE(page.MoveStripeLines());
    Line(10, 200, 90, 200);
    EXPECT_TRUE(page.MoveStripeLines());
}

TEST_F(PagePasses, GroupShapesByTheirClipInOrderOfFirstUse)
{
    // Unclipped shapes come first, then the groups in the order in which their clips first appear,
    // 4 before 2. The image joins the group of clip 4 although other shapes lie between, and clip
    // 2 gets a container even for its single shape.
    Fill(Box(10, 10, 20, 20), kRed, 4);
    Fill(Box(30, 10, 40, 20), kRed, 2);
    Fill(Box(50, 10, 60, 20));
    Image({70, 10, 80, 20}, 4);
    page.CombineClippedPath();

    EXPECT_THAT(ShapeBoxes(), ElementsAre(IsBox(50, 10, 60, 20), IsBox(10, 10, 80, 20), IsBox(30, 10, 40, 20)));
    EXPECT_EQ(page.GetShapes()[1]->clipId, 4);
    EXPECT_EQ(page.GetShapes()[1]->GetObjectCount(), 2);
    EXPECT_EQ(page.GetShapes()[2]->GetType(), KTextObjectType::Container);
}

TEST_F(PagePasses, CombineDashesButNotShortCellBorders)
{
    // Ten dashes of 2 with gaps of 2, from 100 to 138.
    for (float x = 100; x < 140; x += 4)
        Line(x, 100, x + 2, 100);
    // Two lines of 10 with a gap of 10 could pass for dashes as well, but verticals meet them at
    // both ends. They have to come back as they were: four verticals, the dashed line and these
    // two make 7 of 16.
    for (const float x : {100.0F, 120.0F}) {
        Line(x, 200, x + 10, 200);
        Line(x, 200, x, 240);
        Line(x + 10, 200, x + 10, 240);
    }
    page.BuildDotDashLines();

    ASSERT_THAT(page.GetLines(), SizeIs(7));
    EXPECT_THAT(page.GetLines()[4]->GetBox(), IsBox(100, 100, 138, 100));
    EXPECT_EQ(page.GetLines()[4]->style.type, LineType::Dot);
    EXPECT_THAT(sandbox.Log(),
                AllOf(HasSubstr(",LineGroup(10) : Dashline combined : 1\n"),
                      HasSubstr(",LineGroup(2) : Dashline drop\n"), HasSubstr(",Combine DotDash Line done : 16/7\n")));
}

TEST_F(PagePasses, TurnLinesIntoDecorationsAndKeepThoseThatAreMore)
{
    const KTextRun& first = Text(100, 100, u"first");
    const KTextRun& second = Text(130, 100, u"second");
    // The line at 102.5 runs through the box of this text too, but must not decorate it.
    const KTextRun& lowered = Text(110, 105, u"crossed");
    // One line underlines two texts and is used up, although it starts 1 point late and ends 7
    // after the second.
    Line(101, 102.5F, 167, 102.5F);
    const KTextRun& struck = Text(100, 200, u"struck");
    Line(100, 197, 130, 197);
    const KTextRun& ruled = Text(100, 300, u"ruled");
    // Reaches 8 points past the text, which ends at 125. The text is underlined, but the line is
    // kept as well.
    Line(100, 301.5F, 133, 301.5F);
    Line(100, 400, 200, 400);
    page.MarkUnderlines();

    EXPECT_EQ(first.attributes, CHAR_UNDERLINE);
    EXPECT_EQ(second.attributes, CHAR_UNDERLINE);
    EXPECT_EQ(lowered.attributes, 0U);
    EXPECT_EQ(struck.attributes, CHAR_STRIKEOUT);
    EXPECT_EQ(ruled.attributes, CHAR_UNDERLINE);
    EXPECT_THAT(page.GetLines(),
                ElementsAre(Pointee(Field(&KTextBase::top, 301.5F)), Pointee(Field(&KTextBase::top, 400))));
}

TEST_F(PagePasses, ListANestedTableFirstAndKeepOtherLines)
{
    // The second grid lies in the left cell of the first and must be listed before it. The third
    // has a single cell, which makes no table, so its four lines remain.
    Grid({100, 300, 500}, {100, 300});
    Grid({120, 180, 240}, {120, 160, 200});
    Grid({100, 200}, {400, 450});
    page.CombineTables();

    ASSERT_THAT(page.GetTables(), SizeIs(2));
    EXPECT_THAT(page.GetTables()[0]->GetBox(), IsBox(120, 120, 240, 200));
    EXPECT_THAT(page.GetLines(), SizeIs(4));
}

TEST_F(PagePasses, TakeRulingLinesIntoATableInWhicheverDirectionTheyWereDrawn)
{
    Grid({100, 300}, {100, 200});
    // Drawn upwards, and the next one to the left. Both must still split the frame into two rows
    // and two columns.
    Line(200, 200, 200, 100);
    Line(300, 150, 100, 150);
    page.CombineTables();

    ASSERT_THAT(page.GetTables(), SizeIs(1));
    EXPECT_EQ(page.GetTables()[0]->GetRowCount(), 2);
    EXPECT_EQ(page.GetTables()[0]->GetColumnCount(), 2);
    EXPECT_THAT(page.GetLines(), IsEmpty());
}

TEST_F(PagePasses, LeaveAMeshAsLinesOnceThePageHasTooManyCells)
{
    // Positions 3 apart serve as both xs and ys, so a count of n gives 2n lines and (n - 1)
    // squared cells.
    const auto mesh = [&](float left, std::size_t count) {
        std::vector<float> positions{left};
        while (positions.size() < count)
            positions.push_back(positions.back() + 3);
        Grid(positions, positions);
    };
    // The first mesh has 89401 cells and is too large by itself. The second has 28561 and fits,
    // the third would double that and is refused, and the last adds just 4. A refused mesh must
    // not count towards the total, or the later ones would fail too.
    mesh(0, 300);
    mesh(1000, 170);
    mesh(2000, 170);
    mesh(3000, 3);
    page.CombineTables();

    EXPECT_THAT(page.GetTables(),
                ElementsAre(Pointee(Field(&KTextBase::left, 1000)), Pointee(Field(&KTextBase::left, 3000))));
    EXPECT_THAT(page.GetLines(), SizeIs(2 * (300 + 170)));
}

TEST_F(PagePictures, ShowOnlyTheirOwnObjectsWithinTheClip)
{
    // The clip cuts the shapes at x = 136. The plain text lies between them in painting order but
    // has no clip, so it must neither be rendered nor leave the text list.
    const int clip = page.AddShapeClipPath(Box(136, 0, 600, 800));
    Fill(Box(100, 100, 172, 118), kRed, clip);
    Text(100, 400, u"plain");
    Fill(Box(100, 118, 172, 136), kBlue, clip);
    Stroke(Box(100, 118, 172, 136), {.width = 1}, clip);
    Text(126, 300, u"cut off", {}, clip);
    // Read before the passes run, since they replace the path by a picture that keeps this id as
    // its origin.
    const int firstId = PathAt(0).id;
    PreProcess();

    const auto& objects = hostPage.objects;
    ASSERT_THAT(host.renderings, SizeIs(2));
    EXPECT_THAT(host.renderings[0].objects, ElementsAre(&objects[0], &objects[2], &objects[3]));
    EXPECT_THAT(host.renderings[1].objects, ElementsAre(&objects[4]));
    // The visible part is 36.5 by 37 points, at about 4.17 pixels a point.
    EXPECT_EQ(host.renderings[0].width, 152);
    EXPECT_EQ(host.renderings[0].height, 154);

    EXPECT_THAT(ShapeBoxes(), ElementsAre(IsBox(136, 99.5F, 172.5F, 136.5F), IsBox(136, 292, 161, 302)));
    EXPECT_THAT(page.GetShapes(), Each(Pointee(Property(&KTextBase::GetType, KTextObjectType::Image))));
    EXPECT_EQ(page.GetShapes()[0]->GetOriginID(), firstId);
    EXPECT_THAT(Texts(), ElementsAre(u"plain"));
    EXPECT_THAT(sandbox.Log(), AllOf(HasSubstr(", Bound(136,99,172,136) AND clipPathBound (136,0,600,800)\n"),
                                     HasSubstr(",ComplexObject(childs=2) converted as image : ")));
}

TEST_F(PagePictures, ReplaceAFilledPathOfSeveralFigures)
{
    // Two closed figures in one path call for a picture, while the single box below stays a path.
    // The picture goes to the end of the list, behind that box.
    KPointList ring = Box(100, 100, 172, 136);
    std::ranges::copy(Box(110, 110, 120, 120), std::back_inserter(ring));
    Fill(ring);
    Fill(Box(300, 100, 400, 200));
    page.ConvertComplexPolygonToImage(converter, host.LoadPage().get());

    EXPECT_THAT(ShapeBoxes(), ElementsAre(IsBox(300, 100, 400, 200), IsBox(100, 100, 172, 136)));
    EXPECT_EQ(page.GetShapes()[1]->GetType(), KTextObjectType::Image);
}

TEST_F(PagePictures, LeaveWhatCannotBeRenderedToBeWrittenAsItIs)
{
    // Rendering succeeds but storing does not, so the clipped text has to stay a text. "outside"
    // shares no area with its clip, which leaves nothing to render, and it is kept as well. No
    // picture is written, only one line and one polygon.
    converter.fails = true;
    const int clip = page.AddShapeClipPath(Box(110, 50, 300, 250));
    Text(100, 100, u"unstored", {}, clip);
    Text(100, 400, u"outside", {}, clip);
    Line(100, 150, 200, 150, {.width = 1}, clip);
    Fill(Box(100, 200, 200, 240), kRed, clip);
    PreProcess();
    const pugi::xml_node section = Write();

    EXPECT_THAT(ParagraphTexts(section), ElementsAre("unstored", "outside"));
    EXPECT_EQ(SelectText(section, "concat(count(//hp:pic), count(//hp:line), count(//hp:polygon))"), "011");
    EXPECT_THAT(sandbox.Log(), HasSubstr("KTextPage::ConvertObjectToImage, ::Invalid ANDed rect\n"));
}

TEST_F(PageShapes, TakeTheirOutlineFromALineOnEveryEdge)
{
    // The boxes share the edge at 150. The first lacks a line on its right side, so it gets no
    // outline and its top and left lines remain. The second has all four, even with one up to 0.9
    // off its edge and others drawn backwards, and takes the pen of that bottom line.
    Fill(Box(100, 100, 200, 150));
    Fill(Box(100, 150, 200, 200), kBlue);
    // The first shape has three edges only, and must give the shared one back.
    Line(100, 100, 200, 100);
    Line(100, 100, 100, 150);
    Line(200, 150, 100, 150);
    Line(100.9F, 200, 200, 200.9F, {kBlue, 2});
    Line(100, 150, 100, 200);
    Line(200, 200, 200, 150);
    page.MergeShapeOutline();

    EXPECT_FALSE(PathAt(0).outlined);
    EXPECT_TRUE(PathAt(1).outlined);
    EXPECT_EQ(PathAt(1).outline, (CHwpxLineStyle{kBlue, 2}));
    EXPECT_THAT(page.GetLines(), AllOf(SizeIs(2), Each(Pointee(Field(&KTextBase::top, 100)))));
}

TEST_F(PageShapes, TakeTheirOutlineFromOneTwin)
{
    const CHwpxLineStyle pen{kBlue, 0.5F};
    // A right edge 0.9 off still counts as the same box, and one that is 1 off does not. The
    // stroke is used up by the first fill that matches, so the white one on the same box gets no
    // outline.
    Stroke(Box(100, 100, 200.9F, 150), pen);
    Fill(Box(100, 100, 200, 150));
    Fill(Box(100, 100, 200, 150), kWhite);
    Fill(Box(100, 300, 200, 350));
    Stroke(Box(100, 300, 201, 350), pen);
    page.MergeShapeOutline();

    ASSERT_THAT(page.GetShapes(), SizeIs(4));
    EXPECT_TRUE(PathAt(0).outlined);
    EXPECT_EQ(PathAt(0).outline, pen);
    EXPECT_FALSE(PathAt(1).outlined);
    EXPECT_FALSE(PathAt(2).outlined);
}

TEST_F(PageShapes, AreChainedFromLinesOfOneStyleWithoutLosingABranch)
{
    Line(100, 100, 150, 130);
    Line(150, 130, 200, 100);
    // Three lines meet at 150,130 and a path can follow only two of them. This one must stay a
    // line, as must the red one, which continues the path in another style.
    Line(150, 130, 160, 190);
    Line(200, 100, 250, 130, {kRed, 1});
    page.ConvertLinesToPaths();

    EXPECT_THAT(ShapeBoxes(), ElementsAre(IsBox(100, 100, 200, 130)));
    EXPECT_THAT(page.GetLines(), SizeIs(2));
}

TEST_F(PageShapes, MergeWhenTheyAreStackedRectanglesOfOneColour)
{
    // The four red boxes from 100 to 180 become one, although the topmost was added last. Another
    // colour or half a point more in width prevents merging, so six rectangles become three.
    Fill(Box(100, 120, 200, 140));
    Fill(Box(100, 140, 200, 160));
    Fill(Box(100, 160, 200, 180));
    Fill(Box(100, 100, 200, 120));
    Fill(Box(100, 180, 200, 200), kBlue);
    Fill(Box(100, 80, 200.5F, 100));
    Image({300, 100, 400, 200});
    page.MergeRectangleShapes();

    EXPECT_THAT(ShapeBoxes(), ElementsAre(IsBox(300, 100, 400, 200), IsBox(100, 100, 200, 180),
                                          IsBox(100, 180, 200, 200), IsBox(100, 80, 200.5F, 100)));
    EXPECT_THAT(sandbox.Log(), HasSubstr(",Merged Rectangle 3 from 6\n"));
}

TEST_F(PageShapes, KeepOnlyTheLastCopyOfAShadowedText)
{
    Text(100, 50, u"before");
    // The copies at 101,101 and 102,102 belong to this text, and the last of them takes its place
    // in the list with its own colour. A shift of 2.5 or a bold font makes a separate text, as do
    // other words at the same spot.
    Text(100, 100, u"Title");
    Text(101, 101, u"Title");
    Text(100, 100, u"Other");
    Text(102, 102, u"Title", {.color = kRed});
    Text(102.5F, 100, u"Title");
    Text(100, 100, u"Title", {.font = {.bold = true}});
    page.CombineShadeTexts();

    ASSERT_THAT(Texts(), ElementsAre(u"before", u"Title", u"Other", u"Title", u"Title"));
    EXPECT_EQ(page.GetTexts()[1]->color, kRed);
    EXPECT_THAT(sandbox.Log(), HasSubstr(",Shading Object found : 1\n"));
}

TEST_F(PageShapes, PutALoneTextAfterTheLastShadowFirst)
{
    Text(100, 100, u"Title");
    Text(101, 101, u"Title");
    // The only text after the shadowed pair moves ahead of the merged title. In the test above
    // several texts follow, and they keep their places.
    Text(100, 200, u"last");
    page.CombineShadeTexts();
    EXPECT_THAT(Texts(), ElementsAre(u"last", u"Title"));
}

} // namespace
