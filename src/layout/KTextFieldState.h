#pragma once

#include <pugixml.hpp>

class KTextBase;

/// What is carried from one object to the next while they are written into one paragraph.
struct KTextFieldState {
    bool closeAfter = false; ///< Set by the caller: an open hyperlink field ends after this object.
    int fieldId = 0;         ///< Of the open hyperlink field; 0 for none.
    const KTextBase* lastObject = nullptr;
    pugi::xml_node run; ///< The run element that received the last object.

    void Reset() { *this = {closeAfter, 0, nullptr, {}}; }
};
