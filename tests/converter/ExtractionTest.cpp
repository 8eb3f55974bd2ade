/*
 * Checks what is taken from each kind of page object: text, path, shading, image, form and link. A
 * test scripts objects on a page, converts it and then compares the package's XML and pictures
 * with the log, which shows values such as boxes and clip numbers before they are written out.
 * Scripted positions count y from the top of the page, whereas matrices act on PDF coordinates,
 * which count from the bottom. Scripted colours have red in the lowest byte, so 0x332211 becomes
 * #112233.
 */
#include "converter/ConverterFixture.h"

#include <limits>

using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;
using testing::UnorderedElementsAre;

namespace {

// These are passed to Logged and must equal the origin in the log exactly, or it finds nothing.
constexpr const char* kTexts = "CPDFToHWPXConverter::InsertTextEx";
constexpr const char* kPaths = "CPDFToHWPXConverter::ConvertPathObject";
constexpr const char* kImages = "CPDFToHWPXConverter::ConvertImageObject";
constexpr float kNotANumber = std::numeric_limits<float>::quiet_NaN();

class Extraction : public ConverterFixture {
protected:
    // Page 0 of every test here. Its height of 800 is what turns a y from the top into one from
    // the bottom.
    ScriptedPage& page = host.AddPage(600, 800);
};

TEST_F(Extraction, MapsAndCountsTheUnitsOfEachCharacter)
{
    // A space that is the whole of a character is not counted, but one that shares its character
    // with other units is: " x" adds one space and one other. Tabs and line feeds become spaces
    // and follow the same rule. The units U+FFFD, U+FFFF and zero vanish from the text yet are
    // counted, which is why the last case has five others for two visible characters.
    const struct {
        std::vector<std::u16string> items;
        std::u16string text;
        int spaces, others;
    } cases[] = {
        {{u"A", u"B", u" "}, u"AB ", 0, 2},
        {{u"fi", u" x", u""}, u"fi x", 1, 3},
        {{u"\t", u"\na"}, u"  a", 1, 1},
        {{u"\uFFFD", u"\uFFFF", {u'\0'}, u"\u00FF", u"\uACFF"}, u"\u00FF\uACFF", 0, 5},
    };
    for (const auto& [items, text, spaces, others] : cases) {
        ScriptedObject& object = page.Text(0, 0, u"");
        for (const std::u16string& item : items)
            object.chars.push_back({item});
        CharacterCounts counts;
        EXPECT_EQ(GetTextObjectString(object.Handle(), &counts), text);
        EXPECT_EQ(std::pair(counts.spaces, counts.others), std::pair(spaces, others));
    }
}

TEST_F(Extraction, AsksAType3FontInItsOwnWay)
{
    // Taking the function away proves that text in a Type 3 font is read without it. The null
    // argument shows that the counts are optional.
    host.functions.Register(HVDFontCharCodeToUnicode, nullptr);
    EXPECT_EQ(GetTextObjectString(page.Text(0, 0, u"abc", {.font = {.type = HVD_FONT_TYPE3}}).Handle(), nullptr),
              u"abc");
}

TEST_F(Extraction, TrimsATextAndNarrowsItsBoxToTheLastGlyph)
{
    // Each glyph is 5 wide, so the box shrinks from 20 to 10 once the two trailing spaces are
    // gone. Texts that are blank or empty leave no paragraph and no log line.
    page.Text(100, 200, u"AB  ", {.color = 0x332211});
    page.Text(100, 300, u"   ");
    page.Text(100, 400, u"");

    EXPECT_THAT(Convert().Paragraphs(), ElementsAre("AB"));
    EXPECT_THAT(Logged(kTexts), ElementsAre(AllOf(StartsWith("(left=100.00,top=192.00,w=10.00, h=10.00, base=200.00, "),
                                                  EndsWith(")AB"))));
    EXPECT_EQ(SelectText(package->Header(), "//hh:charPr[last()]/@textColor"), "#112233");
}

TEST_F(Extraction, UsesTheFontsSpaceOnPagesWithoutCountedSpaces)
{
    // The item " b" holds a space that counts, whereas the space in "a b" is a character of its
    // own and does not. As long as both texts have the same size, the last entry in the header
    // says 0; giving the second one size 11 brings a separate entry, which says 1.
    page.Text(100, 200, u"ab").chars[1].text = u" b";
    host.AddPage().Text(100, 200, u"a b");

    Convert();
    EXPECT_EQ(SelectText(package->Header(), "//hh:charPr[last()]/@useFontSpace"), "0");
    host.pages[1].objects[0].fontSize = host.pages[1].objects[0].charHeight = 11;
    Convert();
    EXPECT_EQ(SelectText(package->Header(), "//hh:charPr[last()]/@useFontSpace"), "1");
}

TEST_F(Extraction, MapsAPathAndItsPenThroughItsMatrix)
{
    // The y of 700 is 100 from the bottom, doubled to 200, which is 600 from the top again. The x
    // of 10 becomes 2 * 10 + 5 = 25, and the pen of 1.5 becomes 3 points, written as 300.
    page.Line(10, 700, 60, 700, {.color = 0x0000FF, .width = 1.5F}).matrix = {2, 0, 0, 2, 5, 0};

    Convert();
    EXPECT_THAT(Logged("KTextPage::AddLine"), ElementsAre(EndsWith("(25.00,600.00,6), (125.00,600.00,2), color=ff")));
    EXPECT_THAT(Values("//hp:line/hp:lineShape/@width"), ElementsAre("300"));
    EXPECT_THAT(Logged(kPaths), IsEmpty());
}

TEST_F(Extraction, DrawsAThinRectangleAsAVisibleLine)
{
    // The first outline is 2 high with a pen of 2, so it becomes a line as thick as both together,
    // 4 points or 400. The filled one becomes a line of its own height, 0.5 points or 50, and its
    // pen width is ignored. With a pen of 1.9 the height of 2 is no longer covered, and the
    // rectangle stays a polygon.
    page.Rectangle(100, 100, 300, 102, {.width = 2});
    page.Rectangle(100, 200, 300, 200.5F, {.color = 0xFF, .width = 1, .filled = true});
    page.Rectangle(100, 300, 300, 302, {.width = 1.9F});

    Convert();
    EXPECT_THAT(Values("//hp:line/hp:lineShape[@style='SOLID']/@width"), UnorderedElementsAre("400", "50"));
    EXPECT_THAT(Values("//hp:polygon"), SizeIs(1));
    EXPECT_THAT(Logged(kPaths), ElementsAre("PathObject point(5), penWidth=4.00, penType=1, penColor=0x0",
                                            "PathObject point(5), fillColor(0xff)",
                                            "PathObject point(5), penWidth=1.90, penType=1, penColor=0x0"));
}

TEST_F(Extraction, DropsPatternsAndDrawsAShadingGrey)
{
    // The rectangle filled with a pattern and the path of a single point leave no polygon, so the
    // one brush found belongs to the shading.
    page.Rectangle(100, 100, 200, 200, {.filled = true}).fillColor.pattern = true;
    page.Path({{100, 250}});
    page.Shading(100, 300, 250, 400);

    Convert();
    EXPECT_THAT(Values("//hp:polygon//hc:winBrush/@faceColor"), ElementsAre("#dfdfdf"));
    EXPECT_THAT(Logged("CPDFToHWPXConverter::ConvertShadingObject"),
                ElementsAre("ImageObject Image (t=300.00, l=100.00, w=150.00, h=100.00)"));
}

TEST_F(Extraction, NumbersOnlyTheClipsThatCanCut)
{
    // A clip rectangle that surrounds its text is left out. The next two begin at x = 105 and cut
    // into texts that start at 100; being equal, they share number 1. The triangle gets number 2
    // although it surrounds its text as well: at y = 402, the lower edge of the glyphs, it still
    // reaches x = 425. Clipped texts do not become paragraphs.
    page.Text(100, 100, u"enclosed").Clip(50, 50, 300, 150);
    page.Text(100, 200, u"cut").Clip(105, 150, 300, 350);
    page.Text(100, 300, u"alike").Clip(105, 150, 300, 350);
    page.Text(100, 400, u"triangle").Clip({{0, 350}, {500, 350}, {0, 700}});
    page.Shading(400, 100, 450, 150).Clip(350, 50, 500, 200);

    EXPECT_THAT(Convert().Paragraphs(), ElementsAre("enclosed"));
    EXPECT_THAT(Logged(kTexts), ElementsAre(EndsWith(")enclosed"), EndsWith("), clipPath=1cut"),
                                            EndsWith("), clipPath=1alike"), EndsWith("), clipPath=2triangle")));
    EXPECT_THAT(Logged("KTextPage::AddShapeClipPath"), SizeIs(3)) << "a shading keeps even an enclosing clip";
}

TEST_F(Extraction, StoresAnImageOnceHoweverOftenItIsDrawn)
{
    // The first and third images have the same pixels and must refer to one stored item, even
    // across pages. The log shows a temporary file deleted for each of the two distinct pictures.
    page.Image(100, 100, 200, 150, ScriptedBitmap::Solid(3, 2, 0x0000FF));
    page.Image(100, 300, 200, 350, ScriptedBitmap::Solid(3, 2, 0x00FF00));
    host.AddPage().Image(100, 100, 300, 300, ScriptedBitmap::Solid(3, 2, 0x0000FF));

    Convert();
    ASSERT_THAT(Pictures(), SizeIs(2));
    EXPECT_THAT(Pictures()[0].pixels, Each(0xFFFF0000));
    EXPECT_THAT(Values("//hp:pic//@binaryItemIDRef"),
                ElementsAre(SelectText(package->Section(1), "//hp:pic//@binaryItemIDRef"), testing::_));
    EXPECT_EQ(Logged(kImages).at(0),
              "ImageObject Image (t=100.00, l=100.00, w=100.00, h=50.00) image width=3, height=-2, Bits=24");
    EXPECT_THAT(Logged("CBaseConverter::deleteTempFiles"), SizeIs(2));
}

TEST_F(Extraction, BringsAnImageAndItsMaskToTheLargerSize)
{
    const struct {
        // Each side is chosen on its own: an image of 4 by 4 with a mask of 8 by 2 gives 8 by 4.
        // The uniform colour and mask let every pixel be compared with one value, 0x55 as alpha
        // over the colour F04020.
        int maskWidth, maskHeight, width, height;
    } cases[] = {{4, 4, 4, 4}, {8, 6, 8, 6}, {2, 2, 4, 4}, {8, 2, 8, 4}};
    for (const auto [maskWidth, maskHeight, width, height] : cases) {
        SCOPED_TRACE(testing::Message() << maskWidth << "x" << maskHeight);
        // Without this the pictures of earlier rounds would be converted again, and the first
        // picture would not be the current one.
        page.objects.clear();
        page.Image(100, 100, 200, 200, ScriptedBitmap::Solid(4, 4, 0x2040F0))
            .Mask(ScriptedBitmap::Gray(maskWidth, maskHeight, 0x55));

        Convert();
        const DecodedPicture picture = Pictures().at(0);
        EXPECT_EQ(std::pair(picture.width, picture.height), std::pair(width, height));
        EXPECT_THAT(picture.pixels, Each(0x55F04020));
    }
}

TEST_F(Extraction, PaintsAnImageMaskInTheFillColour)
{
    // A set bit is painted in the fill colour and a clear bit stays fully transparent. The palette
    // is emptied because the colour has to come from the object, not from the bitmap.
    ScriptedBitmap stencil = ScriptedBitmap::Blank(2, 1, 1);
    stencil.SetPixel(1, 0, 1);
    stencil.palette.clear();
    page.Image(100, 100, 200, 200, stencil).Stencil(0x0010FF);

    Convert();
    EXPECT_THAT(Pictures().at(0).pixels, ElementsAre(0, 0xFFFF1000));
}

TEST_F(Extraction, DropsAnImageThatCannotBeDecodedOrEncodedAndGoesOn)
{
    // The first two images fail while they are being decoded, the other three while they are being
    // stored. In the last one both parts are small, but bringing them to the larger sides would
    // give 20,000 by 20,000 pixels. The text behind them proves that the page goes on.
    page.Image(100, 100, 200, 200).bitmap.reset();
    page.Image(100, 100, 200, 200).dictionary.reset();
    page.Image(100, 100, 200, 200).bitmap->bitsPerPixel = 16;
    page.Image(100, 100, 200, 200, ScriptedBitmap::Blank(1'000'001, 1, 1));
    page.Image(100, 100, 200, 200, ScriptedBitmap::Blank(20'000, 1, 8)).Mask(ScriptedBitmap::Gray(1, 20'000, 0));
    page.Text(100, 300, u"text");

    EXPECT_THAT(Convert().Paragraphs(), ElementsAre("text"));
    EXPECT_THAT(Pictures(), IsEmpty());
    const char* notDecoded = "ImageObject HVDImageLoadDIBitmap fail";
    const char* notStored = "ImageObject Save BMP File fail";
    EXPECT_THAT(Logged(kImages), ElementsAre(notDecoded, notDecoded, notStored, notStored, notStored));
}

TEST_F(Extraction, MovesOnlyAFormsOwnTextsByItsMatrix)
{
    // The matrix moves by 100 to the right and 50 up, so the text at (10, 100) lands at (110, 50).
    // The line and the image keep their positions, and the nested text is moved by neither matrix.
    // A shading inside a form is logged as unhandled, and the whole form counts as one object.
    ScriptedContent& form = page.Form({1, 0, 0, 1, 100, 50});
    form.Text(10, 100, u"moved");
    form.Line(100, 500, 200, 500);
    form.Image(100, 600, 150, 650);
    form.Shading(0, 0, 50, 50);
    form.Form({1, 0, 0, 1, 7, 7}).Text(300, 300, u"nested");

    Convert();
    EXPECT_THAT(Logged(kTexts), ElementsAre(StartsWith("(left=110.00,top=42.00,w=25.00, h=10.00, base=50.00,"),
                                            StartsWith("(left=300.00,top=292.00,")));
    EXPECT_THAT(Logged("KTextPage::AddLine"), ElementsAre(HasSubstr("(100.00,500.00,6)")));
    EXPECT_THAT(Logged(kImages), ElementsAre(HasSubstr("(t=600.00, l=100.00,")));
    EXPECT_THAT(Logged("CPDFToHWPXConverter::ParseFormObject"), ElementsAre("Unhandled object type=4"));
    EXPECT_THAT(Logged("CPDFToHWPXConverter::ConvertTo"),
                AllOf(Contains("FormObject").Times(1), Contains("Page(0) 1 object convert done")));
}

TEST_F(Extraction, TakesOnlyTheLinksThatOpenAnAddress)
{
    page.Text(110, 90, u"link");
    // Three links are spoilt in one way each: another subtype, another action type and no
    // dictionary entries. The fourth is intact and also shows that an address outside ASCII is
    // kept. The logged rectangle starts with top and right, not with left.
    page.Link(100, 72, 200, 100, "https://note.example/").subtype = "Text";
    page.Link(100, 72, 200, 100, "https://jump.example/").dictionary.elements["A"]->actionType = 1;
    page.Link(100, 72, 200, 100, "").dictionary.elements.clear();
    page.Link(100, 72, 200, 100, "https://example.org/한글");

    Convert();
    EXPECT_THAT(Logged("CPDFToHWPXConverter::GetAnnotations"),
                ElementsAre("Annotation rect=(72.00,200.00,100.00,100.00), url=https://example.org/한글"));
    EXPECT_THAT(Values("//hp:fieldBegin//*"), Contains(HasSubstr("example.org/한글")));
}

TEST_F(Extraction, LetsNoInfiniteOrUndefinedNumberReachThePage)
{
    // The value -3e38 is finite, but a float ends near 3.4e38, so doubling it or scaling it to
    // hundredths overflows to infinity.
    for (const float wild : {kNotANumber, std::numeric_limits<float>::infinity(), -3e38F}) {
        page.Text(100, 100, u"lost").box.left = wild;
        page.Text(100, 200, u"base").originY = wild;
        page.Line(100, 300, 200, 300).points[1].x = wild;
        page.Line(100, 400, 200, 400, {.width = wild});
        page.Image(100, 500, 200, 600).box.top = wild;
        page.Shading(300, 500, 400, 600).box.right = wild;
        page.Link(0, 0, wild, 10, "https://example.org/");
    }

    Convert();
    // Each would accept an empty list, so the check for entries makes sure that something was
    // logged under every origin.
    for (const char* origin : {kTexts, kImages, "KTextPage::AddLine", "KTextPage::AddPath", "KTextPage::AddHyperLink"})
        EXPECT_THAT(Logged(origin), AllOf(Not(IsEmpty()), Each(Not(testing::ContainsRegex("nan|inf"))))) << origin;
}

} // namespace
