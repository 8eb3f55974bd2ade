/*
 * Finds a place for objects that are not yet part of a paragraph and sets whether they lie in
 * front of the text or behind it. CollectFloatingObjects takes a list down the section tree: each
 * section marks what stands beside its text, offers the objects to its paragraphs and passes the
 * remainder on to its children. MergeFloatingObjects then starts new paragraphs for what a section
 * still holds. Apart from this, MakeContainerWithOverlappings fuses overlapping objects of a list
 * into containers.
 */
#include "analysis/flow/KTextSection.h"

#include "analysis/flow/KTextParagraph.h"
#include "layout/KTextBoxIndex.h"
#include "layout/KTextContainer.h"
#include "layout/ObjectLists.h"
#include "shell/services/Log.h"

#include <algorithm>
#include <utility>

namespace {

/// A line or a path that is lower than this is a rule, which takes no room in the text.
constexpr float kLowestInlineShape = 10;
/// An object further than this from the only paragraph beside it is no part of that paragraph.
constexpr float kWidestInlineGap = 30;

bool IsRule(const KTextBase& object)
{
    const KTextObjectType type = object.GetType();
    return (type == KTextObjectType::Line || type == KTextObjectType::Path) && object.height < kLowestInlineShape;
}

/// Where the paragraphs of a section lie, seen from one object.
class KTextAround {
public:
    // The gap starts at the section's width because Add only ever lowers it.
    KTextAround(const KTextBase& object, float sectionWidth) : m_object(object.GetBox()), m_gap(sectionWidth) {}

    void Add(const KTextRect& paragraph)
    {
        if (paragraph.Width() == 0)
            DebugPrint("Paragraph has no position information\n");
        if (m_extent.Width() == 0)
            m_extent = paragraph;
        else
            m_extent.Unite(paragraph);

        // Every paragraph widens the extent, but only those at the object's height count as left
        // or right of it.
        if (!paragraph.OverlapsVertically(m_object))
            return;
        if (m_object.left > paragraph.right - kPositionTolerance) {
            ++m_onTheLeft;
            m_gap = std::min(m_gap, m_object.left - paragraph.right);
        } else if (paragraph.left > m_object.right - kPositionTolerance) {
            ++m_onTheRight;
            m_gap = std::min(m_gap, paragraph.left - m_object.right);
        }
    }

    // Text on both sides means the object stands within a line. With no paragraph at its height,
    // it is beside the text only if it lies outside the text's whole width. A single neighbour
    // needs a gap above 30: a paragraph ending at 200 keeps an object that starts at 225 but not
    // one at 240. Two or more neighbours on one side decide it without the gap.
    bool IsObjectBeside() const
    {
        if (m_extent.Width() <= 0 || (m_onTheLeft > 0 && m_onTheRight > 0))
            return false;
        const int beside = m_onTheLeft + m_onTheRight;
        if (beside == 0)
            return !m_extent.OverlapsHorizontally(m_object);
        return beside > 1 || m_gap > kWidestInlineGap;
    }

private:
    KTextRect m_object;
    float m_gap;
    KTextRect m_extent;
    int m_onTheLeft = 0;
    int m_onTheRight = 0;
};

void JoinGroup(KTextObjectPtr& group, KTextObjectPtr object)
{
    if (group->GetType() != KTextObjectType::Container) {
        // The container takes over the slot of the first object, so places stored in the index
        // stay valid.
        KTextObjectPtr first = std::exchange(group, std::make_unique<KTextContainer>());
        group->AddObject(std::move(first), MemberOrder::ById);
    }
    group->AddObject(std::move(object), MemberOrder::ById);
}

/// Each object joins the first one before it that it overlaps. Answers how many did.
std::size_t GroupOnce(KTextObjectList& list)
{
    const std::size_t count = list.size();
    KTextBoxIndex kept;
    for (auto& object : std::exchange(list, {})) {
        const KTextRect box = object->GetBox();
        // The index may still hold the smaller box a group had earlier, so the test looks at the
        // present box.
        const auto group = kept.FindFirst(box, [&](std::size_t place) { return list[place]->GetBox().Overlaps(box); });
        if (!group) {
            kept.Add(list.size(), box);
            list.push_back(std::move(object));
            continue;
        }
        const KTextRect before = list[*group]->GetBox();
        JoinGroup(list[*group], std::move(object));
        // A group that grew is entered again under its new box. It is not compared with the
        // objects kept before, which is left to the next pass.
        if (list[*group]->GetBox() != before)
            kept.Add(*group, list[*group]->GetBox());
    }
    return count - list.size();
}

} // namespace

void KTextSection::CollectFloatingObjects(KTextObjectList& list)
{
    MoveObjectsSorted(list, floatingObjects, SortOrder::Append);
    // This has to come before MergeOtherObjects, which removes the objects it can place. That call
    // may still turn the mode into in front.
    FixObjectsBesideText(list);
    MergeOtherObjects(list);
    for (const auto& child : children)
        child->CollectFloatingObjects(list);
    MergeFloatingObjects();
}

void KTextSection::MergeFloatingObjects()
{
    MergeOtherObjects(floatingObjects);
    // Nobody comes for the rest, and only what is in a paragraph is written.
    for (auto& object : std::exchange(floatingObjects, {}))
        StartParagraphWith(object);
    std::ranges::for_each(children, &KTextBase::MergeFloatingObjects);
}

void KTextSection::MergeOtherObjects(KTextObjectList& list)
{
    for (KTextObjectPtr& object : list) {
        const KTextOverlap overlap = IsOverlappingWith(*object);
        // The overlap is asked first, so a rule that lies in front stays in front.
        if (overlap == KTextOverlap::InFront)
            object->layoutMode = KTextLayoutMode::FixedInFront;
        else if (overlap == KTextOverlap::Behind || IsRule(*object))
            object->layoutMode = KTextLayoutMode::FixedBehind;

        if (!FindParagraphFor(object))
            WriteLog("KTextSection::MergeOtherObjects", FormatText("Failed object(%d)", object->id),
                     LOG_WRITE | LOG_ERROR);
    }
    // The list relies on FindParagraphFor emptying the pointer of an object it took. One it
    // refused must stay intact, as its id is logged and the object is passed on.
    std::erase(list, nullptr);
}

void KTextSection::FixObjectsBesideText(const KTextObjectList& list) const
{
    for (const auto& object : list)
        if (IsBesideText(*object))
            object->layoutMode = KTextLayoutMode::FixedBehind;
}

bool KTextSection::IsBesideText(const KTextBase& object) const
{
    KTextAround text(object, width);
    for (const auto& child : children) {
        const auto* section = ParaCast<KTextSection>(child.get());
        if (!section)
            text.Add(child->GetBox());
        else if (section->ContainsNear(object))
            return section->IsBesideText(object);
    }
    return text.IsObjectBeside();
}

KTextOverlap KTextSection::IsOverlappingWith(const KTextBase& object) const
{
    return FindOverlap(*this, children, object);
}

void KTextSection::MakeContainerWithOverlappings(KTextObjectList& list)
{
    const std::size_t countBefore = list.size();
    std::size_t grouped = 0;
    // One pass is not enough. With boxes at 0-10, 20-30 and 8-22 at the same height, the third
    // joins the first and makes it 0-22, which now overlaps the second. The next pass joins those
    // two, and a last one finds nothing.
    do {
        grouped = GroupOnce(list);
        WriteLog("KTextSection::MakeContainerWithOverlappings",
                 FormatText("Groupped = %d, childs=%d", grouped, GetTotalObjectCount(list)));
    } while (grouped > 0);
    WriteLog("KTextSection::MakeContainerWithOverlappings",
             FormatText("CombineGroup Result = %d (original total=%d, group total=%d)", list.size(), countBefore,
                        GetTotalObjectCount(list)));
}
