/*
 * Checks how a line measures itself, merges, touches others, covers a span, compares and is
 * written. The tests build lines from left, top, right, bottom and an optional style, and ask them
 * directly. The last one goes through Convert and reads the XML back. Many values sit just on
 * either side of a limit, so a changed tolerance fails here.
 */
#include "layout/KTextShapeLine.h"

#include "hwpx/CHWPXContainer.h"
#include "layout/KTextLayoutContext.h"
#include "support/Lines.h"
#include "support/PackageReader.h"

#include <gtest/gtest.h>

#include <tuple>

TEST(ShapeLine, KnowsItsDirectionAndWhetherItIsADash)
{
    // The first stroke runs from right to left, yet its length is 20 and not -20. A stroke without
    // length counts as vertical, and a slanted one reports 0 where 3 by 4 would give 5.
    const std::tuple<Stroke, LineDirection, float, bool> cases[] = {
        {{30, 5, 10, 5}, LineDirection::Horizontal, 20, true},
        {{5, 0, 5, 21}, LineDirection::Vertical, 21, false},
        {{5, 5, 5, 5}, LineDirection::Vertical, 0, false},
        {{0, 0, 3, 4}, LineDirection::Slanted, 0, false},
    };
    for (const auto& [stroke, direction, length, isDash] : cases) {
        const KTextLinePtr line = MakeLine(stroke);
        SCOPED_TRACE(Describe(*line));
        EXPECT_EQ(line->direction, direction);
        EXPECT_EQ(line->GetLength(), length);
        EXPECT_EQ(line->IsDashSegment(), isDash);
    }
}

TEST(ShapeLine, GrowsWithItsBoundOverALineThatItMeets)
{
    const KTextLinePtr line = MakeLine({10, 5, 20, 5});
    // A gap of 0.5 is already too wide, so the line still ends at 20 for the next call. The last
    // merge overlaps it from 10 to 12 and moves its left end to 2.
    EXPECT_FALSE(line->MergeCollinear(*MakeLine({20.5F, 5, 30, 5})));
    EXPECT_TRUE(line->MergeCollinear(*MakeLine({20, 5, 30, 5})));
    EXPECT_TRUE(line->MergeCollinear(*MakeLine({2, 5, 12, 5})));
    EXPECT_EQ(Describe(*line), "2,5-30,5");
    EXPECT_EQ(line->GetBox(), (KTextRect{2, 5, 30, 5}));

    EXPECT_EQ(line->GetGap(*MakeLine({40, 5, 33, 5})), 3);
    EXPECT_EQ(line->GetGap(*MakeLine({-5, 5, 4, 5})), -2);
    EXPECT_FALSE(MakeLine({0, 0, 5, 5})->MergeCollinear(*MakeLine({0, 0, 9, 9})));
}

TEST(ShapeLine, TouchesAtItsEndsOrByCrossing)
{
    const KTextLinePtr line = MakeLine({0, 0, 100, 0});
    // Ends may be off by less than 1 each way: 100.9 touches and 101 does not. A slanted stroke
    // through the middle and an overlap along the same line do not count as touching.
    const std::pair<Stroke, bool> cases[] = {
        {{100.9F, 0.9F, 150, 70}, true}, {{101, 0, 101, 50}, false},  {{50, -20, 50, 20}, true},
        {{50, 0.9F, 50, 20}, true},      {{50, 1.5F, 50, 20}, false}, {{40, -20, 60, 20}, false},
        {{50, 0, 150, 0}, false},
    };
    for (const auto& [stroke, touches] : cases) {
        const KTextLinePtr other = MakeLine(stroke);
        EXPECT_EQ(line->IsTouching(*other), touches) << Describe(*other);
        EXPECT_EQ(other->IsTouching(*line), touches) << Describe(*other);
    }
}

TEST(ShapeLine, MayFallShortOfAnEdgeByTheSlackOfItsType)
{
    const std::pair<LineType, float> cases[] = {{LineType::Solid, 4}, {LineType::DashDot, 6}, {LineType::LongDash, 10}};
    for (const auto& [type, slack] : cases) {
        // With a slack of 4, a line from 103 to 197 is 3 short at both ends and passes. One that
        // starts at 104 uses up the whole slack and fails.
        EXPECT_TRUE(MakeLine({99 + slack, 7, 201 - slack, 7, {.type = type}})->CoversHorizontalSpan(7.9F, 100, 200));
        EXPECT_FALSE(MakeLine({100 + slack, 7, 200, 7, {.type = type}})->CoversHorizontalSpan(7, 100, 200));
        EXPECT_FALSE(MakeLine({7, 100, 7, 200 - slack, {.type = type}})->CoversVerticalSpan(7, 100, 200));
    }
    EXPECT_FALSE(MakeLine({7, 100, 7, 200})->CoversVerticalSpan(8, 100, 200));
}

TEST(ShapeLine, IsADuplicateOnlyWithTheSameEndsAndStyle)
{
    const KTextLinePtr line = MakeLine({0, 0, 100, 0});
    KTextBase box(0, 0, 100, 0);
    EXPECT_EQ(line->Compare(*line->Clone()), 0);
    EXPECT_EQ(line->Compare(*MakeLine({0, 0, 100.5F, 0})), 1);
    EXPECT_EQ(line->Compare(*MakeLine({0, 0, 100, 0, {.width = 0.1F}})), -1);
    EXPECT_NE(line->Compare(box), 0);
}

TEST(ShapeLine, IsWrittenFromTheOriginOfItsLayoutMode)
{
    CHWPXContainer container;
    KTextLayoutContext context(10, 20, 500, 500);
    context.paragraphY = 50;
    // Offsets are in hundredths. The line lies at 100: less the context's 20 it gives 8000, less
    // the paragraph's 50 it gives 5000, and from the page's edge 10000.
    const std::pair<KTextLayoutMode, const char*> cases[] = {
        {KTextLayoutMode::Flowing, "8000"},
        {KTextLayoutMode::FloatingInFront, "5000"},
        {KTextLayoutMode::FixedBehind, "10000"},
    };
    for (const auto& [mode, offset] : cases) {
        const KTextLinePtr line = MakeLine({100, 100, 200, 100});
        line->layoutMode = mode;
        pugi::xml_document xml;
        line->Convert(container.GetDocument(), xml, context, WRITE_ON_PAGE);
        EXPECT_EQ(SelectText(xml, "hp:run/hp:line/hp:pos/@vertOffset"), offset);
        EXPECT_EQ(SelectText(xml, "hp:run/hp:line/@zOrder"), std::to_string(line->id));
    }
}
