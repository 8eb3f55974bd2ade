/*
 * Builds and copies text runs, tests their text against the punctuation and space rules, and
 * writes them into the document. Convert creates the hp:run element, then either places a fixed
 * run as a text box or leaves the rest to ConvertObject. ConvertObject writes plain text with its
 * character format, or a box for fixed and grouped text. Both ask ReadyFontID for the font id, a
 * call that also updates the run's attributes. CopyFrom and Clone share CopyContent, so a new
 * content field has to be added there.
 */
#include "layout/KTextRun.h"

#include "hwpx/CHwpxDocument.h"
#include "hwpx/XmlElement.h"
#include "layout/KTextLayoutContext.h"
#include "platform/Text.h"
#include "shell/services/Log.h"
#include "shell/services/TextUtilities.h"

#include <algorithm>
#include <utility>

namespace {

// The plain quote is in this set and in the opening one, so a run of just that character passes
// both tests.
constexpr std::u16string_view kClosingPunctuation = u"'),.\u2027";
constexpr std::u16string_view kOpeningPunctuation = u"'(";
constexpr char16_t kFirstNonAscii = 0x80;

bool NeedsSpaceAtBreak(char16_t character)
{
    return character != u' ' && character < kFirstNonAscii;
}

} // namespace

KTextRun::KTextRun(float left, float top, float width, float height, float baseline, std::u16string text,
                   HVDTextState textState, ColorRef color)
    : KTextBase(left, top, width, height), text(std::move(text)), color(color), textState(textState), baseline(baseline)
{
    // Reads baseline and textState, so both must be set by now. Without a text state lineTop and
    // lineBottom stay 0.
    CalcLineBox();
}

KTextRun& KTextRun::CopyFrom(const KTextRun& other)
{
    CopyBound(other);
    CopyContent(other);
    return *this;
}

std::unique_ptr<KTextRun> KTextRun::Clone() const
{
    auto clone = std::make_unique<KTextRun>();
    clone->CopyContent(*this);
    return clone;
}

// The line box and the spacing are copied as values, so a copy has them without another
// CalcLineBox.
void KTextRun::CopyContent(const KTextRun& other)
{
    text = other.text;
    color = other.color;
    attributes = other.attributes;
    textState = other.textState;
    baseline = other.baseline;
    leadingGap = other.leadingGap;
    lineTop = other.lineTop;
    lineBottom = other.lineBottom;
    charSpacing = other.charSpacing;
}

void KTextRun::Dump() const
{
    WriteLogW(u"KTextRun::Dump", FormatLogW<256>("Run L=%.2f, T=%.2f, R=%.2f, B=%.2f, Text : %s", left, top, GetRight(),
                                                 GetBottom(), text));
}

bool KTextRun::IsClosingPunctuation() const
{
    return text.size() == 1 && EndsWithClosingPunctuation();
}

bool KTextRun::IsOpeningPunctuation() const
{
    return text.size() == 1 && kOpeningPunctuation.find(text.front()) != std::u16string_view::npos;
}

bool KTextRun::EndsWithClosingPunctuation() const
{
    return !text.empty() && IsClosingPunctuationChar(text.back());
}

bool KTextRun::IsNumeric() const
{
    return IsAllDigits(text);
}

bool KTextRun::HasLatinLetter() const
{
    return HasLetter(text);
}

bool KTextRun::AddJoiningSpace(const KTextRun& next)
{
    // "foo" before "bar" becomes "foo ". A non-ASCII character or a space on either side of the
    // break leaves the text as it is. The width does not grow with the text.
    if (text.empty() || next.text.empty() || !NeedsSpaceAtBreak(text.back()) || !NeedsSpaceAtBreak(next.text.front()))
        return false;
    text += u' ';
    return true;
}

void KTextRun::Convert(CHwpxDocument& document, pugi::xml_node node, KTextLayoutContext& context, WriterFlags flags)
{
    const pugi::xml_node run = AppendElement(node, "hp:run");
    if (IsFixed()) {
        const KTextLayoutContext area(context.left, context.top, context.width, context.height);
        ShapePlacement placement = GetPlacement(flags, 0);
        // Replaces whatever flags GetPlacement has set, so the box is written with WRITE_ON_PAGE
        // alone.
        placement.flags = WRITE_ON_PAGE;
        document.InsertTextBox(run, GetHwpPosition(0, area), ReadyFontID(document), text, placement);
    } else {
        ConvertObject(document, run, context, flags, nullptr);
    }
    Dump();
}

void KTextRun::ConvertObject(CHwpxDocument& document, pugi::xml_node node, KTextLayoutContext& context,
                             WriterFlags flags, const KTextBase* next)
{
    const int fontId = ReadyFontID(document);
    // The run's own flags join the caller's before the test, so either side can send the text into
    // a box.
    flags |= GetWriterFlags();
    // A group holds drawing objects only, so text that is part of one needs a box too.
    if (IsFixed() || (flags & WRITE_IN_GROUP)) {
        document.InsertTextBox(node, GetHwpPosition(flags, context), fontId, text, GetPlacement(flags, 0));
        return;
    }

    SetAttributes(node, {{"charPrIDRef", document.GetCharPrIDRef(fontId)}});
    // An empty run keeps the format reference set above but gets no hp:t element and no tab.
    if (text.empty())
        return;
    const pugi::xml_node element = AppendElement(node, "hp:t");
    AppendText(element, text);
    InsertTab(next, element);
}

bool IsClosingPunctuationChar(char16_t character)
{
    return kClosingPunctuation.find(character) != std::u16string_view::npos;
}

std::optional<std::size_t> GetSuffixPosition(std::u16string_view text, std::u16string_view suffix)
{
    // The size test keeps the subtraction below from wrapping and refuses a text that is nothing
    // but the suffix. "SansBold" with "Bold" gives 8 - 4 = 4, while "Bold" with "Bold" gives none.
    if (suffix.empty() || suffix.size() >= text.size())
        return std::nullopt;
    const std::size_t position = text.size() - suffix.size();
    if (platform::CompareNoCase(text.substr(position), suffix) != 0)
        return std::nullopt;
    return position;
}
