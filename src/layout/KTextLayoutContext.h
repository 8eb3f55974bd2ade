#pragma once

/// Where the layout or the writing stands. A nested area (a group, a text box, a cell) works on a copy.
struct KTextLayoutContext {
    static constexpr int kOutsideTable = -1;

    /// The area being laid out or written, and the position inside it.
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    float offsetX = 0;
    float offsetY = 0;

    int childIndex = 0;     ///< Of the child being handled, within its section.
    int lineCount = 0;      ///< Lines laid out in the current paragraph.
    int paragraphCount = 0; ///< Paragraph elements written or reused.
    int objectCount = 0;    ///< Objects written; the first always gets a run element of its own.

    /// Added to the area when a shape's inner section is written as its text.
    float textBoxOffsetX = 0;
    float textBoxOffsetY = 0;

    int tableRow = kOutsideTable;
    int tableColumn = kOutsideTable;
    int tableLevel = 0;

    /// The page position that paragraph-relative objects are measured from.
    float paragraphX = 0;
    float paragraphY = 0;

    int columnGroup = 0;         ///< The multi-column block being written; 0 for none.
    bool isInnerSection = false; ///< An object's own inner section is being laid out.
    int groupLevel = 0;
    int lastElementCount = 0; ///< The elements that the last object wrote beyond its first.

    KTextLayoutContext() = default;
    KTextLayoutContext(float areaLeft, float areaTop, float areaWidth, float areaHeight)
    {
        SetArea(areaLeft, areaTop, areaWidth, areaHeight);
    }

    /// Starts afresh in a new area.
    void Init(float areaLeft, float areaTop, float areaWidth, float areaHeight)
    {
        *this = {areaLeft, areaTop, areaWidth, areaHeight};
    }

    void SetArea(float areaLeft, float areaTop, float areaWidth, float areaHeight)
    {
        left = areaLeft;
        top = areaTop;
        width = areaWidth;
        height = areaHeight;
    }

    void CopyFrom(const KTextLayoutContext& other) { *this = other; }
};
