#pragma once

#include "hwpx/Alignment.h"
#include "hwpx/Shapes.h"

#include <pugixml.hpp>

#include <string_view>

// What the writers of drawing objects, tables and paragraphs have in common.

/// In HWPUNIT.
struct HwpMargins {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

struct PositionOptions {
    bool flowWithText = false;
    bool allowOverlap = false; ///< Holds only for an object that does not stand as a character.
};

const char* GetTextWrapName(WriterFlags flags);
const char* GetVertRelTo(WriterFlags flags);
const char* GetHorzRelTo(WriterFlags flags);

/// The attributes that every object begins with, from a fresh "id" to "dropcapstyle".
void SetObjectAttributes(pugi::xml_node object, int zOrder, const char* numberingType, WriterFlags flags);

/// An hp:sz with the box's width and height.
void AppendSize(pugi::xml_node object, const HwpBox& box, bool protect);

/// An hp:pos with the box's x and y.
void AppendPosition(pugi::xml_node object, const HwpBox& box, WriterFlags flags, PositionOptions options = {});

/// An element such as hp:outMargin or hp:cellMargin.
void AppendMargins(pugi::xml_node parent, const char* name, const HwpMargins& margins = {});

/// An hp:subList, which holds the paragraphs of a cell or a shape. `lineWrap` is "BREAK" or "SQUEEZE".
pugi::xml_node AppendSubList(pugi::xml_node parent, const char* lineWrap, VertAlign align);

/// An empty hp:p in the default style.
pugi::xml_node AppendParagraph(pugi::xml_node parent, int paraPrId, unsigned id = 0);

/// An hc:img that shows the picture which the package lists as `itemId`. An alpha of 0 is opaque.
void AppendImage(pugi::xml_node parent, std::u16string_view itemId, int alpha);
