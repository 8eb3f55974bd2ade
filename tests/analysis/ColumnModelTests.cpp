#include "analysis/flow/KMultiColumn.h"

#include <gtest/gtest.h>

namespace {

KMultiColumn Layout(std::vector<KColumnRange> ranges)
{
    KMultiColumn layout;
    layout.ranges = std::move(ranges);
    layout.tolerance = 10;
    return layout;
}

TEST(ColumnModel, AnIntervalWidensTheColumnItOverlapsOrGoesToItsPlace)
{
    struct Case {
        float start;
        float end;
        std::vector<KColumnRange> result;
    };
    const Case cases[] = {{100, 180, {{100, 120}}},
                          {150, 260, {{120, 140}}},
                          {230, 300, {{120, 100}, {230, 70}}},
                          {50, 90, {{50, 40}, {120, 100}}}};
    for (const auto& [start, end, result] : cases) {
        KMultiColumn layout = Layout({{120, 100}});
        layout.AddInterval(start, end, true);
        EXPECT_EQ(layout.Format(), Layout(result).Format());
    }
}

TEST(ColumnModel, LayoutsMergeOnlyWhenTheirColumnsStayApart)
{
    const KMultiColumn two = Layout({{50, 200}, {300, 200}});
    EXPECT_TRUE(two.IsSame(Layout({{52, 198}, {302, 50}})));
    EXPECT_FALSE(two.IsSame(Layout({{53, 197}, {300, 200}})));
    EXPECT_TRUE(two.CanMerge(Layout({{60, 230}})));
    EXPECT_FALSE(two.CanMerge(Layout({{60, 231}})));
    EXPECT_FALSE(two.CanMerge(Layout({{50, 50}, {150, 50}})));
}

TEST(ColumnModel, ColumnsGrowIntoTheMarginsAndTheGap)
{
    KMultiColumn inside = Layout({{72, 200}, {330, 200}});
    inside.MakeMarginWidth(60, 540);
    EXPECT_EQ(inside.Format(), u"Pos=60.00,Width=223.60, Pos=330.00,Width=210.00");

    KMultiColumn outside = Layout({{40, 200}, {270, 200}});
    outside.MakeMarginWidth(60, 540);
    EXPECT_EQ(outside.Format(), u"Pos=40.00,Width=203.00, Pos=270.00,Width=270.00");
}

} // namespace
