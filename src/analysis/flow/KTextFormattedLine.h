#pragma once

#include "analysis/flow/KMultiColumn.h"
#include "layout/KTextBase.h"

#include <span>
#include <string>
#include <vector>

class KTextRun;

/// The font size and line height that count where there is no text to measure.
inline constexpr float kDefaultFontSize = 10;
/// How far a floating object must reach into text to overlap it.
inline constexpr float kTextOverlapDepth = 2;

/// How a floating object lies to the text that it overlaps: it is in front when it was painted later.
enum class KTextOverlap { None, InFront, Behind };

/// One line of a paragraph: runs and inline objects, from left to right.
class KTextFormattedLine : public KTextBase {
public:
    bool IsNumeric() const override;
    bool IsFixed() const override;
    bool HasContent() const override;
    std::u16string GetText() const override;
    void Dump() const override;

    // Placing objects.
    bool AddRun(KTextObjectPtr& object) override;
    /// Inserts by x, and makes an object float that lies on top of a run.
    void InsertRun(KTextObjectPtr object);
    /// Inserts a new run for every character of `source`, which stays as it is. Nothing for an object that is no run.
    void SplitRunIntoChars(const KTextBase& source);
    /// Moves every child into `line`, the flowing runs character by character.
    void SplitRunsInto(KTextFormattedLine& line);
    /// Hands the object to the caller; null when the line does not hold it.
    KTextObjectPtr Remove(const KTextBase& object);
    void DeleteChildren() { children.clear(); }
    void Clear();

    // Measures.
    KTextRect GetBound(unsigned flags = 0) override;
    float GetFontSize() const;
    float GetMaxHeight() const;
    float GetLineHeight(float lineSpacing) const;
    float GetFirstWordWidth() const;
    /// A gap wider than `factor` times the character height starts a new column.
    KMultiColumn MakeColumns(int factor) const;
    int CountRuns() const;
    KTextRun* GetLastRun() const;
    /// The first and the last child, when it is a run.
    KTextRun* GetLeadingRun() const;
    KTextRun* GetTrailingRun() const;
    bool IsContiguous() const;
    bool HasSameTabStops(std::span<const float> other) const;
    KTextOverlap IsOverlappingWith(const KTextBase& object) const;

    // What the text is.
    /// The first few characters, as far as they are of one format.
    std::u16string GetLeadingText() const;
    bool IsListItem() const;
    bool IsSentenceEnd() const;
    bool IsBulletFont() const;

    // Repair.
    using KTextBase::MergeRuns;
    /// Joins neighbouring runs that lie in the same one of the columns.
    void MergeRuns(const KMultiColumn& columns);
    void SplitAndMergeCharByChar();
    bool HasOverlappingRun(const KTextRun& run) const;

    void CollectFloatingObjects(KTextObjectList& list) override;
    void MergeFloatingObjects() override;
    void RegroupParagraphs() override;
    void Layout(KTextLayoutContext& context) override;

    KTextObjectList children;
    float positionY = 0;
    std::vector<float> tabStops; ///< From the left of the layout area.

private:
    static bool IsFlowingRun(const KTextBase& object);
    float GetMeanOverlap() const;
    void AppendOrMerge(KTextObjectPtr object, const KMultiColumn& columns);
};
