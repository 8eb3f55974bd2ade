#pragma once

#include "hwpx/CHwpxLineStyle.h"
#include "layout/KTextBase.h"
#include "layout/KTextShapeLine.h"
#include "layout/PointLists.h"

#include <memory>
#include <optional>

enum class PathPaint { Fill, Stroke };
enum class EdgeMove { Upward, Downward };

/// A polygon or a polyline, which may have curves and several figures.
class KTextPath : public KTextBase {
public:
    static constexpr KTextObjectType kType = KTextObjectType::Path;

    KTextPath() = default;
    /// The style is kept as the outline in either case, and its colour is the fill of a filled path.
    KTextPath(KPointSpan points, PathPaint paint, const CHwpxLineStyle& style);

    /// Neither of these copies the border lines.
    virtual KTextPath& CopyFrom(const KTextPath& other);
    /// A new path with this one's points, fill and outline, but not its bound.
    std::unique_ptr<KTextPath> Clone() const;

    KTextObjectType GetType() const override { return kType; }
    /// A filled rectangle less than a point high.
    bool IsHorizontalLine() const override;
    float GetLineWidth() const override { return outline.width; }
    bool IsComplexShape() const override { return filled && HasSeveralFigures(); }
    bool IsFilled() const override { return filled; }
    bool CanContain() const override { return !HasSeveralFigures(); }
    bool HasContent() const override { return true; }
    std::u16string GetText() const override { return u" " + KTextBase::GetText(); }
    std::u16string GetDescription() const override;
    void Dump() const override;

    bool IsRectangle() const { return IsRectanglePath(points); }
    bool HasSeveralFigures() const { return HasInnerMoveTo(points); }
    /// False when there were none.
    bool ClearPoints();

    // How it relates to another.
    int Compare(KTextBase& other) override;
    /// The path is filled and has these points, forwards or backwards, within 0.6 times the tolerance.
    bool IsSamePoints(float tolerance, KPointSpan other) const;
    /// As many points, and the same box within a point.
    bool IsSameBound(const KTextPath& other) const;
    /// Grows over a rectangle of the same colour, left and width that continues this one above or below.
    bool MergeRectangle(const KTextPath& other);
    /// Moves the highest or the lowest horizontal edge of a rectangle; false when there is none.
    bool MoveHorizontalEdge(float y, EdgeMove move);

    // The outline.
    /// Takes a line that lies on one of the edges.
    bool AddBorderLine(KTextLinePtr& line);
    /// Once there is a border line for every edge, the first gives the outline.
    bool TakeOutlineFromBorderLines();
    void SetOutline(const CHwpxLineStyle& style);
    void SetOutlineFrom(const KTextShapeLine& line) { SetOutline(line.style); }

    /// The flattened points in HWPUNIT, from the origin that the flags choose.
    KPointList GetHwpPoints(const KTextLayoutContext& context, WriterFlags flags) const;
    void Convert(CHwpxDocument& document, pugi::xml_node node, KTextLayoutContext& context, WriterFlags flags) override;
    void ConvertObject(CHwpxDocument& document, pugi::xml_node node, KTextLayoutContext& context, WriterFlags flags,
                       const KTextBase* next) override;

    KPointList points;
    bool filled = true;
    ColorRef fillColor = kWhite;
    bool outlined = false;
    CHwpxLineStyle outline{kBlack, 0, LineType::None};
    KTextLineList borderLines;

protected:
    KTextObjectPtr CloneLeaf() const override { return Clone(); }

private:
    void CopyContent(const KTextPath& other);
    int ComparePaint(const KTextPath& other) const;
    std::optional<ColorRef> GetFill() const;
    /// Writes a polygon for each figure, moved by minus `offset`, and answers their number.
    int ConvertFigures(CHwpxDocument& document, pugi::xml_node node, int groupLevel, WriterFlags flags,
                       KPointSpan hwpPoints, HwpPoint offset) const;
};
