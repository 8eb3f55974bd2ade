/*
 * Places the text of a PDF text object on the page held in m_page. The object's box and baseline
 * are read in PDF space, carried through the form's matrix if there is one, and limited before
 * anything is computed from them. Then y is turned downward, and the string goes through
 * InsertTextEx, which logs the run and adds it to the page. Objects without a usable box or
 * without text are dropped on the way.
 */
#include "converter/CPDFToHWPXConverter.h"

#include "converter/HostValues.h"
#include "layout/KTextRun.h"
#include "platform/Text.h"
#include "shell/services/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

/// In PDF space.
struct TextPlace {
    HVDRect box;
    float originY = 0;
};

std::optional<TextPlace> ReadPlace(HVDPageObject object, const HVDMatrix* formMatrix)
{
    HVDRect box = GetHostObjectBox(object);
    float originY = HVDTextObjectGetOriginY(object);
    if (formMatrix) {
        float originX = 0;
        HVDMatrixTransformRect(&box, *formMatrix, box);
        HVDMatrixTransformPoint(*formMatrix, 0, originY, &originX, &originY);
    }
    // Limited only after the matrix, since scaling can push an ordinary length out of range.
    const std::optional<HVDRect> limited = LimitBox(box);
    if (!limited)
        return std::nullopt;
    // A baseline that is not a number falls back to the bottom of the box, so the text is still
    // placed.
    return TextPlace{.box = *limited, .originY = LimitLength(originY).value_or(limited->bottom)};
}

void TrimEnd(std::u16string& text)
{
    while (!text.empty() && platform::IsWhiteSpace(text.back()))
        text.pop_back();
}

/// A box can reach beyond its last glyph, over trailing spaces or a wide advance.
float GetTextWidth(const HVDRect& box, const KCharExtent& lastGlyph)
{
    // The end counts from the left edge of the box: in a box from 100 to 180, a last glyph ending
    // at 65 gives 65, and one ending at 90 leaves the box's own 80.
    const std::optional<float> end = LimitLength(lastGlyph.end);
    return end && box.right > box.left + *end ? *end : box.right - box.left;
}

} // namespace

void CPDFToHWPXConverter::ConvertTextObject(HVDPageObject object, const HVDMatrix* formMatrix)
{
    const std::optional<TextPlace> place = ReadPlace(object, formMatrix);
    std::u16string text = GetTextObjectString(object, &m_characterCounts);
    const HVDTextState textState = HVDPageObjectGetTextState(object);
    const std::vector<KCharExtent> extents = GetTextObjectCharExtents(object);
    TrimEnd(text);
    // The two lengths can differ, because units that stand for no character are left out of the
    // text. The smaller one keeps the index of the last glyph valid, and trimming first keeps
    // trailing spaces out of the width.
    const std::size_t glyphCount = std::min(extents.size(), text.size());
    if (!place || glyphCount == 0)
        return;

    const KTextSource source{.object = object, .clipId = GetClipPathID(object, formMatrix)};
    const HVDRect& box = place->box;
    const float pageHeight = m_page.GetPageHeight();
    const KTextFrame frame{.left = box.left,
                           .top = pageHeight - box.top,
                           .width = GetTextWidth(box, extents[glyphCount - 1]),
                           .height = std::abs(box.bottom - box.top)};
    InsertTextEx(frame, pageHeight - place->originY, textState, GetFillColorRef(object), std::move(text), source);
}

bool CPDFToHWPXConverter::InsertTextEx(const KTextFrame& frame, float baseline, HVDTextState textState, ColorRef color,
                                       std::u16string text, const KTextSource& source)
{
    // Logged first, because the text is moved away below.
    WriteLogW(u"CPDFToHWPXConverter::InsertTextEx",
              FormatLogW<256>("(left=%.2f,top=%.2f,w=%.2f, h=%.2f, base=%.2f, PageObject=0x%x)%s%s", frame.left,
                              frame.top, frame.width, frame.height, baseline,
                              reinterpret_cast<std::uintptr_t>(source.object), DescribeClip(source.clipId), text));
    return m_page.AddText(frame, baseline, std::move(text), textState, color, source);
}

void CPDFToHWPXConverter::InsertText(const KTextFrame& frame, float baseline, HVDTextState textState, ColorRef color,
                                     std::u16string text, const KTextSource& source)
{
    InsertTextEx(frame, baseline, textState, color, std::move(text), source);
}
