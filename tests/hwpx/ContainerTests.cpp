/*
 * Builds packages through the container, saves and zips them, and reads the result back to check
 * its parts, manifest and page settings. Tests on the shared fixture add sections and pictures,
 * then call Reopen, which saves before it packs, so changes made after that call are not seen.
 * Failing disks are imitated by size limits that last as long as their block. The last two tests
 * create containers of their own in a sandbox and check that no files remain, whether the
 * container was destroyed or never finished.
 */
#include "hwpx/HwpxFixture.h"

#include "support/FileSizeLimit.h"

#include <optional>

namespace {

namespace fs = std::filesystem;
using namespace testing;

// Page sizes are in points and are written as hundredths of a point: 595.28 becomes 59528.
constexpr PageSetup kA4{.width = 595.28F, .height = 841.86F};
// The hex escape ends before the P, which is no hex digit. The bytes are only copied and compared,
// so they need not form a real picture.
constexpr std::string_view kPng = "\x89PNG picture";

using Container = HwpxFixture;

// Gives one value for each child element. A missing attribute yields an empty string, so the
// length of the list is also the number of elements.
std::vector<std::string> Values(pugi::xml_node parent, const char* attribute)
{
    std::vector<std::string> values;
    for (const pugi::xml_node child : parent.children())
        if (child.type() == pugi::node_element)
            values.emplace_back(child.attribute(attribute).value());
    return values;
}

TEST_F(Container, TheTemplateAloneIsASoundPackage)
{
    EXPECT_TRUE(fs::is_empty(container.GetWorkFolder() / "BinData"));
    const PackageReader package = Reopen();

    EXPECT_THAT(package.Faults(), IsEmpty());
    // The empty BinData folder adds no entry, because PackFolder takes regular files only.
    EXPECT_THAT(package.EntryNames(), SizeIs(8));
    EXPECT_EQ(package.Entry("Preview/PrvText.txt"), "\r\n");
    // These counts fix the first free ids that other tests expect: after 5 character properties
    // the next id is 5, after 12 paragraph properties it is 12, and border fills, which count from
    // 1, go on after 2 with 3.
    EXPECT_THAT(Values(package.Header().child("hh:refList"), "itemCnt"),
                ElementsAre("7", "2", "5", "2", "1", "12", "14"));
    EXPECT_EQ(SelectText(package.Root("version.xml"), "@application"), "Vellumix");
    EXPECT_THAT(package.Entry("Contents/section0.xml"),
                StartsWith(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><hs:sec )"));
}

TEST_F(Container, ReadsBackWithEveryKindOfPropertyAndObject)
{
    // The item id is the file name without its extension, which is how the border fill and the
    // picture below refer to it. A reference without a matching item would be reported as a fault.
    ASSERT_TRUE(container.AddBinaryItem(sandbox.Write("그림 1.png", kPng)));
    const int fontId = document.GetFontID({.face = u"Arial", .size = 10});
    document.GetParaPrID({.left = 10, .tabs = std::vector{36.0F}});
    document.GetBorderFillID({.hasImage = true, .imageItemId = u"그림 1"});

    container.AddNewSection(kA4);
    container.AddNewSection(kA4);
    // Objects go into the third section from here on. The second stays untouched, so no texts are
    // expected from it below.
    run = CHwpxDocument::InsertRun(document.GetSection(2).child("hs:sec").child("hp:p"));
    const int fieldId = document.InsertHyperlinkBegin(run, u"https://example.org/");
    document.InsertPicture(run, {0, 0, 100, 100}, u"그림 1", 255, {});
    document.InsertLine(run, {0, 0}, {100, 100}, {}, {});
    document.InsertPolygon(run, std::vector<HwpPoint>{{0, 0}, {9, 0}, {0, 9}}, kWhite, {}, {});
    document.InsertTextBox(run, {0, 0, 100, 100}, fontId, u"한글 text", {});
    document.InsertHyperlinkEnd(run, fieldId);

    const PackageReader package = Reopen();
    EXPECT_THAT(package.Faults(), IsEmpty());
    ASSERT_THAT(package.Sections(), SizeIs(3));
    EXPECT_THAT(ParagraphTexts(package.Section(1)), IsEmpty());
    EXPECT_THAT(ParagraphTexts(package.Section(2)), ElementsAre("한글 text"));
    EXPECT_EQ(package.Entry("BinData/그림 1.png"), kPng);
}

TEST_F(Container, ListsPartsInTheOrderOfTheirAddition)
{
    container.AddNewSection(kA4);
    ASSERT_TRUE(container.AddBinaryItem(sandbox.Write("folder/picture.png", kPng)));
    // Going up to section11 tells order of addition from order by name, which would put section10
    // before section2. The template lists 3 items, so section1 is at index 3, the picture at 4 and
    // sections 2 to 11 at 5 to 14.
    for (int section = 2; section <= 11; ++section)
        container.AddNewSection(kA4);

    const PackageReader package = Reopen();
    EXPECT_THAT(package.Faults(), IsEmpty());
    const pugi::xml_node contents = package.Root("Contents/content.hpf");
    const std::vector<pugi::xml_node> items = SelectAll(contents, "opf:manifest/opf:item");
    ASSERT_THAT(items, SizeIs(15));
    EXPECT_EQ(Markup(items[4]),
              "<opf:item id='picture' href='BinData/picture.png' media-type='image/jpeg' isEmbeded='1'/>");
    EXPECT_EQ(Markup(items[14]),
              "<opf:item id='section11' href='Contents/section11.xml' media-type='application/xml'/>");
    EXPECT_THAT(Values(contents.child("opf:spine"), "idref"), AllOf(SizeIs(13), Not(Contains("picture"))));
}

TEST_F(Container, GivesEachSectionItsOwnPage)
{
    container.SetPageSetup({.width = 595.28F,
                            .height = 841.86F,
                            .leftMargin = 85.04F,
                            .bottomMargin = 29.7F,
                            .rightMargin = 20,
                            .topMargin = 41.7F,
                            .header = 1,
                            .footer = 2});
    // The wide page is written with its sides swapped, 59500 by 84200, and marked NARROWLY. A
    // square page counts as upright and stays WIDELY.
    container.AddNewSection({.width = 842, .height = 595});
    container.AddNewSection({.width = 500, .height = 500});

    const PackageReader package = Reopen();
    EXPECT_EQ(Markup(package.Section(0).select_node("//hp:pagePr").node()),
              "<hp:pagePr landscape='WIDELY' width='59528' height='84186' gutterType='LEFT_ONLY'>"
              "<hp:margin header='100' footer='200' gutter='0' left='8504' right='2000' top='4170' "
              "bottom='2970'/></hp:pagePr>");
    const std::string paper = "concat(//hp:pagePr/@landscape, ' ', //hp:pagePr/@width, ' ', //hp:pagePr/@height)";
    EXPECT_EQ(SelectText(package.Section(1), paper), "NARROWLY 59500 84200");
    EXPECT_EQ(SelectText(package.Section(2), paper), "WIDELY 50000 50000");
}

TEST_F(Container, NeitherListsNorPacksAPictureThatWasNotCopied)
{
    EXPECT_FALSE(container.AddBinaryItem(sandbox.Path("missing.png")));
    // The source is written before the limit applies, so it is the copying of its 5000 bytes that
    // fails at 1000.
    const fs::path large = sandbox.Write("large.png", std::string(5000, 'x'));
    {
        const FileSizeLimit fullDisk(1000);
        EXPECT_FALSE(container.AddBinaryItem(large));
    }

    const PackageReader package = Reopen();
    EXPECT_THAT(package.Faults(), IsEmpty());
    // The template alone lists 3 items, so neither failed picture left one behind.
    EXPECT_EQ(SelectText(package.Root("Contents/content.hpf"), "count(//opf:item)"), "3");
}

TEST_F(Container, ReportsAPartThatWasNotSaved)
{
    {
        const FileSizeLimit fullDisk(10'000);
        EXPECT_THAT([&] { container.SaveXmlFiles(); }, FailsWith(HasSubstr("header.xml")));
    }
    container.AddNewSection(kA4);
    // A folder in the place of the file makes just this part fail, now that the size limit is
    // gone.
    fs::create_directory(container.GetWorkFolder() / "Contents/section1.xml");
    EXPECT_THAT([&] { container.SaveXmlFiles(); }, FailsWith(HasSubstr("section1.xml")));
}

TEST(ContainerFiles, GoWithTheContainer)
{
    const Sandbox sandbox;
    // The optional lets the test destroy the container while the sandbox still exists to be
    // searched.
    std::optional<CHWPXContainer> container(std::in_place);
    container->AddNewSection(kA4);
    container->SaveXmlFiles();
    // Without files at this point, the check after the reset would prove nothing.
    EXPECT_THAT(sandbox.Leftovers(), Not(IsEmpty()));

    container.reset();
    EXPECT_THAT(sandbox.Leftovers(), IsEmpty());
}

// An object whose constructor throws never gets its destructor called, so the files already made
// must be removed in some other way.
TEST(ContainerFiles, AreNotLeftByAFailedConstruction)
{
    const Sandbox sandbox;
    // The first limit stops the template file, the second the unpacking of its header.
    for (const auto& [limit, message] : {std::pair{100, "template"}, {20'000, "파일을 생성할 수 없습니다."}}) {
        const FileSizeLimit fullDisk(limit);
        EXPECT_THAT([] { CHWPXContainer container; }, FailsWith(HasSubstr(message)));
        EXPECT_THAT(sandbox.Leftovers(), IsEmpty());
    }
}

} // namespace
