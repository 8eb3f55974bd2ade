/*
 * Sends markup characters, control characters, lone surrogates and line breaks through a
 * hyperlink, a font face and a text box, then saves and reopens the package to see that its XML is
 * well formed and which characters came back.
 */
#include "hwpx/HwpxFixture.h"

#include "hwpx/XmlElement.h"

namespace {

using namespace std::string_literals;
using namespace testing;

using TextSafety = HwpxFixture;

TEST_F(TextSafety, AnyTextFaceAndUrlGiveWellFormedParts)
{
    struct Case {
        std::u16string given;
        std::string inText;
        std::string inAttribute = inText;
    };
    // Control characters below the space, lone surrogates, U+FFFE and U+FFFF vanish. CR and LF
    // become a space each in text but come back unchanged from an attribute, and a tab stays in
    // both.
    const std::vector<Case> cases{
        {u"<a b=\"c\">&amp;']]>", "<a b=\"c\">&amp;']]>"},
        {u"a\0b\x01\x0B\x1F-"s, "ab-"},
        {u"a\xD800-\xDC00\xFFFE\xFFFF", "a-"},
        {u"한\U0001F600\uFFFD\x7F\x85", "한\U0001F600\uFFFD\x7F\u0085"},
        {u"  ", "  "},
        {u" a\tb\r\nc ", " a\tb  c ", " a\tb\r\nc "},
    };
    for (const Case& each : cases) {
        const pugi::xml_node own = document.InsertRun(run.parent());
        const int fieldId = document.InsertHyperlinkBegin(own, each.given);
        document.InsertTextBox(own, {}, document.GetFontID({.face = each.given}), each.given, {});
        document.InsertHyperlinkEnd(own, fieldId);
    }

    const PackageReader package = Reopen();
    EXPECT_THAT(package.Faults(), IsEmpty());
    for (std::size_t index = 0; index < cases.size(); ++index) {
        // The bracket closes the one that opens each query, so that the position counts over the
        // whole part and not within one parent. XPath counts from 1.
        const std::string nth = ")[" + std::to_string(index + 1) + "]";
        EXPECT_EQ(package.Paragraphs().at(index), cases[index].inText);
        EXPECT_EQ(SelectText(package.Section(0), "(//*[@name='Path']" + nth), cases[index].inText);
        EXPECT_EQ(SelectText(package.Header(), "(//hh:font[@id > 1]/@face" + nth), cases[index].inAttribute);
    }
}

TEST_F(TextSafety, NarrowTextIsCheckedToo)
{
    // The stray byte FF becomes U+FFFD, whereas 01 and the encoded U+FFFE are dropped.
    EXPECT_EQ(XmlValue("a\x01\xFF한\xEF\xBF\xBE").Text(), "a\uFFFD한");
}

TEST_F(TextSafety, NothingIsWrittenAroundATab)
{
    const pugi::xml_node text = AppendElement(run, "hp:t");
    AppendElement(text, "hp:tab");
    AppendText(text, u"a");
    AppendElement(text, "hp:tab");
    EXPECT_THAT(Reopen().Paragraphs(), ElementsAre("\ta\t"));
}

} // namespace
