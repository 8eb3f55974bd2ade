/*
 * Checks how lines are gathered into groups, joined into dashed lines or polylines, and marked at
 * connected ends. Stroke lists become line lists through MakeLines, pass through a group or a
 * KTextLineGroupGroup, and are compared as short texts such as "0,0-8,0 DASH", so the order of
 * lines and groups counts as well. The grouping takes lines out of the list it is given, so a list
 * serves one run only. The last test checks the indexed search against a plain scan over random
 * strokes.
 */
#include "analysis/lines/KTextLineGroupGroup.h"

#include "layout/KTextPath.h"
#include "support/Lines.h"
#include "support/ScriptedHost.h"

#include <gmock/gmock.h>

#include <random>

using testing::ElementsAre;

namespace {

constexpr CHwpxLineStyle kRed{.color = 0x0000FF};

/// Segments along y = 0, from lengths and gaps in turn.
Strokes Dashes(const std::vector<float>& lengthsAndGaps)
{
    // Even places hold lengths and odd ones gaps. The position moves on after the body has run, so
    // {3, 2, 3} gives 0 to 3 and 5 to 8.
    Strokes strokes;
    float x = 0;
    for (std::size_t i = 0; i < lengthsAndGaps.size(); x += lengthsAndGaps[i++])
        if (i % 2 == 0)
            strokes.push_back({x, 0, x + lengthsAndGaps[i], 0});
    return strokes;
}

std::vector<std::string> DescribeGroups(KTextLineGroupGroup& groups)
{
    std::vector<std::string> texts;
    for (const auto& group : groups.TakeGroups())
        texts.push_back(DescribeLines(group->GetLines()));
    return texts;
}

// What the grouping does not gather stays in the list and so comes first in the result. A group is
// asked again until it answers null, because a break in the pattern makes it give several lines.
KTextLineList CombineDashes(KTextLineList lines)
{
    KTextLineGroupGroup groups;
    groups.MakeLineSegmentAsGroup(lines);
    for (const auto& group : groups.TakeGroups())
        while (KTextLinePtr line = group->BuildDotDashLine())
            lines.push_back(std::move(line));
    return lines;
}

/// Short lines on a fine lattice, so that many meet, overlap, or miss one another by about a point.
Strokes RandomStrokes(unsigned seed)
{
    std::mt19937 random(seed);
    // The remainder is taken directly because the numbers of mt19937 are fixed by the standard,
    // while those of the library's distributions are not. A seed that fails can thus be replayed
    // elsewhere.
    const auto draw = [&](unsigned steps) { return static_cast<float>(random() % steps) * 0.75F; };
    Strokes strokes(80);
    for (Stroke& stroke : strokes) {
        const float x = draw(40);
        const float y = draw(40);
        const auto kind = random() % 5;
        // Kinds 0 and 1 are vertical, 3 and 4 horizontal, and 2 moves in both directions. An
        // extent runs from -3 to 8.25, so some strokes point backwards and some have no length.
        stroke = {x, y, kind < 2 ? x : x + draw(16) - 3, kind > 2 ? y : y + draw(16) - 3};
        // The comparison gives colour 1 to about a quarter of the strokes and 0 to the others,
        // which makes two styles to keep apart.
        stroke.style.color = random() % 4 == 0;
    }
    return strokes;
}

// The slow model for the index: a group starts with the first line left, and the list is scanned
// again until a pass adds nothing. Repeated passes are needed because a line added late may touch
// one that was passed over earlier. The erasing both counts what was taken and removes the emptied
// pointers, which the next pass would otherwise dereference.
std::vector<std::string> GroupByScanning(KTextLineList lines, LineGrouping grouping)
{
    for (const KTextLinePtr& line : lines)
        if (line->direction != LineDirection::Slanted)
            line->NormalizeEnds();

    std::vector<std::string> texts;
    while (!lines.empty()) {
        KTextLineGroup group;
        do {
            for (KTextLinePtr& line : lines)
                if (group.GetCount() == 0 ||
                    (group.IsTouching(*line) && (grouping == LineGrouping::Touching || group.HasSameStyle(*line))))
                    group.Append(std::move(line));
        } while (std::erase(lines, nullptr) > 0);
        texts.push_back(DescribeLines(group.GetLines()));
    }
    return texts;
}

} // namespace

TEST(DashedLines, TakeTheTypeOfTheirPatternAndEndWhereItBreaks)
{
    // A segment left alone has no type. A gap of 3 among gaps of 2 ends the line at 19. A shorter
    // dash closes the line but belongs to it: the 3 ends it at 24. A longer dash of 8 starts a
    // line of its own at 21 if another 8 follows, but is taken in, up to 29, if it is the last.
    const std::pair<std::vector<float>, const char*> cases[] = {
        {{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, "0,0-30,0 DOT"},
        {{3, 2, 3}, "0,0-8,0 DASH"},
        {{11, 2, 11, 2, 11}, "0,0-37,0 LDASH"},
        {{6, 2, 1, 2, 6, 2, 1, 2, 6}, "0,0-28,0 DASHDOT"},
        {{1, 2, 12, 2, 1, 2, 12}, "0,0-32,0 LDASHDOT"},
        {{6, 2, 12, 2, 6, 2, 12}, "0,0-42,0 LDASHDASH"},
        {{1, 2, 2, 2, 1, 2, 2}, "0,0-12,0 LDASHDASH"},
        {{6, 2, 1, 2, 1, 2, 6, 2, 1, 2, 1, 2, 6}, "0,0-34,0 DASHDOTDOT"},
        {{4, 2, 7, 2, 9}, "0,0-24,0 DOT"},
        {{5, 21, 5, 2, 5}, "0,0-5,0; 26,0-38,0 DASH"},
        {{5, 2, 5, 2, 5, 3, 5}, "0,0-19,0 DASH; 22,0-27,0"},
        {{5, 2, 5, 2, 5, 2, 3, 2, 5}, "0,0-24,0 DASH; 26,0-31,0"},
        {{5, 2, 5, 2, 5, 2, 8, 2, 8}, "0,0-19,0 DASH; 21,0-39,0 DASH"},
        {{5, 2, 5, 2, 5, 2, 8}, "0,0-29,0 DASH"},
    };
    for (const auto& [pattern, expected] : cases)
        EXPECT_EQ(DescribeLines(CombineDashes(MakeLines(Dashes(pattern)))), expected);
}

TEST(DashedLines, CoverTheirSegmentsAndKeepTheirPageObjects)
{
    ScriptedHost host;
    ScriptedPage& page = host.AddPage();
    // The first segment is drawn upwards and the topmost one comes second. The combined line must
    // take its page object from the topmost, objects[1], and list the others as host objects.
    KTextLineList segments = MakeLines({{7, 24, 7, 20}, {7, 10, 7, 14}, {7, 30, 7, 34}});
    for (const auto& segment : segments)
        segment->SetPageObject(page.Line(7, segment->top, 7, segment->GetBottom()).Handle());

    const KTextLineList lines = CombineDashes(std::move(segments));
    ASSERT_EQ(DescribeLines(lines), "7,10-7,34 DASH");
    EXPECT_EQ(lines[0]->GetBox(), (KTextRect{7, 10, 7, 34}));
    EXPECT_EQ(lines[0]->pageObject, page.objects[1].Handle());
    EXPECT_THAT(lines[0]->hostObjects, ElementsAre(page.objects[0].Handle(), page.objects[2].Handle()));
}

TEST(DashedLines, AreGatheredByStyleAndExactPosition)
{
    KTextLineList lines = MakeLines({{20, 5, 25, 5},
                                     {0, 5, 21, 5},
                                     {30, 5, 35, 5, kRed},
                                     {30, 5.25F, 35, 5.25F},
                                     {5, 0, 5, 3},
                                     {0, 0, 3, 3},
                                     {25, 5, 28, 5},
                                     {15, 5, 10, 5}});
    KTextLineGroupGroup groups;
    groups.MakeLineSegmentAsGroup(lines);
    EXPECT_EQ(DescribeLines(lines), "0,5-21,5; 0,0-3,3");
    EXPECT_THAT(DescribeGroups(groups), ElementsAre("10,5-15,5; 20,5-28,5", "30,5-35,5", "30,5.25-35,5.25", "5,0-5,3"));
}

TEST(LineEnds, AreConnectedByTheEndsOfOtherDirections)
{
    // Half a point between the first two lines still connects them, but the slanted line ends a
    // whole point from 0,0 and does not. The last line meets the first exactly there, yet neither
    // end counts, as both lines are horizontal.
    const KTextLineList lines = MakeLines({{0, 0, 10, 0}, {10.5F, 0, 10.5F, 10}, {10, 10, 0, 1}, {-9, 0, 0, 0}});
    KTextLineGroupGroup::MarkAllLineEnds(lines);
    EXPECT_EQ(lines[0]->connectedEnds, LINE_END_CONNECTED);
    EXPECT_EQ(lines[1]->connectedEnds, LINE_BOTH_CONNECTED);
    EXPECT_EQ(lines[2]->connectedEnds, LINE_START_CONNECTED);
    EXPECT_EQ(lines[3]->connectedEnds, 0U);
}

TEST(LineGroup, KeepsItsLinesInOrderAndJoinsThoseThatContinue)
{
    // Each stroke is added to a line from 10 to 50. A gap of 2 is bridged and one of 2.5 is not. A
    // line half a point lower that overshoots by 1 at both ends is absorbed without lengthening
    // the first, and another colour prevents joining even where the ends meet.
    const std::pair<Stroke, const char*> cases[] = {
        {{50, 100, 10, 100}, "10,100-50,100"},
        {{9, 100.5F, 51, 100.5F}, "10,100-50,100"},
        {{5, 100, 55, 100}, "5,100-55,100"},
        {{52, 100, 90, 100}, "10,100-90,100"},
        {{0, 100, 8, 100}, "0,100-50,100"},
        {{52.5F, 100, 90, 100}, "10,100-50,100; 52.5,100-90,100"},
        {{50, 100, 90, 100, kRed}, "10,100-50,100; 50,100-90,100"},
        {{0, 100, 10, 100, kRed}, "0,100-10,100; 10,100-50,100"},
        {{60, 98.5F, 90, 98.5F}, "60,98.5-90,98.5; 10,100-50,100"},
        {{0, 9, 0, 0}, "10,100-50,100; 0,0-0,9"},
    };
    for (const auto& [stroke, expected] : cases) {
        const KTextLineGroup group = MakeGroup({{10, 100, 50, 100}, stroke});
        EXPECT_EQ(DescribeLines(group.GetLines()), expected);
        // Joining moves the ends, so the box has to be brought along with them.
        for (const auto& line : group.GetLines())
            EXPECT_EQ(line->GetBox(), (KTextRect{line->start.x, line->start.y, line->end.x, line->end.y}));
    }
    EXPECT_EQ(MakeGroup({{0, 0, 9, 9}, {0, 0, 9, 9}}).GetCount(), 1U);
}

TEST(LineGroup, MakesAPolylineAndKeepsTheLinesThatItDoesNotTake)
{
    const auto flagsOf = [](const KTextPath& path) {
        std::string flags;
        for (const KTextPathPoint& point : path.points)
            flags += std::to_string(point.flag);
        return flags;
    };
    // The triangle closes over a miss of half a point, with its last line drawn the other way
    // round. In the branched group the path runs from 0,30 over 0,0 and 40,0 to 40,30, and the
    // line that meets it at 20,0, away from its ends, is left. The cross shares no end at all, so
    // no path is made and both lines must remain.
    KTextLineGroup closed = MakeGroup({{0, 0, 40, 0, kRed}, {40, 0, 20, 30, kRed}, {0, 0.5F, 20, 30, kRed}});
    KTextLineGroup branched = MakeGroup({{0, 0, 40, 0}, {0, 0, 0, 30}, {20, 0, 20, 30}, {40, 0, 40, 30}});
    KTextLineGroup cross = MakeGroup({{0, 10, 20, 10}, {10, 0, 10, 20}});

    const auto triangle = closed.MakePath();
    EXPECT_EQ(flagsOf(*triangle), "6223");
    EXPECT_TRUE(triangle->outlined && !triangle->filled && triangle->outline == kRed);
    EXPECT_EQ(closed.GetCount(), 0U);
    EXPECT_EQ(flagsOf(*branched.MakePath()), "6222");
    EXPECT_EQ(DescribeLines(branched.GetLines()), "20,0-20,30");
    EXPECT_EQ(cross.MakePath(), nullptr);
    EXPECT_EQ(cross.GetCount(), 2U);
}

TEST(LineGroups, FindThroughTheIndexWhatScanningFinds)
{
    for (unsigned seed = 0; seed < 200; ++seed) {
        SCOPED_TRACE(seed);
        const Strokes strokes = RandomStrokes(seed);
        for (const LineGrouping grouping : {LineGrouping::Touching, LineGrouping::TouchingInSameStyle}) {
            // Made anew for each grouping, since the run before has taken the lines out of its
            // list.
            KTextLineList lines = MakeLines(strokes);
            KTextLineGroupGroup groups;
            groups.GroupTouchingLines(lines, grouping);
            ASSERT_EQ(DescribeGroups(groups), GroupByScanning(MakeLines(strokes), grouping));
        }

        const KTextLineList indexed = MakeLines(strokes);
        const KTextLineList scanned = MakeLines(strokes);
        KTextLineGroupGroup::MarkAllLineEnds(indexed);
        for (std::size_t i = 0; i < scanned.size(); ++i) {
            // Marks one line against the whole list, which is the plain counterpart of marking all
            // of them at once.
            KTextLineGroupGroup::MarkLineEnds(scanned, *scanned[i]);
            ASSERT_EQ(indexed[i]->connectedEnds, scanned[i]->connectedEnds);
        }
    }
}
