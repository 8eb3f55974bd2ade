#pragma once

#include "hwpx/CHwpxLineStyle.h"
#include "hwpx/Shapes.h"
#include "layout/KTextBase.h"
#include "layout/KTextPathPoint.h"

#include <array>
#include <deque>
#include <memory>

enum class LineDirection { Horizontal, Vertical, Slanted };

/// The ends of a line that meet an end of a line of another direction.
enum LineEndFlag : unsigned {
    LINE_START_CONNECTED = 0x1,
    LINE_END_CONNECTED = 0x2,
    LINE_BOTH_CONNECTED = LINE_START_CONNECTED | LINE_END_CONNECTED,
};

using KPointChain = std::deque<KTextPathPoint>;

/// Chooses the copy constructor that keeps the source's id.
struct SameId {};

/// A straight line: the material of dashed lines, underlines, polylines and tables.
///
/// Its axis is x when it is horizontal, and y otherwise. The operations that compare ranges along the axis expect the
/// start to have the smaller coordinate (see NormalizeEnds).
class KTextShapeLine : public KTextBase {
public:
    static constexpr KTextObjectType kType = KTextObjectType::Line;
    /// The segments of a dashed line, and the gaps between them, are shorter than this.
    static constexpr float kDashLimit = 21;

    KTextShapeLine() = default;
    KTextShapeLine(const KTextPathPoint& start, const KTextPathPoint& end, const CHwpxLineStyle& style);
    /// The same points, style and direction under a new id, with no end connected.
    KTextShapeLine(const KTextShapeLine& other);
    /// The same under the source's id, for a working copy that must leave the id counter alone.
    KTextShapeLine(const KTextShapeLine& other, SameId);

    virtual KTextShapeLine& CopyFrom(const KTextShapeLine& other);
    /// A new line with this one's points and style, but not its bound.
    std::unique_ptr<KTextShapeLine> Clone() const;

    KTextObjectType GetType() const override { return kType; }
    bool IsHorizontalLine() const override { return direction == LineDirection::Horizontal; }
    float GetLineWidth() const override { return style.width; }
    bool HasContent() const override { return true; }
    std::u16string GetText() const override { return u" " + KTextBase::GetText(); }
    std::u16string GetDescription() const override;
    void Dump() const override;

    // Its own geometry.
    /// Ends that coincide make a vertical line.
    static LineDirection GetDirection(const KTextPathPoint& start, const KTextPathPoint& end);
    /// Where the start lies across the axis.
    float GetPosition() const { return IsHorizontalLine() ? start.y : start.x; }
    /// Where the start and the end lie along the axis.
    float GetFrom() const { return IsHorizontalLine() ? start.x : start.y; }
    float GetTo() const { return IsHorizontalLine() ? end.x : end.y; }
    /// 0 for a slanted line.
    float GetLength() const;
    bool IsDashSegment() const;
    /// Gives the start the smaller x or, when they are equal, the smaller y.
    void NormalizeEnds();
    /// These move the ends, and the bound with them. The direction stays.
    void SetEnds(KTextPathPoint newStart, KTextPathPoint newEnd);
    void SetRange(float from, float to);
    void MoveAcross(float position);

    // How it relates to another.
    int Compare(KTextBase& other) override;
    virtual int CompareStyle(const KTextShapeLine& other) const { return style.Compare(other.style); }
    /// The distance along the axis; negative when the lines overlap.
    float GetGap(const KTextShapeLine& other) const;
    /// Extends this line over one that it overlaps or abuts along the axis. Their positions are not compared.
    bool MergeCollinear(const KTextShapeLine& other);
    /// The point lies within a point of either end.
    bool HasEndNear(const KTextPathPoint& point) const;
    /// It starts within a point of `from`, and ends within a point of `to`.
    bool RunsBetween(const KTextPathPoint& from, const KTextPathPoint& to) const;
    /// The lines' ends meet, or a horizontal and a vertical line cross, within a point.
    bool IsTouching(const KTextShapeLine& other) const;
    /// By how much a line of this type may fall short of each end of a cell's edge.
    static float GetSpanSlack(LineType type);
    bool CoversHorizontalSpan(float y, float from, float to) const;
    bool CoversVerticalSpan(float x, float from, float to) const;
    /// The object lies edge to edge with this line, as the next stripe of a fill does.
    bool IsStripeNeighbour(const KTextBase& object) const;
    /// Starts the chain, or continues it at the end that this line meets; false when it meets neither.
    bool AddToPointChain(KPointChain& chain) const;

    /// Both ends, from the origin that the flags choose.
    std::array<HwpPoint, 2> GetHwpPoints(const KTextLayoutContext& context, WriterFlags flags) const;
    void Convert(CHwpxDocument& document, pugi::xml_node node, KTextLayoutContext& context, WriterFlags flags) override;
    void ConvertObject(CHwpxDocument& document, pugi::xml_node node, KTextLayoutContext& context, WriterFlags flags,
                       const KTextBase* next) override;

    KTextPathPoint start;
    KTextPathPoint end;
    CHwpxLineStyle style{.width = 0.1F};
    LineDirection direction = LineDirection::Vertical;
    unsigned connectedEnds = 0; ///< LineEndFlag bits.

protected:
    KTextObjectPtr CloneLeaf() const override { return Clone(); }

private:
    void CopyContent(const KTextShapeLine& other);
};

using KTextLinePtr = std::unique_ptr<KTextShapeLine>;
using KTextLineList = KOwnedList<KTextShapeLine>;
