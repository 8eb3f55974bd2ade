#pragma once

#include "hwpx/Units.h"
#include "layout/KTextBase.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Where a character starts and ends along its line, in points from the run's left edge.
struct KCharExtent {
    float start = 0;
    float end = 0;
};

/// One character of a run: one UTF-16 unit, or both halves of a surrogate pair.
struct KTextChar {
    std::u16string text;
    KCharExtent extent;
};

enum FontPart : unsigned {
    FONT_SIZE = 0x1,
    FONT_NAME = 0x2,
    FONT_STYLE = 0x4,
    FONT_ALL = 0xF,
};

/// A piece of text in one font, size, colour and set of attributes.
class KTextRun : public KTextBase {
public:
    static constexpr KTextObjectType kType = KTextObjectType::Text;
    static constexpr int kNoFontId = -1;

    KTextRun() = default;
    KTextRun(float left, float top, float width, float height, float baseline, std::u16string text,
             HVDTextState textState, ColorRef color);

    virtual KTextRun& CopyFrom(const KTextRun& other);
    /// A new run with this one's text and format, but not its bound.
    std::unique_ptr<KTextRun> Clone() const;

    KTextObjectType GetType() const override { return kType; }
    bool HasContent() const override { return !text.empty(); }
    std::u16string GetText() const override { return text; }
    void Dump() const override;

    // The text.
    bool IsClosingPunctuation() const override;
    bool IsOpeningPunctuation() const override;
    bool EndsWithClosingPunctuation() const;
    bool IsNumeric() const override;
    virtual bool HasLatinLetter() const;
    /// Appends the space that a line break stood for, when both sides of the break are ASCII and neither is a space.
    bool AddJoiningSpace(const KTextRun& next);

    // The font.
    static std::u16string GetFontName(HVDTextState state);
    std::u16string GetFaceName() const { return GetFontName(textState); }
    /// 0 when the fonts agree in every FontPart of the mask.
    static int CompareFont(unsigned mask, HVDTextState a, HVDTextState b);
    bool HasSameFormat(const KTextRun& other, unsigned mask) const;
    bool IsSameText(const KTextRun& other) const;
    /// Settles the bold and italic attributes and answers the run's font id; kNoFontId without a text state.
    int ReadyFontID(CHwpxDocument& document);
    float GetFontSize() const;
    float GetCharHeight() const;

    // The metrics.
    void CalcLineBox();
    void CalcCharSpacing();
    /// Vertically, the line box of the font.
    KTextRect GetBound(unsigned flags = 0) override;
    /// The box and the baseline, with the shift of a superscript or subscript undone.
    KTextRect GetLineBox() const;
    float GetBaseline() const;
    float GetTextWidth() const override;
    float GetFirstWordWidth() const;
    /// Those of the page object, which differ in number from the text's units once the text was trimmed or merged.
    std::vector<KCharExtent> GetCharExtents() const;
    /// The whole text, character by character. What lies beyond the extents joins the last character that has one.
    std::vector<KTextChar> GetChars() const;
    bool IsReversed() const;

    // Its neighbours.
    bool IsOnSameBaseline(const KTextRun& other) const;
    bool IsAtSamePosition(const KTextRun& other) const;
    /// The characters of the two runs are printed into one another.
    bool IsCharOverlapped(const KTextRun& other) const;
    int CompareOrder(KTextBase& other, unsigned flags) override;
    /// `other` is the run to the right. A refused one may still leave a separating space in this run.
    MergeResult Merge(const KTextBase& other, MergeMode mode) override;
    bool MergeOverlappedChars(const KTextRun& other);
    unsigned GetDecoration(const KTextShapeLine& line) const override;

    void Convert(CHwpxDocument& document, pugi::xml_node node, KTextLayoutContext& context, WriterFlags flags) override;
    void ConvertObject(CHwpxDocument& document, pugi::xml_node node, KTextLayoutContext& context, WriterFlags flags,
                       const KTextBase* next) override;

    std::u16string text;
    ColorRef color = kBlack;
    HVDTextState textState = nullptr;
    unsigned attributes = 0; ///< CharFlag bits.
    float baseline = 0;
    float lineTop = 0;
    float lineBottom = 0;
    int charSpacing = 0; ///< The mean gap between glyphs, in percent of the character height.

protected:
    KTextObjectPtr CloneLeaf() const override { return Clone(); }

private:
    static constexpr float kPercent = 100;

    void CopyContent(const KTextRun& other);
    float GetScriptShift() const;
    float GetSpaceWidth() const;
    float GetSharedWidth(const KTextRun& other) const;
    void AppendSpace();
    void Append(const KTextRun& other);
    /// Both answer whether the runs share a line as a script and its base do; only one that follows at once is marked.
    bool MarkScripts(KTextRun& other, float overlap);
    bool MarkAsScriptOf(const KTextRun& base, float overlap);
    int CompareBaselines(const KTextRun& other) const;
};

/// One extent for each character item of a host text object.
std::vector<KCharExtent> GetTextObjectCharExtents(HVDPageObject textObject);

bool IsClosingPunctuationChar(char16_t character);

/// Where the suffix starts, when it ends the text without being all of it. Case does not count.
std::optional<std::size_t> GetSuffixPosition(std::u16string_view text, std::u16string_view suffix);
