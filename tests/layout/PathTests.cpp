/*
 * Checks point lists and the paths made of them, from flattening and bounding curves to writing
 * several figures as polygons. Corners supplies closed rectangles that can start at any corner,
 * and Filled and ThreeFigures build on it. The tests then compare, merge and outline such paths,
 * often with values just inside and just outside a tolerance. The order of points matters in many
 * of them, since one shape can be drawn from different corners or backwards.
 */
#include "layout/KTextPath.h"

#include "hwpx/CHWPXContainer.h"
#include "layout/KTextLayoutContext.h"
#include "support/Lines.h"
#include "support/PackageReader.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int kMove = HVD_POINT_MOVE;
constexpr int kCurve = HVD_POINT_CURVE;

/// Closed, and clockwise from the given corner; 0 is the top left one.
KPointList Corners(const KTextRect& box, int firstCorner = 0)
{
    KPointList points{{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
    // The first corner has to be 0 to 3; with 1 the list starts at the top right.
    std::ranges::rotate(points, points.begin() + firstCorner);
    // The closing point is copied before the flag is set, or it would begin a new figure instead
    // of ending this one.
    points.push_back(points.front());
    points.front().flag = kMove;
    return points;
}

KTextPath Filled(const KPointList& points, ColorRef color = kBlack)
{
    return {points, PathPaint::Fill, {color, 0, LineType::None}};
}

KPointList ThreeFigures()
{
    KPointList points;
    for (const float left : {100.0F, 120.0F, 140.0F})
        std::ranges::copy(Corners({left, 200, left + 10, 210}), std::back_inserter(points));
    return points;
}

} // namespace

TEST(PointLists, FlattenCurvesByTheirLength)
{
    const auto flatten = [](float third) {
        return FlattenPoints(KPointList{
            {0, 0, kMove}, {0, third, kCurve}, {third, third, kCurve}, {third, 0, kCurve | HVD_POINT_CLOSE}});
    };
    // The three sides of the control polygon add up to 0, 6, 9 and 120. The first two curves
    // become a single line, the third gets 5 pieces and the last 34, each with one point more than
    // it has pieces.
    EXPECT_EQ(flatten(0).size(), 2U);
    EXPECT_EQ(flatten(2).size(), 2U);
    EXPECT_EQ(flatten(3).size(), 6U);
    EXPECT_EQ(flatten(40).size(), 35U);
    // The flattened end carries a plain line flag, without the close bit of the original point.
    EXPECT_EQ(flatten(40).back().flag, HVD_POINT_LINE);

    // A curve takes three points. With only two left, they are kept as they were, so a flattened
    // list can still hold curve flags.
    const KPointList cutShort{{0, 0, kMove}, {0, 40, kCurve}, {40, 40, kCurve}};
    EXPECT_EQ(FlattenPoints(cutShort).back().flag, kCurve);
}

TEST(PointLists, BoundACurveRatherThanItsControlPoints)
{
    const KTextRect bound =
        CalcPointsBound(KPointList{{10, 0, kMove}, {10, 40, kCurve}, {50, 40, kCurve}, {50, 0, kCurve}});
    EXPECT_EQ(bound.left, 10);
    EXPECT_EQ(bound.right, 50);
    // The curve peaks halfway, at 3/8 * 40 + 3/8 * 40 = 30, well short of the control points at
    // 40. The tolerance allows for flattened points that miss the exact peak.
    EXPECT_NEAR(bound.bottom, 30, 0.05);
    EXPECT_EQ(CalcPointsBound({}), KTextRect{});
}

TEST(PointLists, TellRectanglesAndThinOnes)
{
    EXPECT_TRUE(IsRectanglePath(Corners({0, 0, 9, 5})));
    EXPECT_TRUE(IsRectanglePath(Corners({0, 0, 9, 5}, 1)));
    // The outline must return to its start, so four corners alone are not enough.
    EXPECT_FALSE(IsRectanglePath(KPointList{{0, 0}, {9, 0}, {9, 5}, {0, 5}}));
    EXPECT_FALSE(IsRectanglePath(KPointList{{0, 0}, {9, 1}, {9, 5}, {0, 5}, {0, 0}}));
    EXPECT_FALSE(IsRectanglePath(KPointList{{0, 0}, {4, 0}, {9, 0}, {9, 5}, {0, 5}}));

    const auto line = GetLineFromThinRectangle(Corners({10, 20, 90, 20.5F}), 0.5F);
    ASSERT_TRUE(line);
    // The line runs at half the height, (20 + 20.5) / 2 = 20.25, and its width is 1 although the
    // rectangle is only 0.5 high.
    EXPECT_TRUE(IsCoincident(line->start, {10, 20.25F}) && IsCoincident(line->end, {90, 20.25F}));
    EXPECT_EQ(line->width, 1);
    EXPECT_FALSE(GetLineFromThinRectangle(Corners({10, 20, 90, 20.75F}), 0.5F));
    // The same rectangle is refused when its first side is a short one.
    EXPECT_FALSE(GetLineFromThinRectangle(Corners({10, 20, 90, 20.5F}, 1), 0.5F));
}

TEST(Path, OfSeveralFiguresHoldsNothingAndIsComplexWhenFilled)
{
    const KTextPath stroked(ThreeFigures(), PathPaint::Stroke, {});
    EXPECT_FALSE(stroked.CanContain());
    EXPECT_FALSE(stroked.IsComplex());
    EXPECT_TRUE(Filled(ThreeFigures()).IsComplex());
    // The lone move at the end draws nothing and does not count as a second figure.
    EXPECT_TRUE(Filled({{0, 0, kMove}, {5, 5}, {9, 0}, {20, 20, kMove}}).CanContain());
}

TEST(Path, RecognisesItsPointsInEitherOrderAndItsDuplicates)
{
    KTextPath path = Filled(Corners({0, 0, 9, 5}));
    // A shift of 0.59 is accepted and one of 0.61 is not.
    KPointList near = Corners({0.59F, 0, 9, 5});
    EXPECT_TRUE(path.IsSamePoints(1, near));
    // Reversing also carries the move flag to the end, which must not matter to the comparison.
    std::ranges::reverse(near);
    EXPECT_TRUE(path.IsSamePoints(1, near));
    EXPECT_FALSE(path.IsSamePoints(1, Corners({0.61F, 0, 9, 5})));
    EXPECT_FALSE(KTextPath(near, PathPaint::Stroke, {}).IsSamePoints(1, near));

    KTextPath otherColor = Filled(path.points, 0xFF);
    KTextPath otherStart = Filled(Corners({0, 0, 9, 5}, 2));
    EXPECT_EQ(path.Compare(*path.KTextBase::Clone()), 0);
    EXPECT_NE(path.Compare(otherColor), 0);
    // Equal rectangles that start at different corners give 1, apart from the 0 of a true
    // duplicate.
    EXPECT_EQ(path.Compare(otherStart), 1);
}

TEST(Path, GrowsOverAStackedRectangleWhicheverEdgeComesFirst)
{
    for (int corner = 0; corner < 4; ++corner) {
        KTextPath path = Filled(Corners({10, 20, 110, 30}, corner));
        // This rectangle touches the lower edge at 30, and the next overlaps the top from 5 to 25,
        // so together they reach from 5 to 45. The points keep their starting corner throughout.
        EXPECT_TRUE(path.MergeRectangle(Filled(Corners({10, 30, 110, 45}))));
        EXPECT_TRUE(path.MergeRectangle(Filled(Corners({10, 5, 110, 25}))));
        EXPECT_EQ(path.GetBox(), (KTextRect{10, 5, 110, 45})) << corner;
        EXPECT_TRUE(std::ranges::equal(path.points, Corners({10, 5, 110, 45}, corner), IsCoincident)) << corner;
    }

    KTextPath path = Filled(Corners({10, 20, 110, 30}));
    // In turn these are half a point too wide, half a point away, and level with the top edge of
    // the path.
    for (const KTextRect& other : {KTextRect{10, 30, 110.5F, 45}, {10, 30.5F, 110, 45}, {10, 20, 110, 45}})
        EXPECT_FALSE(path.MergeRectangle(Filled(Corners(other))));
    EXPECT_FALSE(path.MergeRectangle(Filled(Corners({10, 30, 110, 45}), 0xFF)));
}

TEST(Path, TakesItsOutlineFromALineOnEveryEdge)
{
    KTextPath path = Filled({{0, 0, kMove}, {40, 0}, {20, 30}, {0, 0}});
    const CHwpxLineStyle red{0xFF, 2};
    KTextLineList lines = MakeLines({{40, 0.9F, 0, 0, red}, {40, 0, 20, 30}, {20, 31, 0, 0}, {20, 30, 0, 0}});

    EXPECT_TRUE(path.AddBorderLine(lines[0]) && path.AddBorderLine(lines[1]));
    EXPECT_FALSE(path.AddBorderLine(lines[2]));
    // A refused line stays with the caller.
    EXPECT_NE(lines[2], nullptr);
    // The outline is taken only once all three edges have a line.
    EXPECT_FALSE(path.TakeOutlineFromBorderLines());
    EXPECT_TRUE(path.AddBorderLine(lines[3]) && path.TakeOutlineFromBorderLines());
    EXPECT_EQ(path.outline, red);
}

TEST(Path, WritesItsFiguresIntoAContainerUnlessItIsInAGroup)
{
    CHWPXContainer container;
    KTextPath path(ThreeFigures(), PathPaint::Stroke, {});
    path.layoutMode = KTextLayoutMode::FixedBehind;
    KTextLayoutContext context(90, 190, 100, 100);

    pugi::xml_document alone;
    path.ConvertObject(container.GetDocument(), alone, context, 0, nullptr);
    EXPECT_EQ(SelectText(alone, "hp:container/@zOrder"), "3");
    // The offset is the left edge itself, 100 * 100, and not its distance from the 90 in the
    // context.
    EXPECT_EQ(SelectText(alone, "hp:container/hp:pos/@horzOffset"), "10000");
    EXPECT_EQ(SelectText(alone, "hp:container/hp:sz/@width"), "5000");
    // The third figure is measured from the container's corner: 140 - 100 = 40. With another
    // groupLevel the query would find nothing and number() would give NaN.
    EXPECT_EQ(SelectText(alone, "number(hp:container/hp:polygon[3][@groupLevel=2]/hp:offset/@x)"), "4000");

    pugi::xml_document grouped;
    context.groupLevel = 1;
    path.ConvertObject(container.GetDocument(), grouped, context, WRITE_IN_GROUP, nullptr);
    // Inside a group there is no container of its own, so the figure is measured from the context:
    // 140 - 90 = 50.
    EXPECT_EQ(SelectText(grouped, "number(hp:polygon[3]/hp:offset/@x)"), "5000");
    EXPECT_EQ(context.lastElementCount, 2);

    pugi::xml_document empty;
    KTextPath().Convert(container.GetDocument(), empty, context, 0);
    EXPECT_FALSE(empty.first_child());
}
