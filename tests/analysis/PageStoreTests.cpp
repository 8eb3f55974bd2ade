/*
 * Checks what a page accepts and how it stores it: the limits of the page, duplicates, paths of
 * several figures, outlines, clip paths and the reset between pages. The tests add objects through
 * the fixture's helpers or straight through the page's methods, then read the return values and
 * the lists of texts, lines and shapes. Many cases sit just inside or just outside a tolerance.
 * Order counts, since whether an object is a duplicate or an outline depends on what was added
 * before it.
 */
#include "analysis/PageFixture.h"

#include <algorithm>

namespace {

using namespace testing;

using PageStore = PageFixture;

// Takes the first list by value, so the caller's list stays unchanged. Each part brings its own
// starting point, so the result is one path with several figures.
KPointList Join(KPointList first, const KPointList& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST_F(PageStore, AdmitsWhatReachesOntoThePage)
{
    // A frame is left, top, width and height on a page of 600 by 800. At -4 a width of 5 reaches 1
    // onto the page; at -5 it ends at 0 and only touches it. A left of exactly 600 is still
    // admitted, while a top of exactly 800 is not.
    const struct {
        KTextFrame frame;
        bool admitted;
    } cases[] = {{{10, 799, 5, 5}, true}, {{10, 800, 5, 5}, false}, {{600, 10, 5, 5}, true}, {{601, 10, 5, 5}, false},
                 {{-4, -4, 5, 5}, true},  {{-5, 10, 5, 5}, false},  {{10, -5, 5, 5}, false}};
    ScriptedObject& text = hostPage.Text(0, 0, u"x");
    for (const auto& [frame, admitted] : cases) {
        SCOPED_TRACE(Message() << frame.left << ", " << frame.top);
        EXPECT_EQ(page.AddText(frame, frame.top, u"x", text.TextState(), kBlack, {text.Handle()}), admitted);
        EXPECT_EQ(page.AddImage(frame, "a.png", {}), admitted);
    }
    EXPECT_THAT(page.GetTexts(), SizeIs(3));
    // Images are kept among the shapes.
    EXPECT_THAT(page.GetShapes(), SizeIs(3));

    EXPECT_TRUE(page.IsOutsidePage({-10, 10, 0, 20}));
    EXPECT_TRUE(page.IsOutsidePage({600, 10, 610, 20}));
    EXPECT_FALSE(page.IsOutsidePage({-11, 10, -5, 20}));
    EXPECT_FALSE(page.IsOutsidePage({599, 799, 610, 810}));
}

TEST_F(PageStore, DropsExactDuplicatesOnly)
{
    EXPECT_TRUE(Line(10, 10, 90, 10));
    EXPECT_FALSE(Line(10, 10, 90, 10));
    // The same ends with another pen make a different line.
    EXPECT_TRUE(Line(10, 10, 90, 10, {kRed, 1}));
    Fill(Box(10, 50, 90, 90));
    // Unlike a line, a path that is dropped as a duplicate counts as taken.
    EXPECT_TRUE(Fill(Box(10, 50, 90, 90)));
    Fill(Box(10, 50, 90, 90), kBlue);

    EXPECT_THAT(page.GetLines(), SizeIs(2));
    EXPECT_THAT(page.GetShapes(), SizeIs(2));
}

TEST_F(PageStore, StillFindsDuplicatesAfterStripesHaveLeftTheList)
{
    Line(10, 10, 90, 10);
    // Only 1 from the line above, so the two count as stripes and leave the list. That moves the
    // third line to another place in it, where the search for duplicates must still find it.
    Line(10, 11, 90, 11);
    Line(10, 50, 90, 50);
    page.MoveStripeLines();
    EXPECT_FALSE(Line(10, 50, 90, 50));
}

TEST_F(PageStore, SplitsAStrokedPathIntoAllItsFigures)
{
    const KPointList open{{200, 10, HVD_POINT_MOVE}, {250, 40, HVD_POINT_LINE}};
    Stroke(Join(Box(10, 10, 50, 50), open));
    // The trailing move draws nothing and must not become a shape of its own.
    Stroke(Join(Join(Box(10, 110, 50, 150), Box(60, 110, 90, 150)), {{300, 300, HVD_POINT_MOVE}}));
    // A fill keeps its figures together, because they can cut holes into one another; its bound
    // runs from 10 to 90 across both boxes.
    Fill(Join(Box(10, 210, 50, 250), Box(60, 210, 90, 250)));

    EXPECT_THAT(ShapeBoxes(), ElementsAre(IsBox(10, 10, 50, 50), IsBox(200, 10, 250, 40), IsBox(10, 110, 50, 150),
                                          IsBox(60, 110, 90, 150), IsBox(10, 210, 90, 250)));
    EXPECT_THAT(sandbox.Log(), HasSubstr("KTextPage::AddPath,Path is broken into 2 child paths\n"));
}

TEST_F(PageStore, MakesARetracingStrokeTheOutlineOfTheFill)
{
    const CHwpxLineStyle pen{kBlue, 2};
    // One off in both directions and reversed, yet it still counts as the same outline as the
    // fill.
    KPointList backwards = Box(11, 11, 51, 51);
    std::ranges::reverse(backwards);
    Fill(Box(10, 10, 50, 50));
    Stroke(Box(10, 10, 50, 50), pen, 1);
    // Off by 1.5 on the left, which is too much, so this stroke stays a shape. So does the one
    // before, whose box is equal but whose last argument is not the default.
    Stroke(Box(11.5F, 10, 50, 50), pen);
    EXPECT_FALSE(PathAt(0).outlined);

    EXPECT_TRUE(Stroke(backwards, pen)) << "an outline counts as taken";
    // The fill and the two strokes that did not match; the matching stroke adds no shape.
    EXPECT_THAT(page.GetShapes(), SizeIs(3));
    EXPECT_TRUE(PathAt(0).outlined);
    EXPECT_EQ(PathAt(0).outline, pen);
    EXPECT_THAT(PathAt(0).hostObjects, ElementsAre(hostPage.objects.back().Handle()));
}

TEST_F(PageStore, GivesEqualClipPathsOneId)
{
    KPointList triangle{{10, 10, HVD_POINT_MOVE}, {90, 10, HVD_POINT_LINE}, {50, 70, HVD_POINT_LINE}};
    EXPECT_EQ(page.AddShapeClipPath(Box(10, 10, 50, 50)), 1);
    EXPECT_EQ(page.AddShapeClipPath(triangle), 2);
    // A difference of 0.5 is within the tolerance and gives the first id again, while 0.7 in the
    // next line gives a new one. The direction of the points does not matter either, as the
    // reversed triangle shows.
    EXPECT_EQ(page.AddShapeClipPath(Box(10.5F, 10.5F, 50, 50)), 1);
    EXPECT_EQ(page.AddShapeClipPath(Box(10.7F, 10, 50, 50)), 3);
    std::ranges::reverse(triangle);
    EXPECT_EQ(page.AddShapeClipPath(triangle), 2);

    EXPECT_THAT(page.GetClipPathBound(2), Optional(IsBox(10, 10, 90, 70)));
    // Ids count from 1, so 0 and any number above the last id given, here 3, have no bound.
    EXPECT_FALSE(page.GetClipPathBound(0));
    EXPECT_FALSE(page.GetClipPathBound(4));
}

TEST_F(PageStore, ReadsAClipOntoThePageUnlessItIsThePage)
{
    const auto read = [&](ScriptedObject& object, const HVDMatrix* matrix = nullptr) {
        return page.ReadClipPath(object.ClipPath(), matrix);
    };
    ScriptedObject& twice = hostPage.Line(0, 0, 9, 9).Clip(10, 20, 30, 40).Clip(15, 25, 50, 60);
    const HVDMatrix shift{.e = 100, .f = 5};
    // Two closed rectangles of 5 points each. Both are kept as they are, so the bound covers their
    // union and not the part they share.
    EXPECT_THAT(read(twice), SizeIs(10));
    EXPECT_THAT(CalcPointsBound(read(twice)), IsBox(10, 20, 50, 60));
    // The shift by 100 moves x from 10 to 110. The shift by 5 takes y from 20 to 15, because the
    // matrix counts upwards and the page downwards.
    EXPECT_THAT(CalcPointsBound(read(twice, &shift)), IsBox(110, 15, 150, 55));

    EXPECT_THAT(read(hostPage.Line(0, 0, 9, 9)), IsEmpty());
    // Every edge is within 0.5 of the page, so the clip cuts nothing and is left out. In the next
    // line the bottom is 1 off, and the clip is kept.
    EXPECT_THAT(read(hostPage.Line(0, 0, 9, 9).Clip(0.5F, -0.5F, 600, 799.5F)), IsEmpty());
    EXPECT_THAT(read(hostPage.Line(0, 0, 9, 9).Clip(0, 0, 600, 799)), SizeIs(5));
}

TEST_F(PageStore, StartsTheNextPageAfresh)
{
    page.AddShapeClipPath(Box(1, 1, 2, 2));
    // Covers the whole page, so if it outlived Clear the new text would be written inside a link
    // field.
    page.AddHyperLink({0, 0, 600, 800}, u"https://example.org/");
    Text(20, 300, u"old");
    Text(20, 42, u"header");
    Line(100, 500, 200, 500);
    Write();
    page.Clear();

    EXPECT_THAT(page.GetPageSetup(), FieldsAre(600, 800, 85.04F, 29.7F, 85.04F, 41.7F, 0, 0));
    page.SetPageSize(600, 800);
    EXPECT_EQ(page.AddShapeClipPath(Box(5, 5, 9, 9)), 1);
    // Equal to a line of the old page, so it is new only if the record of duplicates was cleared;
    // the repeat shows that the record works again.
    EXPECT_TRUE(Line(100, 500, 200, 500));
    EXPECT_FALSE(Line(100, 500, 200, 500));
    // Stands on the baseline of the old header, but must not be taken for a fixed object because
    // of it.
    Text(100, 42, u"new", {.size = 4});
    const pugi::xml_node section = Write();
    EXPECT_THAT(ParagraphTexts(section), ElementsAre("new"));
    EXPECT_THAT(page.GetFixedObjects(), Not(Contains(Pointee(Property(&KTextBase::GetText, u"new")))));
    EXPECT_EQ(SelectText(section, "count(//hp:fieldBegin)"), "0");
}

} // namespace
