/*
 * Checks how a section turns loose runs into lines, paragraphs and columns, and how it lays them
 * out and writes them. Tests of the whole path put text into the body with Type and call Flow,
 * which runs the passes in order and returns the written paragraphs. The others call one pass and
 * look at the children, the log or the layout of single objects. Spacing is checked through the
 * XML, where a paragraph refers by id to a format in the header.
 */
#include "analysis/flow/KTextParagraph.h"
#include "analysis/flow/KTextSection.h"
#include "layout/KTextContainer.h"
#include "support/TextFixture.h"

#include <fmt/core.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class Section : public TextFixture {
protected:
    // The body is 500 wide and 700 high. Left edges are measured from 50 for indents, and the
    // first line has its baseline at 58 when its top is at 50.
    Section() { body.SetBound({50, 50, 550, 750}); }

    /// A line of text that reaches the given width.
    void Type(float left, float baseline, std::u16string_view text, float width = 200)
    {
        Offer(body, MakeRun(left, baseline, text, {.width = width}));
    }

    /// Runs the passes of the flow and answers the texts of the paragraphs written.
    std::vector<std::string> Flow()
    {
        // The order is part of what is tested: floating objects leave the text before columns are
        // looked for, runs become lines before lines become paragraphs, and the layout is settled
        // before anything is written.
        body.GetBound();
        body.CollectFloatingObjects(unplaced);
        body.DetectMultiColumn(50, 550);
        body.MergeRuns();
        body.RegroupParagraphs();
        // A copy, so that ConvertBody starts from the fixture's own context whatever the layout
        // does to this one.
        KTextLayoutContext layout = context;
        body.LayoutSection(layout);
        body.ConvertBody(document, Root(), context);
        return ParagraphTexts(Root());
    }

    /// A value of the property of the paragraph that starts with the text.
    std::string Format(const std::string& text, const std::string& xpath) const
    {
        // Goes from the paragraph to the id of its format, then to that format in the header. The
        // text is put between single quotes, so it must not contain one.
        const std::string id = InSection(fmt::format("hp:p[starts-with(normalize-space(), '{}')]/@paraPrIDRef", text));
        return InHeader(fmt::format("//hh:paraPr[@id={}]/{}", id, xpath));
    }

    KTextSection body;
    KTextObjectList unplaced;
};

TEST_F(Section, PutsRunsOfOneLineIntoOneParagraphInTheOrderOfTheLines)
{
    Type(50, 200, u"last.", 25);
    Type(50, 100, u"one", 15);
    // Starts 3 after the end of "one" at 65 and lies 1 lower. It still belongs to the same line,
    // and the gap becomes a space.
    Type(68, 101, u"line.", 25);
    Type(50, 150, u"middle.", 35);

    EXPECT_THAT(Flow(), ElementsAre("one line.", "middle.", "last."));
}

TEST_F(Section, JoinsLinesIntoAParagraphWithItsSpacingAndIndent)
{
    Type(70, 58, u"first line", 180);
    Type(50, 72, u"second line");
    Type(50, 86, u"third", 25);

    EXPECT_THAT(Flow(), ElementsAre("first line second line third"));
    // The baselines are 14 apart with text of size 10, which makes 140 percent. The indent of 20,
    // from 50 to 70, is written at 200 for each point.
    EXPECT_EQ(Format("first", "hh:lineSpacing/@value"), "140");
    EXPECT_EQ(Format("first", "hh:margin/hc:intent/@value"), "4000");
    EXPECT_EQ(Format("first", "hh:align/@horizontal"), "LEFT");
    // One paragraph and no stored line breaks; the sum checks both at once.
    EXPECT_EQ(InSection("count(hp:p) + count(//hp:linesegarray)"), "1");
}

TEST_F(Section, JoinsOnlyLinesThatContinueOneAnother)
{
    struct Case {
        std::u16string first;
        std::u16string second;
        std::u16string result;
        float left = 50;
        const char* font = "Serif";
    };
    // When two lines are not joined, the first paragraph keeps only its own text, so the result
    // equals the first line. Latin words get a space before the break and Korean text does not. A
    // start at 129 is still accepted and 130 is not. A full stop, a list number, a bullet font and
    // bare numbers each keep the lines apart.
    const Case cases[] = {
        {u"가나 다라", u"마바 사", u"가나 다라\n마바 사"},
        {u"a word", u"goes on", u"a word \ngoes on", 129},
        {u"a word", u"far right", u"a word", 130},
        {u"the end.", u"New start", u"the end."},
        {u"a list", u"1. item", u"a list"},
        {u"a list", u"x item", u"a list", 50, "ABCDEF+Wingdings"},
        {u"123", u"456", u"123"},
    };
    for (const auto& [first, second, result, left, font] : cases) {
        body.Clear();
        Type(50, 100, first);
        Offer(body, MakeRun(left, 114, second, {.font = {.name = font}, .width = 60}));
        body.RegroupParagraphs();
        EXPECT_EQ(body.children.front()->GetText(), result);
    }
}

TEST_F(Section, EndsAParagraphWhereTheNextWordWouldHaveFittedOrTheGapsChange)
{
    Type(50, 100, u"aa aa");
    // Ends at 100 while its neighbours reach 250. The "b" of the next line would have fitted
    // there, so the break was meant and the paragraph ends.
    Type(50, 112, u"short", 50);
    Type(50, 124, u"b bbbbb");
    Type(50, 136, u"cc cc");
    Type(50, 148, u"dd dd");
    // The gap grows from 12 to 28 after "dd dd". That line then opens the new paragraph instead of
    // closing the old one.
    Type(50, 176, u"ee ee");

    EXPECT_THAT(Flow(), ElementsAre("aa aa short", "b bbbbb cc cc", "dd dd ee ee"));
}

TEST_F(Section, PutsBackALineThatCannotBeJoinedAfterAll)
{
    // The third line is near enough to a first line, which may be indented, but not to a second.
    Type(50, 100, u"first line");
    Type(50, 112, u"second line");
    Type(100, 124, u"third line", 100);

    body.RegroupParagraphs();

    // The first two lines stay joined, and the third returns as a paragraph of its own instead of
    // getting lost.
    ASSERT_EQ(body.children.size(), 2);
    EXPECT_EQ(body.children.back()->GetText(), u"third line");
    EXPECT_THAT(sandbox.Log(), HasSubstr("(x)"));
}

TEST_F(Section, KeepsEveryLineOfAJoinedParagraph)
{
    KTextParagraph first;
    KTextParagraph next;
    Offer(first, MakeRun(50, 100, u"one"));
    Offer(next, MakeRun(50, 112, u"two"));
    // The paragraph to be joined already has two lines, so taking over only its first would lose
    // this one.
    Offer(next, MakeRun(50, 124, u"six"));

    ASSERT_TRUE(first.CanJoinLine(next, first.GetBound(), 0, 0, JoinMode::Perform));

    // The space is added only where the two paragraphs meet; the break inside the second stays as
    // it was.
    EXPECT_EQ(first.GetText(), u"one \ntwo\nsix");
    EXPECT_TRUE(next.lines.empty());
}

TEST_F(Section, GivesARunThatNoParagraphTakesOneOfItsOwn)
{
    Type(50, 100, u"inside.", 35);
    // Starts at 600, to the right of the body's edge at 550.
    Type(600, 300, u"outside.", 40);
    // On the baseline of "inside", but the picture that ends that line is far above.
    KTextObjectPtr picture = MakeImage(100, 40, 5, 5);
    ParaCast<KTextParagraph>(body.children.front().get())->lines.front()->AddRun(picture);
    Type(200, 104.5F, u"refused.", 40);

    // The tab stands for the gap from the end of "inside." at 85 to the picture at 100. The
    // refused run comes before "outside." because paragraphs are ordered by their height on the
    // page and not by when they were added.
    EXPECT_THAT(Flow(), ElementsAre("inside.\t", "refused.", "outside."));
    EXPECT_THAT(sandbox.Log(), HasSubstr("KTextSection::AddRun,Failed object("));
}

TEST_F(Section, FillsGapsWithEmptyParagraphsAndSpacing)
{
    Type(62.5F, 58, u"top.", 20);  // Ends at 66 with the default spacing.
    Type(50, 114, u"middle.", 35); // 40 points below: two empty paragraphs and 8 points.
    Type(50, 136, u"bottom.", 35); // 6 points below: wider spacing for "middle".

    Flow();

    // Three paragraphs with text and the two empty ones between "top." and "middle.".
    EXPECT_EQ(InSection("count(hp:p)"), "5");
    // The indent of 12.5 is written as 13 points, at 200 each.
    EXPECT_EQ(Format("top", "hh:margin/hc:left/@value"), "2600");
    // The third paragraph is the second empty one. It carries the 8 points that are left of 40
    // after two empty lines of 16, again at 200 each.
    EXPECT_EQ(InHeader(fmt::format("//hh:paraPr[@id={}]//hc:next/@value", InSection("hp:p[3]/@paraPrIDRef"))), "1600");
    // The baselines at 114 and 136 are 22 apart, which is 220 percent of the size 10.
    EXPECT_EQ(Format("middle", "hh:lineSpacing/@value"), "220");
    EXPECT_EQ(InSection("count(hp:p/hp:run[not(hp:t)])"), "0");
}

TEST_F(Section, PutsNoEmptyParagraphAcrossAFlowingTable)
{
    // The first paragraph ends at 66 and the second starts at 130.
    const std::pair<float, std::size_t> cases[] = {{90, 4}, {108, 3}, {120, 2}};
    for (const auto& [tableBottom, paragraphs] : cases) {
        body.Clear();
        Type(50, 58, u"top.", 20);
        Type(50, 138, u"bottom.", 35);
        const KTextBase table(KTextRect{50, 68, 200, tableBottom});
        const KTextBase* const tables[] = {&table};

        body.LayoutSection(context, tables);

        EXPECT_EQ(body.children.size(), paragraphs) << tableBottom;
    }
}

TEST_F(Section, AParagraphThatOnlyAnchorsARuleTakesNoRoom)
{
    Type(50, 58, u"above.", 30);
    Offer(body, MakeShape(50, 62, 200, 1));
    Type(50, 72, u"below.", 30);

    Flow();

    // The pitch from 58 to 72 is 14, so the spacing is what it would be without the rule in
    // between.
    EXPECT_EQ(Format("above", "hh:lineSpacing/@value"), "140");
    const std::string anchor = InSection("hp:p[2][.//hp:polygon]/@paraPrIDRef");
    EXPECT_EQ(InHeader(fmt::format("//hh:paraPr[@id={}]/hh:lineSpacing/@value", anchor)), "0");
}

TEST_F(Section, GivesUpSpacingOnlyWhenItsContentWouldNotFit)
{
    // A pitch of 11.6 is written as 120 percent, which makes these lines 720 points high instead of 696.
    for (int i = 0; i < 60; ++i)
        Type(50, 58 + static_cast<float>(i) * 11.6F, u"line.");
    body.RegroupParagraphs();
    body.LayoutSection(context);
    // Must not count as extra room: with 4 more, a height of 690 would allow a spacing of 1.157
    // and not the 1.15 expected below.
    body.children.back()->SetAfterParagraphMargin(-4);

    // Just above the 720 that the content needs, so the spacing stays.
    body.height = 721;
    body.FitIntoHeight();
    EXPECT_NEAR(body.GetLineSpacing(), 1.2F, 0.001);

    // 690 over 60 lines of size 10 gives 11.5 a line, hence 1.15.
    body.height = 690;
    body.FitIntoHeight();
    EXPECT_NEAR(body.GetLineSpacing(), 1.15F, 0.001);

    // Far too low even for single spacing, which needs 600. The spacing stops at 1 and does not
    // squeeze lines into one another.
    body.height = 100;
    body.FitIntoHeight();
    EXPECT_FLOAT_EQ(body.GetLineSpacing(), 1);
}

TEST_F(Section, FixesAnInlineObjectOnlyWhenItWouldPushTheTextOut)
{
    for (const auto& [height, isFixed] : {std::pair(300.F, false), std::pair(400.F, true)}) {
        body.Clear();
        Type(50, 58, u"one.", 20);
        Type(50, 78, u"two.", 20);
        KTextObjectPtr picture = MakeImage(75, 50, 20, height);
        // Taken before AddRun, which may move the object out of the pointer; the reference still
        // leads to it afterwards.
        const KTextBase& placed = *picture;
        body.children.front()->AddRun(picture);

        body.FixObjectsThatPushTextOut();

        EXPECT_EQ(placed.IsFixed(), isFixed);
    }
}

TEST_F(Section, WritesTextInTwoColumnsAsABlockAndClosesIt)
{
    Type(50, 58, u"A title across both columns.", 490);
    for (const auto& [baseline, left, right] :
         {std::tuple(80.F, u"left one", u"right one"), std::tuple(92.F, u"left two", u"right two.")}) {
        // The columns run from 50 to 280 and from 310 to 540. The text goes in line by line across
        // both, as it may be painted, so the passes have to bring each column together.
        Type(50, baseline, left, 230);
        Type(310, baseline, right, 230);
    }
    // Has no partner on the right but still belongs to the left column, so the block must not end
    // before it.
    Type(50, 104, u"left end.", 100);
    Type(50, 120, u"A closing line across both.", 490);

    EXPECT_THAT(Flow(), ElementsAre("A title across both columns.", "left one left two left end.",
                                    "right one right two.", "A closing line across both."));
    EXPECT_EQ(InSection("hp:p[contains(., 'left one')]//hp:colPr/@colCount"), "2");
    EXPECT_EQ(InSection("hp:p//hp:colPr[@colCount=2]/hp:colSz[1]/@width"), "15269");
    // Widths and gaps are shares of a whole of 32768, so together they must come to exactly that.
    EXPECT_EQ(InSection("sum(hp:p//hp:colPr[@colCount=2]/hp:colSz/@*)"), "32768");
    EXPECT_EQ(InSection("hp:p[contains(., 'right one')]/@columnBreak"), "1");
    // The closing line has to set one column again, or it would continue in the second.
    EXPECT_EQ(InSection("hp:p[contains(., 'closing')]//hp:colPr/@colCount"), "1");
}

TEST_F(Section, KeepsInItsColumnALineThatLiesFarBelowTheOneBefore)
{
    auto paragraph = std::make_unique<KTextParagraph>();
    for (const float baseline : {100.F, 120.F, 140.F})
        Offer(*paragraph, MakeRun(50, baseline, u"left", {.width = 230}));
    // The right column has text beside the first and the last line only, so its two lines are 40
    // apart while those on the left are 20 apart. That gap must not push "lower" out of the
    // column.
    Offer(*paragraph->lines.front(), MakeRun(310, 100, u"upper"));
    Offer(*paragraph->lines.back(), MakeRun(310, 140, u"lower"));
    KTextParaList run;
    run.push_back(std::move(paragraph));
    KMultiColumn layout;
    layout.ranges = {{50, 230}, {310, 230}};

    body.SplitIntoColumns(std::move(run), layout, 50, 550);

    ASSERT_EQ(body.children.size(), 1);
    EXPECT_EQ(body.GetText(), u"left\nleft\nleft\nupper\nlower");
}

TEST_F(Section, TakesNumbersBeforeTheTextForTabsAndNotForAColumn)
{
    // Two rows with aligned starts at 50 and 100 look like two columns, but numbers this narrow
    // before a text belong to it, and the gap becomes a tab.
    for (const float baseline : {100.F, 112.F}) {
        Type(50, baseline, u"1.", 10);
        Type(100, baseline, u"An item.");
    }
    // A child that is not a paragraph. The passes have to step over it, and it must still be there
    // at the end.
    body.InsertChildByTop(std::make_unique<KTextSection>());

    EXPECT_THAT(Flow(), ElementsAre("1.\tAn item.", "1.\tAn item."));
    EXPECT_EQ(body.children.front()->GetParaType(), KTextParaType::Section);
}

TEST_F(Section, PlacesAnObjectByTheTextAroundIt)
{
    struct Case {
        KTextRect box;
        bool isPicture;
        bool paintedFirst;
        KTextLayoutMode mode;
    };
    // The text covers 200 to 400 around the baselines 100 and 120. A picture clear below it flows;
    // one beside it is fixed behind. On top of the text, painting order decides between front and
    // behind. The last case is a shape, and it is fixed behind even though it is clear of the
    // text.
    const Case cases[] = {
        {{200, 200, 300, 300}, true, false, KTextLayoutMode::Flowing},
        {{60, 90, 160, 130}, true, false, KTextLayoutMode::FixedBehind},
        {{220, 90, 260, 130}, true, false, KTextLayoutMode::FixedInFront},
        {{220, 90, 260, 130}, true, true, KTextLayoutMode::FixedBehind},
        {{200, 200, 300, 205}, false, false, KTextLayoutMode::FixedBehind},
    };
    for (const auto& [box, isPicture, paintedFirst, mode] : cases) {
        body.Clear();
        Type(200, 100, u"one.");
        Type(200, 120, u"two.");
        KTextObjectPtr object = (isPicture ? MakeImage : MakeShape)(box.left, box.top, box.Width(), box.Height());
        // The origin id gives the painting order. A 1 puts the object before both texts, while its
        // own id puts it after them.
        object->originId = paintedFirst ? 1 : object->id;
        const KTextBase& placed = *object;
        body.AddRun(object);
        body.GetBound();

        body.CollectFloatingObjects(unplaced);

        EXPECT_EQ(placed.layoutMode, mode) << box.left;
        EXPECT_TRUE(unplaced.empty());
    }
}

TEST_F(Section, WritesWhatFloatsInAShapeEvenWhenNoParagraphTakesIt)
{
    const KTextObjectPtr shape = MakeShape(100, 100, 200, 100);
    // At 5 a character this covers 180 to 220, around the middle of the shape at 200, and its
    // height lies around the middle at 150, hence the CENTER below.
    Offer(*shape, MakeRun(180, 153, u"centred."));
    // Sticks out of the shape by 10 on the right, and must be written all the same.
    Offer(*shape, MakeImage(290, 170, 20, 20));

    shape->MergeFloatingObjects();
    shape->Layout(context);
    shape->Convert(document, Root(), context, 0);

    EXPECT_THAT(ParagraphTexts(Root()), ElementsAre("centred."));
    EXPECT_EQ(InSection("count(//hp:drawText//hp:pic)"), "1");
    EXPECT_EQ(InSection("//hp:drawText/hp:subList/@vertAlign"), "CENTER");
}

TEST_F(Section, TheFirstRunInAShapeKeepsItsOwnFormat)
{
    const KTextObjectPtr shape = MakeShape(100, 100, 90, 100);
    Offer(*shape, MakeRun(110, 120, u"bold words", {.font = {.bold = true}}));
    Offer(*shape, MakeRun(110, 132, u"plain word"));

    shape->RegroupParagraphs();
    shape->Layout(context);
    shape->Convert(document, Root(), context, 0);

    EXPECT_THAT(ParagraphTexts(Root()), ElementsAre("bold words plain word"));
    // The space at the end comes from joining the lines and belongs to the first run, so the
    // search has to include it.
    const std::string id = InSection("//hp:subList//hp:run[hp:t='bold words ']/@charPrIDRef");
    EXPECT_EQ(InHeader(fmt::format("count(//hh:charPr[@id={}]/hh:bold)", id)), "1");
}

TEST_F(Section, KeepsTheLinesOfAShapeThatEndedOnPurpose)
{
    // In the wide box the first line ends near 150 of 400, with ample room for the next word, so
    // its breaks are kept as three paragraphs. The narrow box breaks only for lack of room and
    // gives one.
    const std::pair<float, std::vector<std::u16string>> boxes[] = {
        {300, {u"client:\\", u"hd=/tftpboot:\\", u"ha=0123456789AB:"}},
        // Each line ends where the next word would no longer fit.
        {100, {u"one two three", u"four five six", u"seven."}},
    };
    for (const auto& [width, lines] : boxes) {
        const KTextObjectPtr shape = MakeShape(100, 100, width, 60);
        for (std::size_t i = 0; i < lines.size(); ++i)
            Offer(*shape, MakeRun(110, 115 + 12 * static_cast<float>(i), lines[i]));
        shape->RegroupParagraphs();
        shape->Layout(context);
        shape->Convert(document, Root(), context, 0);
    }

    EXPECT_THAT(ParagraphTexts(Root()),
                ElementsAre("client:\\", "hd=/tftpboot:\\", "ha=0123456789AB:", "one two three four five six seven."));
}

TEST_F(Section, PutsTheTextOfABackgroundInOrderWithItsOwn)
{
    KTextObjectPtr background = MakeShape(50, 50, 500, 700);
    Offer(*background, MakeRun(50, 100, u"first."));
    // Ends at 80 on the baseline of "line." at 83, so the two halves of this line come from
    // different owners and must become one.
    Offer(*background, MakeRun(50, 112, u"second"));
    Type(83, 112, u"line.", 25);

    body.AppendObjects(std::move(background));

    EXPECT_THAT(Flow(), ElementsAre("first.", "second line."));
    // The text has moved to the body, so it is not written a second time with the background,
    // which itself is kept.
    EXPECT_FALSE(body.backgroundObject->GetInnerSection()->HasContent());
}

TEST_F(Section, GroupsOverlappingObjectsUntilNoneOverlap)
{
    KTextObjectList list;
    list.push_back(MakeImage(0, 0, 10, 10));
    list.push_back(MakeImage(20, 0, 10, 10));
    list.push_back(MakeImage(30, 0, 10, 10));
    // Covers 5 to 25 and links the first two images, which do not touch each other. The group ends
    // at 30, where the third image begins; touching is not overlapping, so that one stays alone.
    list.push_back(MakeImage(5, 5, 20, 10));

    KTextSection::MakeContainerWithOverlappings(list);

    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0]->GetObjectCount(), 3);
    EXPECT_EQ(list[0]->GetBox(), (KTextRect{0, 0, 30, 15}));
}

} // namespace
