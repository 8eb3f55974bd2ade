#pragma once

#include "analysis/flow/KTextFormattedLine.h"
#include "analysis/flow/KTextParaBase.h"
#include "hwpx/Alignment.h"

#include <memory>
#include <vector>

enum class JoinMode { Perform, DecideOnly };

/// A paragraph of flowing text.
class KTextParagraph : public KTextParaBase {
public:
    static constexpr KTextParaType kParaType = KTextParaType::Paragraph;
    /// The height of a paragraph without lines.
    static constexpr float kEmptyHeight = 16;

    KTextParaType GetParaType() const override { return kParaType; }
    bool IsNumeric() const override;
    bool IsFixed() const override;
    bool HasContent() const override;
    std::u16string GetText() const override;
    void Dump() const override;

    // Its objects.
    /// False for an object that belongs neither to one of the lines nor right below them.
    bool AddRun(KTextObjectPtr& object) override;
    void CollectObjects(std::vector<KTextBase*>& objects) const override;
    KTextObjectPtr RemoveObject(const KTextBase& object) override;
    /// True when no line is left.
    bool RemoveEmptyLines();
    KTextOverlap IsOverlappingWith(const KTextBase& object) const override;

    // Measures.
    KTextRect GetBound(unsigned flags = 0) override;
    float GetHeight() const override;
    float GetLineSpacing() const override { return lineSpacing; }

    // Joining.
    /// Whether `next` continues this paragraph; performing the join moves its lines here. `reference` is the box
    /// that the lines should fill; `pitch` and `gap` are the expected distances between lines, 0 when unknown.
    bool CanJoinLine(KTextParagraph& next, const KTextRect& reference, float pitch, float gap, JoinMode mode);
    void UpdateLineSpace();
    void UpdateFirstLineIndent();

    // Columns.
    /// The layout that all lines share; without columns when they differ.
    KMultiColumn GetColumnLayout(int factor) const;
    /// Moves the objects that lie in the column into a new paragraph, as far as that takes them; null for none.
    std::unique_ptr<KTextParagraph> SplitByColumn(const KColumnRange& column);

    void CollectFloatingObjects(KTextObjectList& list) override;
    void MergeFloatingObjects() override;
    void MergeRuns() override;
    void RegroupParagraphs() override;

    // Layout and writing.
    void Layout(KTextLayoutContext& context) override;
    float AdjustLineSpace(float extra) override;
    void SetBeforeParagraphMargin(float points) override { beforeMargin = points; }
    void SetAfterParagraphMargin(float points) override;
    float GetWrittenHeight(float spacingShare) const override;
    void ShrinkSpacing(float spacingShare) override;
    void Convert(CHwpxDocument& document, pugi::xml_node node, KTextLayoutContext& context, WriterFlags flags) override;
    void ConvertBody(CHwpxDocument& document, pugi::xml_node node, KTextLayoutContext& context) override;
    void ConvertColumnControl(pugi::xml_node run, KMultiColumn layout) const;

    KOwnedList<KTextFormattedLine> lines;
    float leftIndent = 10;
    float rightIndent = 0;
    HorzAlign alignment = HorzAlign::Justify;
    float firstLineIndent = 0;
    float lineSpacing = 1.6F; ///< The line pitch divided by the font size.
    float beforeMargin = 0;
    float afterMargin = 0;

private:
    enum class LineScore { Elsewhere, NextLine, SameLine };

    LineScore ScoreLine(const KTextBase& lastChild, const KTextBase& object) const;
    KTextFormattedLine* FindOrAppendLine(const KTextBase& object);
    KTextFormattedLine& AppendLine(std::unique_ptr<KTextFormattedLine> line);
    KTextRect UniteLines(std::size_t first, unsigned flags);
    static float RoundLineSpacing(float ratio);
    float GetShrunkLineSpacing(float spacingShare) const;

    bool LinesUpWith(KTextParagraph& next, const KTextRect& reference);
    bool KeepsGap(float gap) const;
    bool KeepsPitch(const KTextFormattedLine& nextLine, float pitch) const;

    int GetParaPrID(CHwpxDocument& document) const;
    void ConvertColumnChange(pugi::xml_node element, KTextLayoutContext& context) const;
    void ConvertObjects(CHwpxDocument& document, pugi::xml_node element, KTextLayoutContext& context,
                        WriterFlags flags) const;
    void FormatSectionRun(CHwpxDocument& document, pugi::xml_node run) const;
};
