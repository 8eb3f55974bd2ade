/*
 * Keeps a straight line as two points beside the box of its base class, tells how it lies towards
 * other lines, points and spans, and writes it as a drawing object. SetRange and MoveAcross go
 * through SetEnds, which keeps points and box in step. The direction is set on construction or
 * copied, and moving the ends does not work it out anew. Several tests take start for the lower
 * end, an order that NormalizeEnds establishes.
 */
#include "layout/KTextShapeLine.h"

#include "hwpx/CHwpxDocument.h"
#include "layout/KTextLayoutContext.h"
#include "layout/PointLists.h"
#include "shell/services/Log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A dashed line may end in one of its gaps, and so stop short of a corner.
constexpr float kPlainSlack = 4;
constexpr float kDashSlack = 6;
constexpr float kLongDashSlack = 10;

KTextRect GetCorners(const KTextPathPoint& start, const KTextPathPoint& end)
{
    return {start.x, start.y, end.x, end.y};
}

bool IsBetween(float value, float from, float to)
{
    // The value is passed as a range without length, so the position tolerance applies to a single
    // point as well.
    return IsWithinRange(from, to, value, value, kPositionTolerance);
}

} // namespace

KTextShapeLine::KTextShapeLine(const KTextPathPoint& start, const KTextPathPoint& end, const CHwpxLineStyle& style)
    : KTextBase(GetCorners(start, end)), start(start), end(end), style(style), direction(GetDirection(start, end))
{
}

KTextShapeLine::KTextShapeLine(const KTextShapeLine& other)
    : KTextBase(GetCorners(other.start, other.end)), start(other.start), end(other.end), style(other.style),
      direction(other.direction)
{
}

// Hands the other line's id to the base, which the plain copy constructor does not. Both build the
// box from the two ends.
KTextShapeLine::KTextShapeLine(const KTextShapeLine& other, SameId)
    : KTextBase(GetCorners(other.start, other.end), other.id), start(other.start), end(other.end), style(other.style),
      direction(other.direction)
{
}

KTextShapeLine& KTextShapeLine::CopyFrom(const KTextShapeLine& other)
{
    CopyBound(other);
    CopyContent(other);
    return *this;
}

std::unique_ptr<KTextShapeLine> KTextShapeLine::Clone() const
{
    // Only the content is copied, so the clone's box does not follow its ends until CopyBound or
    // SetEnds sets it.
    auto clone = std::make_unique<KTextShapeLine>();
    clone->CopyContent(*this);
    return clone;
}

void KTextShapeLine::CopyContent(const KTextShapeLine& other)
{
    start = other.start;
    end = other.end;
    style = other.style;
    direction = other.direction;
    connectedEnds = other.connectedEnds;
}

std::u16string KTextShapeLine::GetDescription() const
{
    return FormatTextW("Line id(%d)", id);
}

void KTextShapeLine::Dump() const
{
    WriteLog("KTextShapeLine::Dump",
             FormatLog<128>("LineObject id(%d), (%.2f,%.2f), (%.2f,%.2f)", id, start.x, start.y, end.x, end.y));
}

LineDirection KTextShapeLine::GetDirection(const KTextPathPoint& start, const KTextPathPoint& end)
{
    // The comparison is exact, so the slightest difference in both coordinates makes a line
    // slanted. A line whose ends coincide counts as vertical, because x is tested first.
    if (start.x == end.x)
        return LineDirection::Vertical;
    return start.y == end.y ? LineDirection::Horizontal : LineDirection::Slanted;
}

float KTextShapeLine::GetLength() const
{
    // The 0 for a slanted line also keeps IsDashSegment from taking it for a dash.
    return direction == LineDirection::Slanted ? 0 : std::abs(GetTo() - GetFrom());
}

bool KTextShapeLine::IsDashSegment() const
{
    const float length = GetLength();
    return length > 0 && length < kDashLimit;
}

void KTextShapeLine::NormalizeEnds()
{
    // Puts the left end first, or the upper one if x is the same: (5,1)-(2,7) and (3,9)-(3,4) are
    // both swapped. The box stays the same, so it needs no update.
    if (start.x > end.x || (start.x == end.x && start.y > end.y))
        std::swap(start, end);
}

void KTextShapeLine::SetEnds(KTextPathPoint newStart, KTextPathPoint newEnd)
{
    start = newStart;
    end = newEnd;
    // The ends may come in either order. The box starts at the smaller coordinates and has
    // absolute sizes, so its width and height are not negative.
    SetPosition(std::min(start.x, end.x), std::min(start.y, end.y));
    SetSize(std::abs(start.x - end.x), std::abs(start.y - end.y));
}

void KTextShapeLine::SetRange(float from, float to)
{
    // The else branch treats the line as vertical, so a slanted one must not get here;
    // MergeCollinear refuses it beforehand.
    if (IsHorizontalLine())
        SetEnds({from, start.y, start.flag}, {to, end.y, end.flag});
    else
        SetEnds({start.x, from, start.flag}, {end.x, to, end.flag});
}

void KTextShapeLine::MoveAcross(float position)
{
    // Both ends get the same position across. Whatever is not horizontal is handled as vertical,
    // so a slanted line would come out upright.
    if (IsHorizontalLine())
        SetEnds({start.x, position, start.flag}, {end.x, position, end.flag});
    else
        SetEnds({position, start.y, start.flag}, {position, end.y, end.flag});
}

int KTextShapeLine::Compare(KTextBase& other)
{
    const auto* line = ObjectCast<KTextShapeLine>(&other);
    if (!line)
        return 1;

    // The first coordinate that differs decides, and the style breaks a tie. The ends are compared
    // as stored, so a line and the same line drawn backwards differ unless both are normalized.
    for (const auto& [own, others] : {std::pair{start.x, line->start.x}, std::pair{start.y, line->start.y},
                                      std::pair{end.x, line->end.x}, std::pair{end.y, line->end.y}})
        if (const int order = CompareFloatsAscending(own, others))
            return order;
    return CompareStyle(*line);
}

float KTextShapeLine::GetGap(const KTextShapeLine& other) const
{
    const auto along = IsHorizontalLine() ? &KTextPathPoint::x : &KTextPathPoint::y;
    const auto [low, high] = std::minmax(start.*along, end.*along);
    const auto [otherLow, otherHigh] = std::minmax(other.start.*along, other.end.*along);
    // The line whose middle lies further along counts as the second. Ranges 0 to 10 and 14 to 20
    // give 4 whichever line is asked; 0 to 10 and 8 to 20 overlap and give -2.
    return (otherLow + otherHigh) / 2 > (low + high) / 2 ? otherLow - high : low - otherHigh;
}

bool KTextShapeLine::MergeCollinear(const KTextShapeLine& other)
{
    const auto along = IsHorizontalLine() ? &KTextPathPoint::x : &KTextPathPoint::y;
    // Ranges that just touch, such as 0 to 10 and 10 to 15, meet and become 0 to 15. The other
    // line's start must be its lower end. Only positions along the line are compared, so the
    // caller has to know that both lie at the same position across.
    const bool meets = GetTo() >= other.start.*along && GetFrom() <= other.end.*along;
    if (!meets || direction == LineDirection::Slanted)
        return false;
    SetRange(std::min(GetFrom(), other.start.*along), std::max(GetTo(), other.end.*along));
    return true;
}

bool KTextShapeLine::HasEndNear(const KTextPathPoint& point) const
{
    return IsNearPoint(start, point, kPositionTolerance) || IsNearPoint(end, point, kPositionTolerance);
}

bool KTextShapeLine::RunsBetween(const KTextPathPoint& from, const KTextPathPoint& to) const
{
    // The order of the ends counts here, whereas HasEndNear accepts either end.
    return IsNearPoint(start, from, kPositionTolerance) && IsNearPoint(end, to, kPositionTolerance);
}

bool KTextShapeLine::IsTouching(const KTextShapeLine& other) const
{
    // Meeting at an end is enough for any two directions, slanted lines included.
    if (other.HasEndNear(start) || other.HasEndNear(end))
        return true;
    if (direction == other.direction || direction == LineDirection::Slanted ||
        other.direction == LineDirection::Slanted)
        return false;
    // Finds crossings and T joints of a horizontal and a vertical line. One at y 5 from x 0 to 10
    // touches one at x 10 from y 0 to 20, because 10 lies in the first range and 5 in the second.
    return IsBetween(other.GetPosition(), GetFrom(), GetTo()) &&
           IsBetween(GetPosition(), other.GetFrom(), other.GetTo());
}

float KTextShapeLine::GetSpanSlack(LineType type)
{
    switch (type) {
    case LineType::Dash:
    case LineType::DashDot:
    case LineType::DashDotDot:
        return kDashSlack;
    case LineType::LongDash:
    case LineType::LongDashDot:
    case LineType::LongDashDash:
    case LineType::LongDashDotDot:
        return kLongDashSlack;
    default:
        return kPlainSlack;
    }
}

bool KTextShapeLine::CoversHorizontalSpan(float y, float from, float to) const
{
    // Takes start.x for the left end, so the line has to be normalized. The slack follows the line
    // type: a plain line may miss the ends of the span by 4, a long-dashed one by 10.
    return IsNearlyEqual(y, start.y) && IsWithinRange(start.x, end.x, from, to, GetSpanSlack(style.type));
}

bool KTextShapeLine::CoversVerticalSpan(float x, float from, float to) const
{
    return IsNearlyEqual(x, start.x) && IsWithinRange(start.y, end.y, from, to, GetSpanSlack(style.type));
}

bool KTextShapeLine::IsStripeNeighbour(const KTextBase& object) const
{
    const KTextRect own = GetBox();
    const KTextRect other = object.GetBox();
    if (IsHorizontalLine())
        return IsAboutEqual(style.width, std::abs(top - object.top)) && own.left <= other.right &&
               other.left <= own.right;
    return std::abs(left - object.left) < style.width && own.top <= other.bottom && other.top <= own.bottom;
}

bool KTextShapeLine::AddToPointChain(KPointChain& chain) const
{
    // With a line width of 4, ends may be 2 plus the position tolerance apart and still join. The
    // end that matches is in the chain already, so only the far end is added: (0,0), (10,0) and
    // the line (10,5)-(10,0) give (10,5) as the new back. A line that fits neither end leaves the
    // chain unchanged and can be tried again later.
    const double tolerance = style.width * 0.5 + kPositionTolerance;
    if (chain.empty())
        chain = {start, end};
    else if (IsNearPoint(chain.front(), start, tolerance))
        chain.push_front(end);
    else if (IsNearPoint(chain.front(), end, tolerance))
        chain.push_front(start);
    else if (IsNearPoint(chain.back(), start, tolerance))
        chain.push_back(end);
    else if (IsNearPoint(chain.back(), end, tolerance))
        chain.push_back(start);
    else
        return false;
    return true;
}

std::array<HwpPoint, 2> KTextShapeLine::GetHwpPoints(const KTextLayoutContext& context, WriterFlags flags) const
{
    const KTextPathPoint first = ToHwpUnits(start, context, flags);
    const KTextPathPoint second = ToHwpUnits(end, context, flags);
    return {{{first.x, first.y}, {second.x, second.y}}};
}

void KTextShapeLine::Convert(CHwpxDocument& document, pugi::xml_node node, KTextLayoutContext& context,
                             WriterFlags flags)
{
    ConvertInFirstRun(document, node, context, flags);
}

void KTextShapeLine::ConvertObject(CHwpxDocument& document, pugi::xml_node node, KTextLayoutContext& context,
                                   WriterFlags flags, const KTextBase* /*next*/)
{
    // The points keep the order of start and end. They are converted with the line's own writer
    // flags, while the placement gets those of the caller.
    const auto [first, second] = GetHwpPoints(context, GetWriterFlags());
    document.InsertLine(node, first, second, style, GetPlacement(flags, context.groupLevel));
}
