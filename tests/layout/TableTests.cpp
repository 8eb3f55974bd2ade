/*
 * Checks how a table takes runs, images and fills into its cells, splits cells, and is written as
 * XML. The fixture builds one small grid from strokes. Tests hand objects to it with Add, some
 * call SplitCells, and Write then runs the merging, regrouping and layout steps before it
 * converts. Cell borders and backgrounds are not in the table's XML but in the header of the
 * container's document, so InBorderFill follows an id from one to the other.
 */
#include "layout/KTextTable.h"

#include "hwpx/CHWPXContainer.h"
#include "layout/KTextImage.h"
#include "layout/KTextLayoutContext.h"
#include "layout/KTextPath.h"
#include "layout/KTextRun.h"
#include "support/Lines.h"
#include "support/PackageReader.h"
#include "support/Sandbox.h"
#include "support/ScriptedHost.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// The outline closes by repeating its first point. A width of 0 and no line type leave only the
// fill. Red is the lowest byte of the colour, so 0x0000FF is written as #ff0000.
KTextObjectPtr MakeFill(float left, float top, float right, float bottom, ColorRef color)
{
    const KPointList points{{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
    return std::make_unique<KTextPath>(points, PathPaint::Fill, CHwpxLineStyle{color, 0, LineType::None});
}

/// Columns at 100, 200, 300 and 400, rows at 100, 130, 160 and 190. The first cell spans two rows and two columns.
class Table : public testing::Test {
protected:
    /// Its characters are 5 wide.
    KTextObjectPtr MakeRun(float left, float baseline, const std::u16string& text)
    {
        ScriptedObject& object = page.Text(left, baseline, text);
        auto run = std::make_unique<KTextRun>(left, baseline - 8, 5.0F * text.size(), 10, baseline, text,
                                              object.TextState(), kBlack);
        run->SetPageObject(object.Handle());
        return run;
    }

    /// Checks on the way that the object is either taken or left with the caller.
    bool Add(KTextObjectPtr object)
    {
        const bool taken = table->AddRun(object);
        EXPECT_EQ(taken, object == nullptr);
        return taken;
    }

    // Convert comes last because it writes what the steps before it have merged and laid out. The
    // XML is reset so that a test can write twice without finding the earlier table; the header of
    // the container is kept between calls. The returned node belongs to the member xml and is lost
    // with the next call.
    pugi::xml_node Write(WriterFlags flags = 0)
    {
        table->MergeFloatingObjects();
        table->MergeRuns();
        table->RegroupParagraphs();
        table->Layout(context);
        xml.reset();
        table->Convert(container.GetDocument(), xml, context, flags);
        return xml.child("hp:run").child("hp:tbl");
    }

    /// Each as "row,column rowSpan x colSpan:" and its paragraphs.
    std::vector<std::string> WriteCells()
    {
        std::vector<std::string> cells;
        for (const pugi::xml_node cell : SelectAll(Write(), "hp:tr/hp:tc")) {
            cells.push_back(SelectText(cell, "concat(hp:cellAddr/@rowAddr, ',', hp:cellAddr/@colAddr, ' ',"
                                             "hp:cellSpan/@rowSpan, 'x', hp:cellSpan/@colSpan, ':')"));
            for (const std::string& text : ParagraphTexts(cell))
                cells.back() += text;
        }
        return cells;
    }

    /// Something of the border fill of the written cell with that number, from 1.
    std::string InBorderFill(int cell, const std::string& xpath)
    {
        // Reads the XML of the latest Write, so one must have run before. Cells are counted in
        // document order across all rows.
        const std::string id = SelectText(xml, "(//hp:tc)[" + std::to_string(cell) + "]/@borderFillIDRef");
        return SelectText(container.GetDocument().GetHeader(), "//hh:borderFill[@id=" + id + "]/" + xpath);
    }

    Sandbox sandbox;
    ScriptedHost host;
    ScriptedPage& page = host.AddPage();
    CHWPXContainer container;
    KTextLayoutContext context{50, 40, 500, 700};
    pugi::xml_document xml;
    // The two short strokes draw the line at 130 only right of 300 and the line at 200 only below
    // 160, which leaves the first cell whole. Declared last, the table is destroyed before the
    // host whose page objects its runs refer to.
    std::unique_ptr<KTextTable> table =
        MakeGroup(GridStrokes({100, 300, 400}, {100, 160, 190}, {{300, 130, 400, 130}, {200, 160, 200, 190}}))
            .MakeTable();
};

} // namespace

TEST_F(Table, WritesEachRunIntoTheCellThatItLiesIn)
{
    EXPECT_TRUE(Add(MakeRun(110, 150, u"wide")));
    EXPECT_TRUE(Add(MakeRun(310, 150, u"side")));
    // The run spans 190 to 210 and is shared out by character at the column line at 200. The next
    // one, from 125 to 135, lies across a row line and is refused, as is an image across the line
    // at 300.
    EXPECT_TRUE(Add(MakeRun(190, 180, u"abcd")));
    EXPECT_FALSE(Add(MakeRun(310, 133, u"two rows")));
    EXPECT_FALSE(Add(std::make_unique<KTextImage>(290, 165, 20, 20, "across.png")));

    EXPECT_THAT(WriteCells(),
                ElementsAre("0,0 2x2:wide", "0,2 1x1:", "1,2 1x1:side", "2,0 1x1:ab", "2,1 1x1:cd", "2,2 1x1:"));
    EXPECT_EQ(SelectText(xml, "concat(//@rowCnt, ' ', //@colCnt, ' ', //hp:sz/@width, ' ', //hp:sz/@height)"),
              "3 3 30000 9000");
}

TEST_F(Table, TakesNothingOfARunWhenOneCharacterFindsNoCell)
{
    // The characters start at 192.5, 197.5 and 202.5. The middle one lies half on each side of the
    // line at 200 and fits no cell, so the two that would fit are not kept either.
    EXPECT_FALSE(Add(MakeRun(192.5F, 180, u"abc")));

    EXPECT_THAT(ParagraphTexts(Write()), ElementsAre());
    EXPECT_THAT(sandbox.Log(), HasSubstr("Partial chars are added(2 of 3), in row(2), remained:abc"));
}

TEST_F(Table, SplitsACellWhoseContentLiesInTwoColumns)
{
    Add(MakeFill(100, 100, 300, 160, 0x0000FF));
    Add(MakeRun(110, 120, u"left"));
    Add(MakeRun(210, 120, u"right"));
    Add(MakeRun(210, 150, u"below"));
    table->SplitCells();

    EXPECT_THAT(WriteCells(), ElementsAre("0,0 2x1:left", "0,1 2x1:right below",
                                          "0,2 1x1:", "1,2 1x1:", "2,0 1x1:", "2,1 1x1:", "2,2 1x1:"));
    for (const int cell : {1, 2}) {
        EXPECT_EQ(InBorderFill(cell, "/@faceColor"), "#ff0000");
        // The side where the halves meet gets no border, so the split draws no line that the page
        // did not have. The outer sides keep theirs.
        EXPECT_EQ(InBorderFill(cell, "hh:leftBorder/@type"), cell == 1 ? "SOLID" : "NONE");
        EXPECT_EQ(InBorderFill(cell, "hh:rightBorder/@type"), cell == 1 ? "NONE" : "SOLID");
    }
    EXPECT_EQ(SelectText(xml, "sum(//hp:tr[1]//hp:cellSz/@width)"), "30000");
}

TEST_F(Table, LeavesACellWholeWhenContentIsOnOneSideOrCrosses)
{
    Add(MakeRun(110, 112, u"left"));
    table->SplitCells();
    EXPECT_EQ(table->rows[0]->cells.size(), 2U);

    // This run spans 190 to 220, across the only place where the cell could be split, so content
    // on both sides no longer helps.
    Add(MakeRun(190, 132, u"across"));
    Add(MakeRun(210, 152, u"right"));
    table->SplitCells();
    EXPECT_EQ(table->rows[0]->cells.size(), 2U);
}

TEST_F(Table, GivesEachHalfOfASplitCellTheFillThatCoversIt)
{
    Add(MakeFill(100, 100, 200, 160, 0x0000FF));
    Add(MakeFill(200, 100, 300, 160, 0x00FF00));
    table->MergeFloatingObjects();
    table->SplitCells();

    EXPECT_THAT(SelectAll(Write(), "//hp:polygon"), ElementsAre());
    EXPECT_EQ(InBorderFill(1, "/@faceColor"), "#ff0000");
    EXPECT_EQ(InBorderFill(2, "/@faceColor"), "#00ff00");
    // The paragraph that held the left background is gone, rather than written without a run far to the left.
    EXPECT_EQ(SelectText(xml, "count(//hp:tc/hp:subList/hp:p[not(hp:run)])"), "0");
    const std::string paragraphStyle = SelectText(xml, "(//hp:tc)[1]//hp:p/@paraPrIDRef");
    EXPECT_EQ(SelectText(container.GetDocument().GetHeader(),
                         "//hh:paraPr[@id=" + paragraphStyle + "]/hh:margin/hc:left/@value"),
              "2000");
}

TEST_F(Table, GivesEachHalfOfASplitCellWhatFloatsInIt)
{
    Add(MakeRun(110, 120, u"left"));
    Add(MakeRun(210, 120, u"right"));
    Add(MakeFill(110, 130, 130, 150, kBlack));
    Add(MakeFill(210, 130, 230, 150, kBlack));
    Add(MakeFill(240, 130, 260, 150, kBlack));
    Add(MakeFill(100, 100, 200, 160, 0x0000FF));
    Add(MakeFill(200, 100, 300, 160, 0x00FF00));
    table->SplitCells();

    // The two counts are joined as text: one shape on the left and two on the right. The fills
    // that cover a whole half are not among them, since they became backgrounds.
    EXPECT_EQ(SelectText(Write(), "concat(count(hp:tr[1]/hp:tc[1]//hp:polygon), count(hp:tr[1]/hp:tc[2]//hp:polygon))"),
              "12");
    EXPECT_EQ(InBorderFill(1, "/@faceColor"), "#ff0000");
    EXPECT_EQ(InBorderFill(2, "/@faceColor"), "#00ff00");
}

TEST_F(Table, LosesNeitherASecondBackgroundNorAShapeInACell)
{
    Add(MakeFill(300, 100, 400, 130, 0x0000FF));
    // The cell already has its background, so this second fill has to stay as a polygon. With the
    // small shape in the bottom row that makes two.
    Add(MakeFill(300.5F, 100, 400, 130, 0x00FF00));
    Add(MakeFill(110, 165, 130, 185, 0xFF0000));

    EXPECT_EQ(SelectAll(Write(), "//hp:polygon").size(), 2U);
    EXPECT_EQ(InBorderFill(2, "/@faceColor"), "#ff0000");
    // Both cells have the same borders and no background, so they share one entry in the header.
    EXPECT_EQ(InBorderFill(3, "@id"), InBorderFill(6, "@id"));
}

TEST_F(Table, DropsTheSideMarginsOfACellWhoseContentReachesAnEdge)
{
    // This run ends at 398, 2 from the cell's edge, and costs the cell both side margins. The next
    // ends at 396, and a distance of 4 is enough to keep them.
    Add(MakeRun(378, 120, u"edge"));
    Add(MakeRun(376, 150, u"near"));
    Write();
    EXPECT_EQ(SelectText(xml, "count((//hp:cellMargin)[2][@left=0][@right=0][@top=141])"), "1");
    EXPECT_EQ(SelectText(xml, "count((//hp:cellMargin)[3][@left=141][@right=141])"), "1");
}

TEST_F(Table, IsPlacedByItsOuterMargins)
{
    context.offsetX = 7;
    context.offsetY = 10;
    context.paragraphX = 100;
    context.paragraphY = 120;
    // The outer margin moves the table from 100 to 97.17. In a paragraph at 100 that is slightly
    // negative and is written as an unsigned 32-bit number: 4294967014 is 2 to the power of 32,
    // less 282. Downwards, 97.17 lies above the paragraph's 120 and is written as 0.
    const std::pair<WriterFlags, const char*> cases[] = {
        {0, "1  4717 4717"}, {WRITE_ON_PAGE, "0 PAPER 9717 9717"}, {WRITE_IN_PARAGRAPH, "0 PARA 4294967014 0"}};
    for (const auto& [flags, position] : cases)
        EXPECT_EQ(SelectText(Write(flags).child("hp:pos"),
                             "concat(@treatAsChar, ' ', @vertRelTo, ' ', @horzOffset, ' ', @vertOffset)"),
                  position);
    EXPECT_FLOAT_EQ(table->GetBound().right, 405.66F);
}

TEST_F(Table, CellTakesMoreOverhangAtItsFarEdges)
{
    KTextCell& cell = *table->rows[0]->cells[1];
    // Sticks out by 1.2 at the left of a cell that spans 300 to 400 and is refused, while the next
    // run sticks out by 2 at the right and is taken.
    KTextObjectPtr early = MakeRun(298.8F, 120, u"ab");
    KTextObjectPtr late = MakeRun(392, 120, u"ab");
    EXPECT_FALSE(cell.AddRun(early));
    EXPECT_TRUE(cell.AddRun(late));
    EXPECT_THAT(sandbox.Log(), HasSubstr("AddRun fail Cell(0,2) cell=(100.00,130.00), run=(112.00, 122.00): ab"));
}
