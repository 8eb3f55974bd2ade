/*
 * Checks how pages and text sections reach the document. A recording section stands in for real
 * text and shows which context a polygon hands on, real pages go through their layout into
 * sections of the package, and pages without a usable section are refused.
 */
#include "hwpx/HwpxFixture.h"

#include "analysis/flow/KTextSection.h"
#include "analysis/page/KTextPage.h"
#include "hwpx/XmlElement.h"
#include "layout/KTextLayoutContext.h"

namespace {

using namespace testing;

using PageWriting = HwpxFixture;

/// Keeps the context in which it is written.
struct RecordingSection : KTextSection {
    bool HasContent() const override { return hasContent; }

    // Adds an element to mark its place and copies the context, so the values can be checked after
    // the call.
    void Convert(CHwpxDocument&, pugi::xml_node node, KTextLayoutContext& context, WriterFlags) override
    {
        AppendElement(node, "hp:subList");
        seen = context;
    }

    bool hasContent = false;
    KTextLayoutContext seen;
};

TEST_F(PageWriting, PolygonGetsATextBlockOnlyForContent)
{
    RecordingSection section;
    section.marginLeft = 1;
    section.marginTop = 2;
    section.marginRight = 2.83F;
    section.marginBottom = 4;
    KTextLayoutContext context(10, 20, 300, 400);
    context.textBoxOffsetX = 5;
    context.textBoxOffsetY = 7;
    const auto writePolygon = [&] {
        // One point at the origin is enough, as only the order of the children and the text block
        // matter.
        document.InsertPolygon(run, std::vector<HwpPoint>(1), {}, {}, {}, {.section = &section, .context = &context});
        return run.last_child();
    };

    EXPECT_THAT(ChildNames(writePolygon()), HasSubstr("hp:shadow hc:pt"));
    section.hasContent = true;
    EXPECT_THAT(ChildNames(writePolygon()), HasSubstr("hp:shadow hp:drawText hc:pt"));
    // Margins are written in hundredths: 2.83 becomes 283.
    EXPECT_EQ(Markup(run.last_child().child("hp:drawText")),
              "<hp:drawText editable='0' lastWidth='0'><hp:subList/>"
              "<hp:textMargin left='100' top='200' right='283' bottom='400'/></hp:drawText>");
    const KTextLayoutContext& seen = section.seen;
    // The offsets of the text box are added to the edges, 10 + 5 = 15 and 20 + 7 = 27, and then
    // set to 0 so that nested text does not apply them twice.
    EXPECT_THAT((std::vector{seen.left, seen.top, seen.textBoxOffsetX, seen.textBoxOffsetY}),
                ElementsAre(15, 27, 0, 0));
}

TEST_F(PageWriting, EachPageGoesIntoASectionOfItsOwn)
{
    KTextPage page;
    for (const int index : {0, 1, 2}) {
        // The middle page stays empty but must still get its section, or the third page would end
        // up in the second one.
        if (index != 1)
            page.AddLine({100, 100}, {200, 300}, {}, {});
        page.PostProcessing();
        page.PrepareLayout();
        page.Layout();
        container.AddPage(index, page.GetPageSetup(), page);
        // The same page object is used for all three; without clearing, the line of the first page
        // would show up again in the later sections.
        page.Clear();
    }

    const PackageReader package = Reopen();
    EXPECT_THAT(package.Faults(), IsEmpty());
    const auto hasLines = [](int count) {
        return ResultOf([](pugi::xml_node section) { return SelectAll(section, "//hp:line"); }, SizeIs(count));
    };
    EXPECT_THAT(package.Sections(), ElementsAre(hasLines(1), hasLines(0), hasLines(1)));
}

TEST_F(PageWriting, NeedsASectionWithAParagraph)
{
    KTextPage page;
    // A new document has no section to write to.
    EXPECT_FALSE(CHwpxDocument().WritePage(page));
    // The fixture's own section has a paragraph, but the section loaded last is the one that
    // counts, and it has none.
    document.LoadSection(sandbox.Write("bare.xml", "<hs:sec/>"));
    EXPECT_FALSE(document.WritePage(page));
}

} // namespace
