/*
 * Writes single objects into the run of the fixture and compares the XML that results. Each
 * insertion appends to the same run, and the helpers look only at its last child, so a check must
 * follow its insertion before the next object is written. Nothing is saved or zipped here.
 * Coordinates are plain integers in the expected markup, and the flags of the placement decide how
 * an object is wrapped, anchored and measured.
 */
#include "hwpx/HwpxFixture.h"

#include "hwpx/XmlElement.h"

#include <limits>

namespace {

using namespace testing;

// The negative y and the odd width bring out the conversions: vertOffset is written unsigned, as
// 4294967296 - 250 = 4294967046, and the center of the rotation is cut to 5001 / 2 = 2500.
constexpr HwpBox kBox{.x = 100, .y = -250, .width = 5001, .height = 300};
const std::vector<HwpPoint> kTriangle{{100, 100}, {300, 100}, {200, 250}};
// The children that surround the specific ones of an object. The tail starts with a blank and the
// head ends without one, so whatever is put between them must start with a blank too.
const std::string kHead = "hp:offset hp:orgSz hp:curSz hp:flip hp:rotationInfo hp:renderingInfo";
const std::string kTail = " hp:sz hp:pos hp:outMargin hp:shapeComment";

class Elements : public HwpxFixture {
protected:
    /// The values of the attributes that the expression finds in the object written last, separated by blanks.
    std::string Values(const char* xpath) const
    {
        // Sorting puts the attributes in document order, so the expected strings follow the order
        // of writing and not that of the terms in the expression. Attributes that do not exist
        // leave no gap.
        pugi::xpath_node_set found = run.last_child().select_nodes(xpath);
        found.sort();
        std::string values;
        for (const pugi::xpath_node& each : found)
            values += (values.empty() ? "" : " ") + std::string(each.attribute().value());
        return values;
    }

    std::string Children() const { return ChildNames(run.last_child()); }
};

TEST_F(Elements, PictureIsWrittenInFull)
{
    // The opacity of 200 is written as its complement, alpha 255 - 200 = 55.
    document.InsertPicture(run, kBox, u"picture", 200, {.flags = WRITE_ON_PAGE | WRITE_IN_FRONT, .zOrder = 7});

    EXPECT_EQ(MarkupWithoutIds(run.last_child()),
              "<hp:pic id='#' zOrder='7' numberingType='PICTURE' textWrap='IN_FRONT_OF_TEXT' textFlow='BOTH_SIDES' "
              "lock='0' dropcapstyle='None' href='' groupLevel='0' instid='#' reverse='0'>"
              "<hp:offset x='100' y='-250'/><hp:orgSz width='5001' height='300'/><hp:curSz width='5001' height='300'/>"
              "<hp:flip horizontal='0' vertical='0'/>"
              "<hp:rotationInfo angle='0' centerX='2500' centerY='150' rotateimage='1'/><hp:renderingInfo>"
              "<hc:transMatrix e1='1' e2='0' e3='0' e4='0' e5='1' e6='0'/>"
              "<hc:scaMatrix e1='1' e2='0' e3='0' e4='0' e5='1' e6='0'/>"
              "<hc:rotMatrix e1='1' e2='0' e3='0' e4='0' e5='1' e6='0'/></hp:renderingInfo>"
              "<hp:imgRect><hc:pt0 x='0' y='0'/><hc:pt1 x='5001' y='0'/><hc:pt2 x='5001' y='300'/>"
              "<hc:pt3 x='0' y='300'/></hp:imgRect><hp:imgClip left='0' right='0' top='0' bottom='0'/>"
              "<hp:inMargin left='0' right='0' top='0' bottom='0'/>"
              "<hc:img binaryItemIDRef='picture' bright='0' contrast='0' effect='REAL_PIC' alpha='55'/><hp:effects/>"
              "<hp:sz width='5001' widthRelTo='ABSOLUTE' height='300' heightRelTo='ABSOLUTE' protect='0'/>"
              "<hp:pos treatAsChar='0' affectLSpacing='0' flowWithText='1' allowOverlap='1' holdAnchorAndSO='0' "
              "vertRelTo='PAPER' horzRelTo='PAPER' vertAlign='TOP' horzAlign='LEFT' vertOffset='4294967046' "
              "horzOffset='100'/><hp:outMargin left='0' right='0' top='0' bottom='0'/>"
              "<hp:shapeComment>PDF에서 변환된 그림입니다.</hp:shapeComment></hp:pic>");
}

TEST_F(Elements, FlagsDecideWrapAndAnchor)
{
    // Each string holds the wrap, treatAsChar, allowOverlap and vertRelTo, as far as they are
    // written. Objects treated as a character have no vertRelTo, and members of a group have no
    // position at all. With both anchor flags set, the page wins over the paragraph.
    const std::vector<std::pair<WriterFlags, std::string>> cases{
        {0, "BEHIND_TEXT 1 0"},
        {WRITE_IN_PARAGRAPH, "BEHIND_TEXT 0 1 PARA"},
        {WRITE_IN_PARAGRAPH | WRITE_ON_PAGE, "BEHIND_TEXT 0 1 PAPER"},
        {WRITE_IN_GROUP, "TOP_AND_BOTTOM"},
        {WRITE_IN_GROUP | WRITE_IN_FRONT, "IN_FRONT_OF_TEXT"},
    };
    for (const auto& [flags, expected] : cases) {
        document.InsertLine(run, {}, {}, {}, {.flags = flags});
        EXPECT_EQ(Values("@textWrap | hp:pos/@treatAsChar | hp:pos/@allowOverlap | hp:pos/@vertRelTo"), expected);
    }
}

TEST_F(Elements, GroupMembersAreMovedByTheirMatrixButForTextBoxes)
{
    const ShapePlacement member{.flags = WRITE_IN_GROUP, .groupLevel = 2};
    // For a member of a group this gives numbering, level, current width and height, and the shift
    // in x and y. The width from hp:sz comes last and is present for text boxes only, hence the
    // seventh value below.
    const char* const placement =
        "@numberingType | @groupLevel | hp:curSz/@* | */hc:transMatrix/@e3 | */hc:transMatrix/@e6 | hp:sz/@width";

    document.InsertPicture(run, kBox, u"picture", 255, member);
    EXPECT_EQ(Values(placement), "NONE 2 0 0 100 -250");
    document.InsertPolygon(run, kTriangle, {}, {}, member);
    // The shift of a polygon is the top left corner of its bounding box, here 100, 100.
    EXPECT_EQ(Values(placement), "NONE 2 0 0 100 100");
    document.InsertTextBox(run, kBox, -1, u"text", member);
    EXPECT_EQ(Values(placement), "NONE 2 0.000000 0.000000 0 0 5001");
}

TEST_F(Elements, LineIsMeasuredFromItsBoxAndNoThinnerThanItsPen)
{
    // The line runs from right to left, so its box begins at the smaller x, 1000, and the start
    // point lies 2000 inside it. The height of 0 is raised to 33, the width of the pen. Colors
    // keep red in the low byte, so 0xFF becomes #ff0000.
    document.InsertLine(run, {3000, 500}, {1000, 500}, {.color = 0xFF, .type = LineType::Dash}, {});

    EXPECT_EQ(Children(), kHead + " hp:lineShape hp:shadow hc:startPt hc:endPt" + kTail);
    EXPECT_EQ(Values("hp:offset/@* | hp:orgSz/@*"), "1000 500 2000 33");
    EXPECT_EQ(Values("hc:startPt/@* | hc:endPt/@*"), "2000 0 0 0");
    EXPECT_EQ(Values("hp:lineShape/@*[position() <= 3]"), "#ff0000 33 DASH");
}

TEST_F(Elements, PolygonIsMeasuredFromItsBoxUnlessItHasNoOffset)
{
    const char* const geometry = "hp:offset/@* | hp:orgSz/@* | hc:pt/@*";

    document.InsertPolygon(run, kTriangle, 0x00FF00, {.width = 0.1F}, {});
    EXPECT_EQ(Children(), kHead + " hp:lineShape hc:fillBrush hp:shadow hc:pt hc:pt hc:pt" + kTail);
    // The size is the extent plus 1: 300 - 100 + 1 = 201 and 250 - 100 + 1 = 151. The points are
    // relative to the corner, so 200, 250 becomes 100, 150.
    EXPECT_EQ(Values(geometry), "100 100 201 151 0 0 200 0 100 150");
    EXPECT_EQ(Values("hc:fillBrush/hc:winBrush/@*"), "0 #000000 #00ff00");

    // Without an offset the points keep their coordinates and the offset is 0, while the size
    // stays the same. No fill color means no brush.
    document.InsertPolygon(run, kTriangle, {}, {}, {.flags = WRITE_NO_OFFSET});
    EXPECT_EQ(Values(geometry), "0 0 201 151 100 100 300 100 200 250");
    EXPECT_THAT(Children(), Not(HasSubstr("hc:fillBrush")));

    // A single point has no extent, and the added 1 keeps its size from being 0.
    document.InsertPolygon(run, std::vector<HwpPoint>{{5, 6}}, {}, {.width = 0}, {});
    EXPECT_EQ(Values(geometry), "5 6 1 1 0 0");
}

TEST_F(Elements, WildCoordinatesStayIntegers)
{
    using Limits = std::numeric_limits<float>;
    // NaN counts as 0, and infinite or huge values stop at 500000000. The width stops there as
    // well, and the height of 0 is raised to that of the pen.
    document.InsertLine(run, {-Limits::infinity(), Limits::quiet_NaN()}, {Limits::max(), Limits::quiet_NaN()}, {}, {});
    EXPECT_EQ(Values("hp:offset/@* | hp:orgSz/@*"), "-500000000 0 500000000 33");
}

TEST_F(Elements, TextBoxHoldsOneRunInItsFont)
{
    document.InsertTextBox(run, kBox, document.GetFontID({.face = u"Arial"}), u"text", {});

    EXPECT_EQ(Children(), kHead + " hp:lineShape hp:shadow hp:drawText hc:pt0 hc:pt1 hc:pt2 hc:pt3" + kTail);
    // Offset and current size of a text box are written with six decimals, whereas hp:sz holds
    // integers.
    EXPECT_EQ(Values("hp:offset/@* | hp:curSz/@* | hp:sz/@width"),
              "100.000000 -250.000000 5001.000000 300.000000 5001");
    EXPECT_EQ(Values("hp:lineShape/@*[position() <= 3]"), "#000000 33 NONE");
    // The run refers to character property 5 because the template occupies 0 to 4, and this font
    // is the first one added.
    EXPECT_EQ(MarkupWithoutIds(run.last_child().child("hp:drawText")),
              "<hp:drawText lastWidth='5001.000000' name='' editable='0'><hp:subList id='' textDirection='HORIZONTAL' "
              "lineWrap='SQUEEZE' vertAlign='CENTER' linkListIDRef='0' linkListNextIDRef='0' textWidth='0' "
              "textHeight='0' hasTextRef='0' hasNumRef='0'><hp:p id='#' paraPrIDRef='0' styleIDRef='0' pageBreak='0' "
              "columnBreak='0' merged='0'><hp:run charPrIDRef='5'><hp:t>text</hp:t></hp:run></hp:p></hp:subList>"
              "<hp:textMargin left='0' right='0' top='0' bottom='0'/></hp:drawText>");
}

TEST_F(Elements, GroupsTakeSuccessiveZOrdersAndOnlyOuterOnesAPosition)
{
    // Writes an empty group and returns its values. Both groups are children of the run; the flag
    // alone makes the second an inner one.
    const auto writeGroup = [&](WriterFlags flags) {
        const pugi::xml_node group = AppendElement(run, "hp:container");
        document.SetShapeCommon(group, kBox, flags);
        document.SetShapePosition(group, kBox, flags);
        return Values("@zOrder | @numberingType | hp:offset/@* | hp:orgSz/@* | hp:curSz/@* | */hc:transMatrix/@e3 | "
                      "hp:pos/@horzOffset");
    };
    EXPECT_EQ(writeGroup(WRITE_ON_PAGE), "0 PICTURE 0 0 5001 300 0 0 0 100");
    // The z-order goes on from the first group. The missing last value shows that an inner group
    // gets no hp:pos.
    EXPECT_EQ(writeGroup(WRITE_IN_GROUP), "1 PICTURE 0 0 5001 300 0 0 0");
}

TEST_F(Elements, HyperlinkEndsReferToTheirOwnBeginning)
{
    const int first = document.InsertHyperlinkBegin(run, u"");
    const int second = document.InsertHyperlinkBegin(run, u"https://한글.kr/?a&b");
    EXPECT_NE(first, second);
    EXPECT_EQ(Values("hp:fieldBegin/@id"), std::to_string(second));
    // The Command parameter is the address followed by its own numbers, and the ampersand is
    // escaped once in both places.
    EXPECT_EQ(MarkupWithoutIds(run.last_child()),
              "<hp:ctrl><hp:fieldBegin id='#' type='HYPERLINK' fieldid='627600491' zorder='-1' dirty='1' editable='0' "
              "name=''><hp:parameters name='' cnt='6'><hp:integerParam name='Prop'>0</hp:integerParam>"
              "<hp:stringParam name='Command'>https://한글.kr/?a&amp;b;1;0;0;</hp:stringParam>"
              "<hp:stringParam name='Path'>https://한글.kr/?a&amp;b</hp:stringParam>"
              "<hp:stringParam name='Category'>HWPHYPERLINK_TYPE_URL</hp:stringParam>"
              "<hp:stringParam name='TargetType'>HWPHYPERLINK_TARGET_BOOKMARK</hp:stringParam>"
              "<hp:stringParam name='DocOpenType'>HWPHYPERLINK_JUMP_CURRENTTAB</hp:stringParam>"
              "</hp:parameters></hp:fieldBegin></hp:ctrl>");

    // Ending the first link after the second has begun shows that the id passed in counts, not the
    // latest beginning.
    document.InsertHyperlinkEnd(run, first);
    EXPECT_EQ(Values("hp:fieldEnd/@*"), "627600491 " + std::to_string(first));
}

} // namespace
