#pragma once

#include "analysis/flow/KTextParaBase.h"
#include "hwpx/Alignment.h"

#include <memory>
#include <span>
#include <vector>

class KTextParagraph;

/// A frame of flowing content: a page's body, the text of a shape or a cell, a multi-column block or one of its
/// columns. It loses nothing: every object that it is given ends in a paragraph, or is handed back.
class KTextSection : public KTextParaBase {
public:
    static constexpr KTextParaType kParaType = KTextParaType::Section;

    /// Paragraphs that continue one another. The first stays among the children while the others wait.
    struct ParagraphGroup {
        KTextParaBase* first = nullptr;
        KTextParaList waiting;
    };

    KTextParaType GetParaType() const override { return kParaType; }
    int GetColumnIndex() const override { return columnIndex; }
    int GetColumnCount() const override { return columnCount; }
    bool HasContent() const override;
    std::u16string GetText() const override;
    void Dump() const override;
    /// Deletes everything that the section holds.
    void Clear();

    // Placing objects.
    /// Always takes the object: a run into a paragraph, any other into the shape around it or to float.
    bool AddRun(KTextObjectPtr& object) override;
    /// False for an object that lies neither on a line of the section nor inside it.
    bool FindParagraphFor(KTextObjectPtr& object);
    void InsertChildByTop(std::unique_ptr<KTextParaBase> child);
    /// Takes a cell's background, and the content that lay on it. A second background floats above the first.
    void AppendObjects(KTextObjectPtr background);
    void CollectObjects(std::vector<KTextBase*>& objects) const override;
    KTextObjectPtr RemoveObject(const KTextBase& object) override;
    void RemoveEmptyParagraphs();
    /// The paragraphs, with nested sections flattened.
    std::vector<KTextParaBase*> CollectLeafObjects() const;

    // Floating objects.
    void CollectFloatingObjects(KTextObjectList& list) override;
    void MergeFloatingObjects() override;
    /// Takes the objects that find a paragraph out of the list.
    void MergeOtherObjects(KTextObjectList& list);
    void FixObjectsBesideText(const KTextObjectList& list) const;
    bool IsBesideText(const KTextBase& object) const;
    KTextOverlap IsOverlappingWith(const KTextBase& object) const override;
    /// Replaces the objects of the list that overlap one another by groups.
    static void MakeContainerWithOverlappings(KTextObjectList& list);

    // Measures.
    KTextRect GetBound(unsigned flags = 0) override;
    /// All zero for no children.
    static KTextRect GetChildrenBound(std::span<const std::unique_ptr<KTextParaBase>> list, unsigned flags = 0);
    float GetBottom() const override;
    float GetLineSpacing() const override;

    // Columns. A run is a list of consecutive paragraphs of one layout.
    void DetectMultiColumn(float leftBound, float rightBound);
    static void DeployMultiColumnInfo(std::span<KTextParagraph* const> run, const KMultiColumn& layout);
    static bool CheckColumnOverlapping(const KTextParaList& run, const KMultiColumn& layout);
    void SplitIntoColumns(KTextParaList run, KMultiColumn layout, float leftBound, float rightBound);

    // Regrouping.
    void MergeRuns() override;
    void RegroupParagraphs() override;
    bool CanJoinParagraph(const ParagraphGroup& group, KTextParagraph& next) const;
    /// The members that cannot be merged after all go to `putBack`.
    static void MergeParagraphs(ParagraphGroup group, KTextParaList& putBack);

    // Layout and writing.
    /// Fills the gaps between the children with empty paragraphs and spacing, around the page's flowing tables.
    void LayoutSection(KTextLayoutContext& context, std::span<const KTextBase* const> flowTables = {});
    void Layout(KTextLayoutContext& context) override;
    /// An object that stands as a character pushes down the text that lay beside it. Fixes such objects on the page
    /// when that would push the text out of the section.
    void FixObjectsThatPushTextOut();
    /// Rounded line spacings and the margins of tables add up. Gives up as much spacing as keeps the written content
    /// within the section's height, so that one page stays one page.
    void FitIntoHeight();
    float GetWrittenHeight(float spacingShare) const override;
    void ShrinkSpacing(float spacingShare) override;
    /// Writes a sub-list.
    void Convert(CHwpxDocument& document, pugi::xml_node node, KTextLayoutContext& context, WriterFlags flags) override;
    void ConvertBody(CHwpxDocument& document, pugi::xml_node node, KTextLayoutContext& context) override;

    int columnIndex = 0;
    int columnCount = 0; ///< 0 for a section that is no column.
    KTextParaList children;
    VertAlign vertClass = VertAlign::Center;
    float vertOffset = 0; ///< The free height above the content.
    float marginLeft = 0;
    float marginTop = 0;
    float marginRight = 0;
    float marginBottom = 0;
    KTextObjectList floatingObjects; ///< Those that no paragraph has taken yet.
    KTextObjectPtr backgroundObject;

private:
    KTextParaBase& AppendChild(std::unique_ptr<KTextParaBase> child);
    void InsertAboveLowerChildren(std::unique_ptr<KTextParaBase> child);
    void StartParagraphWith(KTextObjectPtr& object);
    bool OfferToEnclosingShape(KTextObjectPtr& object);
    /// Widens the bound by those of the list that are not empty.
    static KTextRect UniteWithFilled(KTextRect bound, std::span<const std::unique_ptr<KTextParaBase>> list,
                                     unsigned flags);

    void DeployColumnLayouts();
    void AppendColumns(const KTextParaList& run);
    void AlignColumns();

    /// In a shape's text: whether the whole first line of `next` would have fitted after the paragraph's last line,
    /// which was then ended on purpose.
    bool HasRoomForLine(KTextParagraph& paragraph, KTextParagraph& next) const;
    void UpdateGaps();
    /// The mean of the gaps from that child on, as long as they are alike.
    float GetMeanGapFrom(const KTextParaBase& start) const;

    void AlignContent(const KTextLayoutContext& context);
    VertAlign GetVertClass(const KTextRect& content) const;
    /// Makes room down to a child that is yet to be appended, and answers the position reached.
    float FillGapAbove(KTextParaBase& child, KTextLayoutContext& context, std::span<const KTextBase* const> flowTables);
    void AppendEmptyParagraph(const KTextParaBase& below, float position, KTextLayoutContext& context);
    static void LayoutChild(KTextParaBase& child, float position, KTextLayoutContext& context);
};
