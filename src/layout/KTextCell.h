#pragma once

#include "hwpx/CHwpxBorderFill.h"
#include "layout/KTextBase.h"

#include <memory>

class KTextLineIndex;
struct HwpMargins;

/// Where a cell lies: in points, and in the grid of its table.
struct KTableCellEntry {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    int column = 0;
    int row = 0;
    int colSpan = 1;
    int rowSpan = 1;

    bool operator==(const KTableCellEntry&) const = default;
};

struct KCellBorders {
    static constexpr CHwpxLineStyle kNoLine{.type = LineType::None};

    CHwpxLineStyle left = kNoLine;
    CHwpxLineStyle top = kNoLine;
    CHwpxLineStyle right = kNoLine;
    CHwpxLineStyle bottom = kNoLine;
};

/// A cell of a table. Its inner section, which it always has, holds its content and its background.
class KTextCell : public KTextBase {
public:
    explicit KTextCell(const KTableCellEntry& entry, const KCellBorders& borders = {});

    void Dump() const override;

    /// Takes the styles of the ruling lines that lie on its edges and diagonals.
    void FindBorderLines(const KTextLineIndex& lines);

    // Its content.
    /// Whether AddRun would take the object.
    bool Accepts(const KTextBase& object) const;
    bool AddRun(KTextObjectPtr& object) override;
    /// Takes a path or an image that covers the cell exactly.
    bool SetBackgroundObject(KTextObjectPtr& object);
    /// Takes any object as the background.
    void SetBackground(KTextObjectPtr object);
    KTextBase* GetBackgroundObject() const;
    /// Enters the background's colour or picture; false when there is neither.
    bool GetBackgroundFill(CHwpxBorderFill& fill) const;
    /// Makes groups of the floating objects that overlap one another.
    void GroupOverlappingObjects();
    /// Cuts a cell of two columns at `boundary` when its content lies on both sides, and answers the right half,
    /// which ends at `rightEdge`; null when the cell stays whole.
    std::unique_ptr<KTextCell> Split(float boundary, float rightEdge);

    void MergeRuns() override { m_innerSection->MergeRuns(); }
    void RegroupParagraphs() override { m_innerSection->RegroupParagraphs(); }
    /// Leaves the cell's content box as the context's area.
    void Layout(KTextLayoutContext& context) override;
    void ConvertCell(CHwpxDocument& document, const KTextLayoutContext& context, pugi::xml_node rowElement);

    KCellBorders borders;
    CHwpxLineStyle diagonal{.width = 0.12F};
    unsigned diagonalFlags = 0; ///< DiagonalFlag bits.
    int column;
    int row;
    int colSpan;
    int rowSpan;

private:
    bool FitsAsBackground(const KTextBase& object) const;
    bool TakeBackgroundFrom(KTextCell& source, const KTextBase& object);
    bool ClaimsAsRightHalf(const KTextBase& object) const;
    void TakeObjectsFrom(KTextCell& source);
    /// Each goes to the half that it lies in, as its background when it covers that half.
    void ShareFloatingObjectsWith(KTextCell& rightHalf);
    std::unique_ptr<KTextCell> CutAt(float boundary, float rightEdge);
    KTextMargins GetMargins() const;
    CHwpxBorderFill GetBorderFill() const;
};

HwpMargins ToHwpMargins(const KTextMargins& margins);
