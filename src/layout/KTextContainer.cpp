/*
 * Treats a group of objects as one object by passing questions and work on to its members.
 * AddObject widens the group's box as members arrive, while Layout works it out anew from the
 * members' current bounds before laying them out.
 */
#include "layout/KTextContainer.h"

#include "layout/ObjectLists.h"
#include "shell/services/Log.h"

#include <algorithm>
#include <utility>

int KTextContainer::GetObjectCount() const
{
    return GetTotalObjectCount(attachedChildren);
}

// Takes the smallest id among the group and its direct members; an empty group answers its own.
// Members of nested groups are not looked at.
int KTextContainer::GetOriginID() const
{
    int smallest = id;
    for (const auto& member : attachedChildren)
        smallest = std::min(smallest, member->id);
    return smallest;
}

bool KTextContainer::IsComplexShape() const
{
    return clipId > 0 || std::ranges::any_of(attachedChildren, &KTextBase::IsComplexShape);
}

bool KTextContainer::HasContent() const
{
    return std::ranges::any_of(attachedChildren, &KTextBase::HasContent) || KTextBase::HasContent();
}

std::u16string KTextContainer::GetDescription() const
{
    return FormatTextW("Container id(%d), childs(%d)", id, attachedChildren.size());
}

void KTextContainer::Dump() const
{
    WriteLog("KTextContainer::Dump", FormatLog<128>("Group(id=%d) has %d childs", id, attachedChildren.size()));
    for (const auto& member : attachedChildren)
        member->Dump();
}

// GrowAround must come first: it reads the object before the move, and tells the first member by
// the list still being empty.
void KTextContainer::AddObject(KTextObjectPtr object, MemberOrder order)
{
    // The members of a group come through here again, one by one.
    if (object->GetType() != kType)
        GrowAround(*object);
    KTextBase::AddObject(std::move(object), order);
}

void KTextContainer::GrowAround(const KTextBase& newMember)
{
    // The first member sets the box outright, because uniting with the group's earlier box could
    // stretch it over an area without members.
    if (attachedChildren.empty()) {
        CopyBound(newMember);
        return;
    }
    KTextRect bound = GetBox();
    bound.Unite(newMember.GetBox());
    // A stroke centred on its path sticks out by half its width, so a line width of 3 grows the
    // box by 1.5. A negative width counts as 0.
    SetBound(bound.Grown(std::max(0.0F, newMember.GetLineWidth() / 2)));
}

void KTextContainer::AddObjects(KTextObjectList objects)
{
    for (auto& object : objects)
        AddObject(std::move(object), MemberOrder::ById);
}

// Only works out the bound; storing it is left to the caller, as Layout does. Without members the
// result is a default rectangle.
KTextRect KTextContainer::UpdateBound()
{
    KTextRectUnion bound;
    for (const auto& member : attachedChildren)
        bound.Add(member->GetBound());
    return bound.GetOr({});
}

void KTextContainer::CollectFloatingObjects(KTextObjectList& list)
{
    for (const auto& member : attachedChildren)
        member->CollectFloatingObjects(list);
    KTextBase::CollectFloatingObjects(list);
}

void KTextContainer::Layout(KTextLayoutContext& context)
{
    // Leaves an empty group its present box, which the default rectangle from UpdateBound would
    // replace.
    if (attachedChildren.empty())
        return;
    SetBound(UpdateBound());
    for (const auto& member : attachedChildren)
        member->Layout(context);
}

// Members go straight into the given node with the caller's flags, and no element is written for
// the group itself.
void KTextContainer::Convert(CHwpxDocument& document, pugi::xml_node node, KTextLayoutContext& context,
                             WriterFlags flags)
{
    for (const auto& member : attachedChildren)
        member->Convert(document, node, context, flags);
}
