#pragma once

/// How an object is placed. With neither WRITE_ON_PAGE nor WRITE_IN_PARAGRAPH it stands as a character of its line.
enum WriterFlag : unsigned {
    WRITE_ON_PAGE = 0x1,
    WRITE_IN_PARAGRAPH = 0x2,
    WRITE_IN_FRONT = 0x4,
    WRITE_IN_GROUP = 0x10,
    WRITE_FIXED_LIST = 0x20, ///< The object is one of the page's fixed objects.
    WRITE_NO_OFFSET = 0x100, ///< A polygon's points are written as they are.
};

using WriterFlags = unsigned;
