/*
 * Checks how a group of ruled lines becomes a table, and that the lines survive when it does not.
 * Most tests build a KTextLineGroup from strokes, call MakeTable and compare the spans, borders or
 * remaining lines as text. Three call the steps of KTableCellInfo directly on a KTableRuling,
 * which holds the lines with their row and column positions. The last one feeds random rulings
 * through the same path to check rules that hold for every table.
 */
#include "analysis/lines/KTableCellInfo.h"

#include "layout/KTextTable.h"
#include "support/Lines.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <limits>
#include <random>

using testing::Each;
using testing::ElementsAre;

namespace {

/// Each cell as "rowSpan x colSpan", with a bar after each row.
std::string DescribeSpans(const KTextTable* table)
{
    // A missing table gets a text of its own, so one comparison covers both outcomes.
    if (!table)
        return "none";
    std::string text;
    for (const auto& row : table->rows) {
        for (const auto& cell : row->cells)
            text += fmt::format("{}x{} ", cell->rowSpan, cell->colSpan);
        text += "|";
    }
    return text;
}

/// For each slot of the grid, the number of cells that cover it.
std::vector<int> CountCovers(const KTextTable& table)
{
    // Slots are stored row by row, so row 1, column 2 in a table of 4 columns is at index 1 * 4 +
    // 2 = 6.
    std::vector<int> covers(table.rows.size() * table.GetColumnCount());
    for (const auto& row : table.rows)
        for (const auto& cell : row->cells) {
            EXPECT_TRUE(cell->width > 0 && cell->height > 0);
            // A span beyond the last column would be counted in the next row without notice, so it
            // is checked here. A span beyond the last row makes at() throw.
            EXPECT_LE(cell->column + cell->colSpan, table.GetColumnCount());
            for (int y = cell->row; y < cell->row + cell->rowSpan; ++y)
                for (int x = cell->column; x < cell->column + cell->colSpan; ++x)
                    ++covers.at(y * table.GetColumnCount() + x);
        }
    return covers;
}

/// Lines near a coarse lattice, off it by the distances that the rules turn on.
Strokes RandomRuling(std::mt19937& random)
{
    // Four of the twelve offsets are 0, so about a third of the coordinates lie exactly on the
    // lattice. The others stay below 4, far less than its step of 20.
    constexpr float kOffsets[] = {0, 0, 0, 0, 0.5F, -0.9F, 1, 1.5F, -2, 2.5F, 3, -3.5F};
    // One to seven positions, so the coordinates lie around 0 to 120. With size 1 all lines crowd
    // around a single point.
    const auto size = 1 + random() % 7;
    const auto draw = [&] {
        return static_cast<float>(random() % size) * 20 + kOffsets[random() % std::size(kOffsets)];
    };
    Strokes strokes(4 + random() % 30);
    for (Stroke& stroke : strokes) {
        // Braces evaluate their values from left to right, so the same seed gives the same strokes
        // with every compiler.
        stroke = {draw(), draw(), draw(), draw()};
        // Four of nine strokes are made horizontal and four vertical; the ninth keeps its free
        // ends and may slope.
        const auto kind = random() % 9;
        if (kind < 4)
            stroke.y2 = stroke.y1;
        else if (kind < 8)
            stroke.x2 = stroke.x1;
        stroke.style.color = random() % 2;
    }
    return strokes;
}

} // namespace

TEST(TableGrid, FindsTheSpansThatTheLinesEnclose)
{
    // In the second case the line at x 50 ends at y 20, so it divides the first row only and the
    // cell below spans both columns. In the third the line at y 20 starts at x 50, so the left
    // cell spans both rows.
    const std::pair<Strokes, const char*> cases[] = {
        {GridStrokes({0, 50, 100}, {0, 20}), "1x1 1x1 |"},
        {GridStrokes({0, 100}, {0, 20, 40}, {{50, 0, 50, 20}}), "1x1 1x1 |1x2 |"},
        {GridStrokes({0, 50, 100}, {0, 40}, {{50, 20, 100, 20}}), "2x1 1x1 |1x1 |"},
        // A line that only reaches into a cell divides it all the same.
        {GridStrokes({0, 50, 100}, {0, 40}, {{20, 20, 100, 20}}), "1x1 1x1 |1x1 1x1 |"},
        // A stub that is snapped back to its start leaves a row without cells.
        {GridStrokes({0, 50, 100}, {0, 40}, {{-3, 20, 0.5F, 20}}), "2x1 2x1 ||"},
        // A span stops at its line, and does not run on to a cell from above.
        {GridStrokes({0, 40, 60, 80}, {0, 40}, {{20, 0, 20, 20}, {0, 20, 60, 20}}), "1x1 1x1 1x1 2x1 |1x2 1x1 |"},
        // A cell from above stops a span.
        {GridStrokes({0, 60}, {0, 40}, {{20, 0, 20, 20}, {40, 0, 40, 20}, {0, 20, 40, 20}}), "1x1 1x1 2x1 |1x2 |"},
        // The frame that a drawing leaves out is added.
        {{{0, 20, 90, 20}, {0, 40, 90, 40}, {0, 60, 90, 60}, {30, 0, 30, 60}, {60, 0, 60, 60}},
         "1x1 1x1 1x1 |1x1 1x1 1x1 |1x1 1x1 1x1 |"},
    };
    for (const auto& [strokes, spans] : cases)
        EXPECT_EQ(DescribeSpans(MakeGroup(strokes).MakeTable().get()), spans);
}

TEST(TableGrid, LeavesTheLinesAsTheyWereWhenTheyMakeNoTable)
{
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // In turn: a line outside the grid, a drawing with only one horizontal line, rows 1.5 apart
    // that merge into one, columns that do the same, and a position that is not finite.
    const Strokes cases[] = {
        GridStrokes({0, 100}, {0, 20}, {{120, 0, 140, 0}}),
        {{0, 0, 90, 0}, {0, 0, 0, 20}, {30, 0, 30, 20}, {60, 0, 60, 20}, {90, 0, 90, 20}},
        GridStrokes({0, 50, 100}, {0, 1.5F}),
        GridStrokes({0, 1.5F}, {0, 20, 40}),
        GridStrokes({0, 50, 100}, {0, 20, kInfinity}),
    };
    for (const Strokes& strokes : cases) {
        KTextLineGroup group = MakeGroup(strokes);
        EXPECT_EQ(group.MakeTable(), nullptr);
        // Compared with a new group from the same strokes, so any merging or snapping done before
        // giving up must have been undone.
        EXPECT_EQ(DescribeLines(group.GetLines()), DescribeLines(MakeGroup(strokes).GetLines()));
    }
}

TEST(TableGrid, TakesNoIdsForTheLinesThatItCleans)
{
    KTextLineGroup group = MakeGroup(GridStrokes({0, 50, 100}, {0, 20, 40}));
    // NextID takes an id itself, so the table should get the one after it. The group is built
    // first, so that ids used for its lines do not count.
    const int next = KTextBase::NextID() + 1;
    const auto table = group.MakeTable();
    ASSERT_NE(table, nullptr);
    // Ids are written as z-orders, so every later object of the conversion would move up.
    EXPECT_EQ(table->id, next);
}

TEST(TableGrid, AlignsTheLinesEvenWhenTheyMakeNoTable)
{
    // The second line is 0.5 lower and is pulled up to 0. Unlike the merging of close lines, this
    // remains when no table comes out.
    KTextLineGroup group = MakeGroup({{0, 0, 50, 0}, {60, 0.5F, 90, 0.5F}});
    EXPECT_EQ(group.MakeTable(), nullptr);
    EXPECT_EQ(DescribeLines(group.GetLines()), "0,0-50,0; 60,0-90,0");
}

TEST(TableGrid, GivesCellsTheStylesOfTheirLines)
{
    const CHwpxLineStyle red{0x0000FF, 2, LineType::Dash};
    const CHwpxLineStyle blue{.color = 0xFF0000};
    // The first two lines are 1.5 apart and become one double border. No line closes the left
    // side, so that border is invisible. The bottom is drawn in two parts at 30 and 30.75, which
    // count as one row position but keep their own styles.
    const auto table = MakeGroup({{0, 0, 90, 0},
                                  {0, 1.5F, 90, 1.5F},
                                  {0, 30, 30, 30},
                                  {30, 30.75F, 90, 30.75F, red},
                                  {30, 0, 30, 30},
                                  {60, 0, 60, 30},
                                  {90, 0, 90, 30},
                                  {0, 0, 30, 30},
                                  {30, 0, 0, 30, blue},
                                  {60, 0, 30, 30},
                                  {60, 30, 90, 0}})
                           .MakeTable();
    ASSERT_EQ(DescribeSpans(table.get()), "1x1 1x1 1x1 |");
    const auto& cells = table->rows[0]->cells;

    EXPECT_EQ(cells[0]->borders.top, (CHwpxLineStyle{kBlack, 1.42F, LineType::DoubleSlim}));
    EXPECT_EQ(cells[0]->borders.left, (CHwpxLineStyle{kWhite, 0, LineType::None}));
    EXPECT_EQ(cells[0]->borders.bottom, CHwpxLineStyle{});
    EXPECT_EQ(cells[1]->borders.bottom, red);
    // Two diagonals cross in the first cell. Both leave their flag, but there is room for one
    // style, and the later line gives it.
    EXPECT_EQ(cells[0]->diagonal, blue);
    EXPECT_EQ(cells[0]->diagonalFlags, DIAGONAL_SLASH | DIAGONAL_BACK_SLASH);
    EXPECT_EQ(cells[1]->diagonalFlags, DIAGONAL_SLASH);
    EXPECT_EQ(cells[2]->diagonalFlags, 0U);
}

TEST(TableGrid, MergesClosePositionsInPairs)
{
    // Each position is 1.5 from the next. The first two merge at 50, and 53 is then 3 away and
    // stays. If merging went on along the chain, all three would end up as one.
    KTableRuling ruling{MakeLines({{50, 0, 50, 9}, {51.5F, 0, 51.5F, 9}, {53, 0, 53, 9}}), {}, {50, 51.5F, 53}};
    KTableCellInfo::MergeCloseLines(ruling);
    EXPECT_THAT(ruling.columnPositions, ElementsAre(50, 53));
    EXPECT_EQ(DescribeLines(ruling.lines), "50,0-50,9 DOUBLE_SLIM; 53,0-53,9");
}

TEST(TableGrid, ClosesTheGapsOfItsFrameWithInvisibleLines)
{
    const auto complete = [](Strokes verticals, float left, float right) {
        // Adds the top at 0 and the bottom at 100, which set how far the frame reaches on each
        // side. They are removed again below, so that only the vertical lines are compared.
        verticals.insert(verticals.end(), {{left, 0, right, 0}, {left, 100, right, 100}});
        KTableRuling ruling{MakeLines(verticals), {0, 100}, {0, 50}};
        KTableCellInfo::AddFrameLines(ruling);
        std::erase_if(ruling.lines, [](const auto& line) { return line->IsHorizontalLine(); });
        return DescribeLines(ruling.lines);
    };
    // The left edge lacks 40 to 60, and the right edge lacks 0 to 20 and 70 to 100. Each gap gets
    // a line of type NONE, and the drawn parts stay as they are.
    EXPECT_EQ(complete({{0, 0, 0, 40}, {0, 60, 0, 100}, {50, 20, 50, 70}}, 0, 50),
              "0,0-0,40; 0,40-0,60 NONE; 0,60-0,100; 50,0-50,20 NONE; 50,20-50,70; 50,70-50,100 NONE");
    // Even a gap of 2 at the end of the right edge is closed, while the line at 25 is inside the
    // frame and stays untouched.
    EXPECT_EQ(complete({{0, 0, 0, 40}, {50, 0, 50, 98}, {25, 0, 25, 100}}, 0, 50),
              "0,0-0,40; 0,40-0,100 NONE; 50,0-50,98; 25,0-25,100; 50,98-50,100 NONE");
    // The horizontal lines overhang a little, so the added lines lie beside the edge that they mend.
    EXPECT_EQ(complete({{0, 30, 0, 100}, {50, 0, 50, 20}, {50, 40, 50, 100}}, -2, 52),
              "-2,0--2,100 NONE; -2,0--2,30 NONE; 0,30-0,100; 50,0-50,20; 52,20-52,40 NONE; 50,40-50,100");
}

TEST(TableGrid, SnapsTheFarEndOfALineToTheNearestPosition)
{
    // The positions are 100 and 200. An end past the last one, such as 203 or 200.6, stays where
    // it is. The middle, 150, goes to the farther position, 149.8 goes back to 100, and 40 is
    // drawn out to 100.
    const std::pair<float, float> cases[] = {{203, 203}, {200.6F, 200.6F}, {150, 200}, {149.8F, 100}, {40, 100}};
    for (const auto& [end, snapped] : cases) {
        // One horizontal and one vertical line with the same end, so each case checks columns and
        // rows alike.
        KTableRuling ruling{MakeLines({{0, 5, end, 5}, {5, 0, 5, end}}), {100, 200}, {100, 200}};
        KTableCellInfo::SnapLines(ruling);
        EXPECT_EQ(ruling.lines[0]->end.x, snapped);
        EXPECT_EQ(ruling.lines[1]->end.y, snapped);
    }
}

TEST(TableGrid, IsCoveredExactlyOnceWhateverTheLinesAre)
{
    // A fixed seed keeps the rulings the same in each run, so a failure can be repeated.
    std::mt19937 random(1);
    int tables = 0;
    constexpr int kRounds = 2000;
    for (int round = 0; round < kRounds; ++round) {
        KTextLineGroup group = MakeGroup(RandomRuling(random));
        // Read before MakeTable, because a table takes all lines out of the group, while a failed
        // attempt must leave every one.
        const std::size_t lineCount = group.GetCount();
        SCOPED_TRACE(DescribeLines(group.GetLines()));
        const auto table = group.MakeTable();
        ASSERT_EQ(group.GetCount(), table ? 0 : lineCount);
        if (!table)
            continue;
        ++tables;
        ASSERT_TRUE(table->GetRowCount() > 0 && table->GetColumnCount() > 0);
        // A 0 would be a hole in the table and a 2 an overlap of cells.
        ASSERT_THAT(CountCovers(*table), Each(1));
        ASSERT_NEAR(table->width, table->columnPositions.back() - table->left, 0.01);
    }
    // Without this the test would also pass if hardly any ruling made a table and the checks above
    // were skipped.
    EXPECT_GT(tables, kRounds / 2);
}
