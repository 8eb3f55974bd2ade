#pragma once

#include "analysis/flow/KMultiColumn.h"
#include "analysis/flow/KTextFormattedLine.h"
#include "layout/KTextBase.h"

#include <string>
#include <vector>

enum class KTextParaType { None, Paragraph, Section };

/// What a section holds: a paragraph, or another section.
class KTextParaBase : public KTextBase {
public:
    virtual KTextParaType GetParaType() const { return KTextParaType::None; }
    /// Appends every object of every line.
    virtual void CollectObjects(std::vector<KTextBase*>& /*objects*/) const {}
    std::vector<KTextBase*> GetObjects() const
    {
        std::vector<KTextBase*> objects;
        CollectObjects(objects);
        return objects;
    }
    /// Takes the object out of its line and hands it to the caller; null when no line holds it.
    virtual KTextObjectPtr RemoveObject(const KTextBase& /*object*/) { return nullptr; }
    /// Spreads an extra height over the lines, and answers by how much the height really changed.
    virtual float AdjustLineSpace(float /*extra*/) { return 0; }
    virtual float GetLineSpacing() const { return 0; }
    virtual KTextOverlap IsOverlappingWith(const KTextBase& /*object*/) const { return KTextOverlap::None; }
    /// Writes paragraphs straight into a section's root element.
    virtual void ConvertBody(CHwpxDocument& /*document*/, pugi::xml_node /*node*/, KTextLayoutContext& /*context*/) {}
    virtual void SetBeforeParagraphMargin(float /*points*/) {}
    virtual void SetAfterParagraphMargin(float /*points*/) {}
    virtual int GetColumnIndex() const { return 0; }
    virtual int GetColumnCount() const { return 0; }
    /// The height that a word processor gives it, were only that share of its spacing kept.
    virtual float GetWrittenHeight(float /*spacingShare*/) const { return 0; }
    /// Keeps only that share of the room between and after its lines.
    virtual void ShrinkSpacing(float /*spacingShare*/) {}

    float gapToNext = 0; ///< The free height down to the next child of the same section.
    KMultiColumn columns;
    bool columnBreak = false; ///< The block starts in a new column.
};

using KTextParaList = KOwnedList<KTextParaBase>;

/// The child as a KTextParagraph or a KTextSection; null when it is the other.
template <typename Kind>
Kind* ParaCast(KTextParaBase* child)
{
    return child && child->GetParaType() == Kind::kParaType ? static_cast<Kind*>(child) : nullptr;
}

/// The texts of the objects, with a line feed between them.
template <typename Object>
std::u16string JoinTexts(const KOwnedList<Object>& objects)
{
    std::u16string text;
    for (const auto& object : objects)
        text += (text.empty() ? u"" : u"\n") + object->GetText();
    return text;
}

/// The first overlap that one of the pieces of `whole` reports.
template <typename Piece>
KTextOverlap FindOverlap(const KTextBase& whole, const KOwnedList<Piece>& pieces, const KTextBase& object)
{
    if (!whole.GetBox().OverlapsVertically(object.GetBox(), kTextOverlapDepth))
        return KTextOverlap::None;
    for (const auto& piece : pieces)
        if (const KTextOverlap overlap = piece->IsOverlappingWith(object); overlap != KTextOverlap::None)
            return overlap;
    return KTextOverlap::None;
}
