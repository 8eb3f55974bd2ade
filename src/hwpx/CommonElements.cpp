/*
 * Builds the pieces of XML that drawing objects and paragraphs share: common attributes, size,
 * position, margins, paragraph lists and images. The writer flags choose the wrapping and what a
 * position is measured from. Functions that return a node hand it back for the caller to fill, as
 * InsertTextBox does with a sub-list and its paragraph.
 */
#include "hwpx/CommonElements.h"

#include "hwpx/XmlElement.h"
#include "shell/services/Identifiers.h"

const char* GetTextWrapName(WriterFlags flags)
{
    // Tested first, so an object in front of the text keeps this wrapping even inside a group.
    if (flags & WRITE_IN_FRONT)
        return "IN_FRONT_OF_TEXT";
    return flags & WRITE_IN_GROUP ? "TOP_AND_BOTTOM" : "BEHIND_TEXT";
}

const char* GetVertRelTo(WriterFlags flags)
{
    return flags & WRITE_ON_PAGE ? "PAPER" : "PARA";
}

const char* GetHorzRelTo(WriterFlags flags)
{
    // Both directions share one reference, so an offset is never measured from the paper one way
    // and from the paragraph the other.
    return GetVertRelTo(flags);
}

void SetObjectAttributes(pugi::xml_node object, int zOrder, const char* numberingType, WriterFlags flags)
{
    SetAttributes(object, {{"id", GetRandomID()},
                           {"zOrder", zOrder},
                           {"numberingType", numberingType},
                           {"textWrap", GetTextWrapName(flags)},
                           {"textFlow", "BOTH_SIDES"},
                           {"lock", 0},
                           {"dropcapstyle", "None"}});
}

void AppendSize(pugi::xml_node object, const HwpBox& box, bool protect)
{
    AppendElement(object, "hp:sz",
                  {{"width", box.width},
                   {"widthRelTo", "ABSOLUTE"},
                   {"height", box.height},
                   {"heightRelTo", "ABSOLUTE"},
                   {"protect", protect}});
}

void AppendPosition(pugi::xml_node object, const HwpBox& box, WriterFlags flags, PositionOptions options)
{
    // With neither flag the object stands in the line like a character: treatAsChar is 1, overlap
    // is refused whatever the options say, and vertRelTo and horzRelTo are left out.
    const bool floats = flags & (WRITE_ON_PAGE | WRITE_IN_PARAGRAPH);
    const pugi::xml_node position = AppendElement(object, "hp:pos",
                                                  {{"treatAsChar", !floats},
                                                   {"affectLSpacing", 0},
                                                   {"flowWithText", options.flowWithText},
                                                   {"allowOverlap", floats && options.allowOverlap},
                                                   {"holdAnchorAndSO", 0}});
    // Added between the two groups of attributes to keep a fixed order. If both flags are set,
    // WRITE_ON_PAGE prevails and the object is measured from "PAPER".
    if (floats)
        SetAttributes(position, {{"vertRelTo", GetVertRelTo(flags)}, {"horzRelTo", GetHorzRelTo(flags)}});
    // The format declares the offsets unsigned; readers take a negative one as its two's complement.
    SetAttributes(position, {{"vertAlign", "TOP"},
                             {"horzAlign", "LEFT"},
                             {"vertOffset", static_cast<unsigned>(box.y)},
                             {"horzOffset", static_cast<unsigned>(box.x)}});
}

void AppendMargins(pugi::xml_node parent, const char* name, const HwpMargins& margins)
{
    AppendElement(parent, name,
                  {{"left", margins.left}, {"right", margins.right}, {"top", margins.top}, {"bottom", margins.bottom}});
}

pugi::xml_node AppendSubList(pugi::xml_node parent, const char* lineWrap, VertAlign align)
{
    // The text sizes are written as 0 for every list, so the size of a shape or cell has to come
    // from its other elements.
    return AppendElement(parent, "hp:subList",
                         {{"id", ""},
                          {"textDirection", "HORIZONTAL"},
                          {"lineWrap", lineWrap},
                          {"vertAlign", GetVertAlignName(align)},
                          {"linkListIDRef", 0},
                          {"linkListNextIDRef", 0},
                          {"textWidth", 0},
                          {"textHeight", 0},
                          {"hasTextRef", 0},
                          {"hasNumRef", 0}});
}

pugi::xml_node AppendParagraph(pugi::xml_node parent, int paraPrId, unsigned id)
{
    // The paragraph has no run yet; text shows up only after the caller adds an hp:run to the
    // returned node. `paraPrId` refers to a paragraph format by number and is written unchecked.
    return AppendElement(parent, "hp:p",
                         {{"id", id},
                          {"paraPrIDRef", paraPrId},
                          {"styleIDRef", 0},
                          {"pageBreak", 0},
                          {"columnBreak", 0},
                          {"merged", 0}});
}

void AppendImage(pugi::xml_node parent, std::u16string_view itemId, int alpha)
{
    // Alpha here is transparency, so a caller that has an opacity must invert it first, as
    // InsertPicture does. Brightness and contrast stay at 0.
    AppendElement(
        parent, "hc:img",
        {{"binaryItemIDRef", itemId}, {"bright", 0}, {"contrast", 0}, {"effect", "REAL_PIC"}, {"alpha", alpha}});
}
