/*
 * Supplies what layout objects share: ids, a stored box, comparisons and the way down into their
 * content. Content sits in two places, the inner section and the attached children; text and
 * content queries ask the section, while the passes visit the section first and then each child.
 * The geometric tests read the stored box as it stands and do not bring it up to date. Ids come
 * from one counter for all objects, and after ResetID new objects can repeat the ids of those that
 * still exist.
 */
#include "layout/KTextBase.h"

#include "layout/KTextRun.h"
#include "layout/ObjectLists.h"
#include "shell/services/HostCalls.h"
#include "shell/services/Numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

// Starting above 0 lets GetOriginID read an originId of 0 or less as none.
constexpr int kFirstId = 1;
constexpr int kHighestGroupZOrder = 10000;
/// How far below a line's band an object may reach and still lie in it.
constexpr float kBandOverhang = 2;
/// Baselines of one line differ by at most this share of the two heights together.
constexpr float kBaselineShare = 0.25F;

int g_nextId = kFirstId;

KTextRect GetLineExtent(const KTextBase& object)
{
    const auto* run = ObjectCast<KTextRun>(&object);
    return run ? run->GetLineBox() : object.GetBox();
}

bool HasArea(const KTextBase& object)
{
    return object.width != 0 && object.height != 0;
}

} // namespace

KTextBase::KTextBase() = default;

KTextBase::KTextBase(float left, float top, float width, float height)
    : left(left), top(top), width(width), height(height)
{
}

// Setting the id in the constructor below replaces the member's default of NextID(), so one id is
// used up here and not two.
KTextBase::KTextBase(const KTextRect& corners) : KTextBase(corners, NextID()) {}

KTextBase::KTextBase(const KTextRect& corners, int sourceId)
    : left(std::min(corners.left, corners.right)), top(std::min(corners.top, corners.bottom)),
      width(std::abs(corners.Width())), height(std::abs(corners.Height())), id(sourceId)
{
}

KTextBase::~KTextBase() = default;

int KTextBase::NextID()
{
    return g_nextId++;
}

void KTextBase::ResetID()
{
    g_nextId = kFirstId;
}

// The names must keep the order of KTextObjectType, whose value is the index; at() throws for a
// type beyond the table.
const char16_t* KTextBase::GetTypeName() const
{
    static constexpr std::array kNames = {u"None", u"Line", u"Path", u"Image", u"Text", u"Table", u"Container"};
    return kNames.at(static_cast<std::size_t>(GetType()));
}

int KTextBase::GetOriginID() const
{
    return originId > 0 ? originId : id;
}

bool KTextBase::HasContent() const
{
    return m_innerSection && m_innerSection->HasContent();
}

std::u16string KTextBase::GetText() const
{
    return m_innerSection ? m_innerSection->GetText() : std::u16string();
}

unsigned KTextBase::GetDecoration(const KTextShapeLine&) const
{
    return 0;
}

std::string KTextBase::GetTreePath() const
{
    return (owner ? owner->GetTreePath() + "-" : "") + std::to_string(id);
}

KTextRect KTextBase::GetBound(unsigned flags)
{
    // Asked only so that its paragraphs bring their boxes up to date.
    if (m_innerSection)
        m_innerSection->GetBound(flags);
    // A stroke is centred on its edge, so half of the pen lies outside: 1.5 for a pen of 3.
    const float halfPen = GetLineWidth() / 2;
    return halfPen > 0 ? GetBox().Grown(halfPen) : GetBox();
}

KTextBase& KTextBase::CopyBound(const KTextBase& other)
{
    SetPosition(other.left, other.top);
    SetSize(other.width, other.height);
    return *this;
}

void KTextBase::SetBound(const KTextRect& bound)
{
    SetPosition(bound.left, bound.top);
    SetSize(bound.Width(), bound.Height());
}

void KTextBase::SetPosition(float newLeft, float newTop)
{
    left = newLeft;
    top = newTop;
}

void KTextBase::SetSize(float newWidth, float newHeight)
{
    width = newWidth;
    height = newHeight;
}

// Position decides first. Sizes count only when CompareOrder answers 0, width before height, so
// objects of different size at one place are no duplicates.
int KTextBase::Compare(KTextBase& other)
{
    if (const int order = CompareOrder(other, 0))
        return order;
    return CompareAscending(std::pair(width, height), std::pair(other.width, other.height));
}

// Tops less than a point apart count as equal: with tops 100 and 100.5 the lefts decide, and 20
// against 60 gives 1, as this object comes first. ORDER_SAME_LINE skips the tops altogether.
int KTextBase::CompareOrder(KTextBase& other, unsigned flags)
{
    if (!(flags & ORDER_SAME_LINE) && !IsNearlyEqual(top, other.top))
        return other.top > top ? 1 : -1;
    if (IsNearlyEqual(left, other.left))
        return 0;
    return other.left > left ? 1 : -1;
}

int KTextBase::CompareArea(const KTextBase& other) const
{
    // Two lines without an area are compared by their extent: 200 by 0 against 0 by 50 is 200
    // against 50. Beside an object that has an area, a line counts as 0.
    if (HasArea(*this) || HasArea(other))
        return CompareAscending(width * height, other.width * other.height);
    return CompareAscending(width + height, other.width + other.height);
}

bool KTextBase::ContainsNear(const KTextBase& other) const
{
    return GetBox().ContainsStrictly(other.GetBox(), kPositionTolerance);
}

bool KTextBase::ContainsWithin(const KTextBase& other, float tolerance) const
{
    return GetBox().Contains(other.GetBox(), tolerance);
}

bool KTextBase::ContainsStrictly(const KTextBase& other) const
{
    return GetBox().ContainsStrictly(other.GetBox());
}

bool KTextBase::ContainsVertically(const KTextBase& other) const
{
    return GetBox().SpansVertically(other.GetBox(), kPositionTolerance) &&
           GetBox().OverlapsHorizontally(other.GetBox(), kPositionTolerance);
}

bool KTextBase::OverlapsBy(const KTextBase& other, float tolerance) const
{
    return GetBox().Overlaps(other.GetBox(), tolerance);
}

HorizontalSide KTextBase::GetHorizontalSide(const KTextBase& other) const
{
    if (!GetBox().OverlapsVertically(other.GetBox()))
        return HorizontalSide::None;
    // The edges may overlap by less than a point: when this object ends at 60, one that starts at
    // 59.5 still lies to its right.
    if (other.left > GetRight() - kPositionTolerance)
        return HorizontalSide::Right;
    return left > other.GetRight() - kPositionTolerance ? HorizontalSide::Left : HorizontalSide::None;
}

bool KTextBase::IsOnSameLineAs(const KTextBase& other, float bandTop, float bandHeight) const
{
    const auto* run = ObjectCast<KTextRun>(this);
    const auto* otherRun = ObjectCast<KTextRun>(&other);
    if (!run || !otherRun)
        return IsOnSameLine(*this, other, bandTop, bandHeight);
    // bandHeight stands in for this object's height. With 12 for each, the baselines may lie 0.25
    // * 24 = 6 points apart.
    return std::abs(run->GetBaseline() - otherRun->GetBaseline()) <= (bandHeight + other.height) * kBaselineShare;
}

void KTextBase::AddOverlappingObject(KTextBase& object)
{
    // GetMostOverlapped goes by the length of these lists, so a repeated entry would distort it.
    // Only this side is noted; a mutual overlap takes a second call on the other object.
    if (std::ranges::find(overlappingObjects, &object) == overlappingObjects.end())
        overlappingObjects.push_back(&object);
}

KTextBase& KTextBase::GetMostOverlapped()
{
    KTextBase* most = this;
    for (KTextBase* other : overlappingObjects)
        if (other->overlappingObjects.size() > most->overlappingObjects.size())
            most = other;
    return *most;
}

// Members of a group come back through this method one at a time, so nested groups dissolve as
// well. The emptied group is deleted on return.
void KTextBase::AddObject(KTextObjectPtr object, MemberOrder order)
{
    if (object->GetType() == KTextObjectType::Container) {
        for (auto& member : object->attachedChildren)
            AddObject(std::move(member), order);
    } else if (order == MemberOrder::ById) {
        // Copied out because the test runs after the pointer has been handed over. The test fails
        // for an equal id, so a duplicate does not go before its twin.
        const int newId = object->id;
        InsertBeforeFirst(attachedChildren, std::move(object),
                          [&](const KTextBase& child) { return child.id > newId; });
    } else {
        attachedChildren.push_back(std::move(object));
    }
}

MergeResult KTextBase::Merge(const KTextBase&, MergeMode)
{
    return MergeResult::Refused;
}

int KTextBase::GetMinChildID() const
{
    // With children the answer is at most 10000: ids 12 and 9 give 9, a lone 10500 gives 10000.
    // Without children it is the object's own id, however high.
    int smallest = attachedChildren.empty() ? id : kHighestGroupZOrder;
    for (const auto& child : attachedChildren)
        smallest = std::min(smallest, child->id);
    return smallest;
}

void KTextBase::SetPageObject(HVDPageObject object)
{
    pageObject = object;
    const HVDGeneralState state = object ? HVDPageObjectGetGeneralState(object) : nullptr;
    const int opacity = state ? HVDGeneralStateGetAlpha(state, false) : kOpaque;
    // An opaque or null page object leaves an earlier alpha in place.
    if (opacity < kOpaque)
        alpha = static_cast<std::uint8_t>(opacity);
}

void KTextBase::AddHostObject(HVDPageObject object)
{
    hostObjects.push_back(object);
}

void KTextBase::TakeHostObjects(const KTextBase& other)
{
    if (other.pageObject)
        AddHostObject(other.pageObject);
    hostObjects.insert(hostObjects.end(), other.hostObjects.begin(), other.hostObjects.end());
}

KTextObjectPtr KTextBase::Clone() const
{
    KTextObjectPtr clone = CloneLeaf();
    if (!clone)
        return nullptr;
    // This is only a back pointer: the owner's lists do not hold the clone, which belongs to the
    // caller.
    clone->owner = owner;
    clone->CopyBound(*this);
    clone->alpha = alpha;
    clone->id = id;
    clone->originId = originId;
    clone->layoutMode = layoutMode;
    clone->leadingGap = leadingGap;
    clone->pageObject = pageObject;
    clone->clipId = clipId;
    return clone;
}

void KTextBase::CollectFloatingObjects(KTextObjectList& list)
{
    if (m_innerSection)
        m_innerSection->CollectFloatingObjects(list);
}

void KTextBase::MergeFloatingObjects()
{
    RunPassInside(&KTextBase::MergeFloatingObjects);
}

void KTextBase::MergeRuns()
{
    RunPassInside(&KTextBase::MergeRuns);
}

void KTextBase::RegroupParagraphs()
{
    RunPassInside(&KTextBase::RegroupParagraphs);
}

void KTextBase::Layout(KTextLayoutContext& context)
{
    if (m_innerSection)
        LayoutInnerSection();
    for (const auto& child : attachedChildren)
        child->Layout(context);
}

// A call through a pointer to a virtual method still reaches the override, so one helper serves
// passes that each class may handle differently.
void KTextBase::RunPassInside(void (KTextBase::*pass)())
{
    if (m_innerSection)
        (*m_innerSection.*pass)();
    for (const auto& child : attachedChildren)
        (*child.*pass)();
}

bool IsOnSameLine(const KTextBase& object, const KTextBase& other, float bandTop, float bandHeight)
{
    // Only the lower edge has slack: in a band from 100 to 112, an object from 101 to 113.5 fits,
    // but one that starts at 99.5 does not.
    if (other.top >= bandTop && bandTop + bandHeight + kBandOverhang >= other.top + other.height)
        return true;
    const KTextRect extent = GetLineExtent(object);
    const KTextRect otherExtent = GetLineExtent(other);
    const float overlap = GetOverlapLength(extent.top, extent.bottom, otherExtent.top, otherExtent.bottom);
    // Heights of 12 and 20 need more than 6 in common. A rule of no height inside the extent
    // counts as an overlap of 1, and 2 > 0 puts it on the line.
    return 2 * overlap > std::min(object.height, other.height);
}
