/*
 * Checks where objects end up on a written page: in the flowing text in reading order, or fixed at
 * a position. The tests place objects through the fixture, run the post-processing alone or the
 * whole of Write, and then read the page's lists, the section's XML or the log. Many cases put two
 * objects just on either side of a limit, so their coordinates matter to a tenth of a point and
 * should not be rounded.
 */
#include "analysis/PageFixture.h"

#include "analysis/page/KReadingOrder.h"
#include "layout/ObjectLists.h"

#include <random>

namespace {

using namespace testing;

using PageLayout = PageFixture;

TEST_F(PageLayout, OrdersAsAPlainInsertionDoes)
{
    std::mt19937 random(1);
    const auto pick = [&](unsigned limit) { return static_cast<float>(random() % limit); };
    const float sizes[] = {6, 9, 13.5F, 40};
    for (int i = 0; i < 600; ++i)
        Text(10 + pick(60), 50 + pick(3000) / 10, u"ab", {.size = sizes[random() % 4]});
    // Heights run from 0 to 49, so flat images and ones that span several text lines both occur.
    for (int i = 0; i < 200; ++i)
        Image(KTextRect::FromSize(10 + pick(60), 40 + pick(3000) / 10, 5, pick(50)));

    KReadingOrder order;
    KTextObjectList expected;
    const auto insert = [&](const KTextBase& object, unsigned flags) {
        // Each list gets a clone of its own, because comparing can mark runs as scripts and one
        // list must not see the marks of the other.
        order.Insert(object.Clone(), flags);
        KTextObjectPtr clone = object.Clone();
        // The reference is taken before the pointer is moved away, as the comparison below still
        // needs the object.
        KTextBase& inserted = *clone;
        // This is the plain insertion: a scan from the front to the first object that the new one
        // has to precede.
        InsertBeforeFirst(expected, std::move(clone),
                          [&](KTextBase& other) { return inserted.CompareOrder(other, flags) > 0; });
    };
    for (const auto& text : page.GetTexts())
        insert(*text, ORDER_READING | ORDER_MARK_SCRIPTS);
    for (const auto& shape : page.GetShapes())
        insert(*shape, ORDER_READING);

    const auto describe = [](const KTextObjectList& list) {
        std::vector<std::pair<int, unsigned>> idsAndAttributes;
        for (const auto& object : list) {
            const KTextRun* run = ObjectCast<KTextRun>(object.get());
            idsAndAttributes.emplace_back(object->id, run ? run->attributes : 0);
        }
        return idsAndAttributes;
    };
    // Without a marked script in the sample, the comparison below would say nothing about the
    // attributes.
    ASSERT_THAT(describe(expected), Contains(Pair(_, Ne(0U))));
    EXPECT_EQ(describe(order.TakeObjects()), describe(expected));
}

TEST_F(PageLayout, WritesTextsInReadingOrderWithTheirScripts)
{
    Text(100, 300, u"Last.");
    // Starts 1 point after the "x", which ends at 140, and stands 3 above its baseline. It must
    // follow without a space and be marked as a superscript, although it was added earlier.
    Text(141, 97, u"2", {.size = 6});
    Text(100, 100, u"First is x", {.size = 9, .width = 40});
    page.PostProcessing();

    EXPECT_EQ(page.GetBody().GetText(), u"First is x2\nLast.");
    std::vector<KTextBase*> objects;
    page.GetBody().CollectObjects(objects);
    EXPECT_EQ(dynamic_cast<const KTextRun&>(*objects.at(1)).attributes, CHAR_SUPERSCRIPT);
}

TEST_F(PageLayout, FixesWhatOverlapsMost)
{
    // The picture collides with three texts, so fixing it alone frees them all. In the pairs
    // below, "barely" and "really" both end at 130: an overlap of 3 points is let pass, and one of
    // 3.1 fixes both texts. That makes the 3 objects of the log.
    Image({100, 100, 400, 200});
    Text(110, 120, u"One.");
    Text(110, 150, u"Two.");
    Text(110, 180, u"Three.");
    Text(100, 300, u"barely");
    Text(127, 304, u"touching");
    Text(100, 400, u"really");
    Text(126.9F, 404, u"colliding");
    const pugi::xml_node section = Write();

    EXPECT_THAT(sandbox.Log(), AllOf(HasSubstr(",Total 3 objects are overlapped\n"),
                                     HasSubstr(",Object overlapped (Text:id=2, Image:id=1)\n")));
    EXPECT_THAT(ParagraphTexts(section.select_node("//hp:rect").node()), ElementsAre("really"));
    EXPECT_EQ(SelectText(section, "count(//hp:rect)"), "2");
    EXPECT_EQ(SelectText(section, "//hp:pic/hp:pos/@treatAsChar"), "0");
}

TEST_F(PageLayout, FixesAHeapOfObjectsWithoutLoggingEveryPair)
{
    // The lines all meet at 400,500, which makes over three million overlapping pairs. The limit
    // on the log leaves less than two characters for each pair.
    constexpr int kCount = 2500;
    for (int i = 0; i < kCount; ++i)
        Line(100, 100 + static_cast<float>(i) / 100, 400, 500);
    const pugi::xml_node section = Write();

    EXPECT_EQ(SelectText(section, "count(//hp:line[hp:pos/@treatAsChar = 0])"), std::to_string(kCount));
    EXPECT_LT(sandbox.Log().size(), 5'000'000U);
}

TEST_F(PageLayout, FixesWhatLiesAboveOrBelowTheTextArea)
{
    // "Head" ends at 120 where "er" begins, so they become one text. The box of "high" ends at
    // 47.6 and is fixed, that of "flows" ends at 47.8 and is not. "level" starts lower than
    // "flows" but ends at 46.4 and is fixed, so the top edge does not decide. At the foot, a top
    // of 764.2 flows and one of 764.4 is fixed.
    Text(100, 20, u"Head");
    Text(120, 20, u"er");
    Text(100, 45.6F, u"high");
    Text(300, 45.6F, u"level", {.size = 4});
    Text(400, 45.8F, u"flows");
    Text(10, 772.2F, u"too");
    Text(300, 772.4F, u"low");
    page.PostProcessing();

    EXPECT_THAT(FixedTexts(), ElementsAre(u"Header", u"high", u"level", u"low"));
    EXPECT_EQ(page.GetBody().GetText(), u"flows\ntoo");
}

TEST_F(PageLayout, FindsTheMarginsFromTheFlowingText)
{
    const struct {
        KTextRect content;
        float left, right, bottom;
    } cases[] = {{{100, 100, 400, 110}, 85.04F, 42.52F, 29.7F},
                 {{40, 100, 550, 110}, 40, 25, 29.7F},
                 {{2, 760, 585, 770}, 10, 10, 14}};
    for (const auto& [content, left, right, bottom] : cases) {
        page.Clear();
        page.SetPageSize(600, 800);
        Text(content.left, content.bottom - 2, u"text", {.width = content.Width()});
        // A header across the whole page must leave the margins alone, as it does not flow.
        Text(0, 20, u"header", {.width = 600});
        page.PostProcessing();
        EXPECT_THAT(page.GetPageArea(), IsBox(left, 41.7F, 600 - right, 800 - bottom));
    }
}

TEST_F(PageLayout, WritesOnlyMarginsThatFitThePage)
{
    // The font's line reaches far below the box that decides whether the text flows.
    ScriptedObject& deep = hostPage.Text(100, 768, u"deep", {.size = 110});
    // Added directly, because the fixture's helper would derive a box from 680 to 790 from the
    // size. The text area then ends below the page, and the margin is written as 0 instead of a
    // negative number.
    page.AddText({100, 700, 200, 70}, 768, u"deep", deep.TextState(), kBlack, {deep.Handle()});
    EXPECT_EQ(SelectText(Write(), "//hp:pagePr/hp:margin/@bottom"), "0");
    EXPECT_GT(page.GetPageArea().bottom, 800);

    // On a page this small the usual margins would leave no room, so they all become 0.
    page.Clear();
    page.SetPageSize(100, 30);
    Write();
    EXPECT_THAT(page.GetPageSetup(), FieldsAre(100, 30, 0, 0, 0, 0, 0, 0));
}

TEST_F(PageLayout, KeepsAndClosesTheLinksOfFixedTexts)
{
    // The link covers "here" but not "See:", which ends where it begins. The two texts therefore
    // stay apart instead of being joined, and the field must be closed once, before the line
    // segments that end the paragraph.
    page.AddHyperLink({120, 10, 140, 25}, u"https://example.org/");
    Text(100, 20, u"See:");
    Text(120, 20, u"here");
    const pugi::xml_node section = Write();

    EXPECT_THAT(FixedTexts(), ElementsAre(u"See:", u"here"));
    EXPECT_EQ(SelectText(section, "string(//hp:fieldBegin/following::hp:rect//hp:t)"), "here");
    EXPECT_EQ(SelectText(section, "count(//hp:fieldEnd[@beginIDRef = //hp:fieldBegin/@id])"), "1");
    EXPECT_EQ(SelectText(section, "name(hp:p/*[last()])"), "hp:linesegarray");
    EXPECT_THAT(sandbox.Log(), HasSubstr(",Annotation rect=(10.00,140.00,25.00,120.00), url=https://example.org/\n"));
}

TEST_F(PageLayout, WritesWhatFloatsInsideAFixedObject)
{
    // The first shape flows, and so takes its content, but is then grouped with one that reaches into the footer.
    Fill(Box(100, 600, 300, 760));
    Fill(Box(250, 740, 400, 795), kBlue);
    Text(110, 620, u"label");
    Image({120, 650, 160, 690});
    PreProcess();
    const pugi::xml_node section = Write();

    // The label and the picture must move along with their shape: each is written once, inside the
    // group.
    ASSERT_THAT(page.GetFixedObjects(), SizeIs(1));
    EXPECT_THAT(ParagraphTexts(section), ElementsAre("label"));
    EXPECT_EQ(SelectText(section, "count(//hp:container//hp:drawText//hp:pic)"), "1");
}

TEST_F(PageLayout, WritesStripesAsOneGroupOnThePage)
{
    // Drawn out of order on purpose, 1 point apart at width 1, so that they lie edge to edge. The
    // group starts half a line width outside, at 99.5 and 199.5, which is written in hundredths of
    // a point.
    for (const float y : {201.0F, 200.0F, 202.0F})
        Line(100, y, 300, y);
    Text(100, 100, u"body");
    PreProcess();
    const pugi::xml_node section = Write();

    EXPECT_EQ(SelectText(section, "count(//hp:line)"), "3");
    EXPECT_EQ(SelectText(section, "count(hp:p[1]/hp:run/hp:container/hp:line)"), "3");
    const pugi::xml_node position = section.select_node("//hp:container/hp:pos").node();
    EXPECT_EQ(SelectText(position, "concat(@vertRelTo, ' ', @horzOffset, ' ', @vertOffset)"), "PAPER 9950 19950");
    EXPECT_THAT(ParagraphTexts(section), ElementsAre("body"));
}

TEST_F(PageLayout, KeepsAPagePictureFixedAlthoughItWouldFlow)
{
    // Nothing overlaps the picture and it lies within the text area, so the placement alone keeps
    // it fixed.
    page.AddImage({100, 100, 50, 50}, "page.png", {}, KTextPage::ImagePlacement::Fixed);
    EXPECT_EQ(SelectText(Write(), "//hp:pic/hp:pos/@vertRelTo"), "PAPER");
}

} // namespace
