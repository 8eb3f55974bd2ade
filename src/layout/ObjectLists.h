#pragma once

#include "layout/KTextBase.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

enum class SortOrder { Append, BySize, Reading };

/// Inserts an object before the first element that `comesAfter` holds for, else at the end.
template <typename Element, typename Object, typename Predicate>
void InsertBeforeFirst(KOwnedList<Element>& list, std::unique_ptr<Object> object, Predicate comesAfter)
{
    const auto place = std::ranges::find_if(list, [&](const auto& element) { return comesAfter(*element); });
    list.insert(place, std::move(object));
}

/// Empties `source` from its front, and puts each object at its place in `destination`.
template <typename Element, typename Object>
void MoveObjectsSorted(KOwnedList<Element>& destination, KOwnedList<Object>& source, SortOrder order)
{
    for (auto& owned : std::exchange(source, {})) {
        Object& object = *owned;
        if (order == SortOrder::Append)
            destination.push_back(std::move(owned));
        else
            InsertBeforeFirst(destination, std::move(owned), [&](Element& element) {
                return (order == SortOrder::BySize ? object.CompareArea(element)
                                                   : object.CompareOrder(element, ORDER_READING)) > 0;
            });
    }
}

/// Takes the object out of the list and hands it to the caller; null when the list does not hold it.
template <typename Element>
std::unique_ptr<Element> RemoveObjectFromList(KOwnedList<Element>& list, const KTextBase& object)
{
    const auto place = std::ranges::find_if(list, [&](const auto& element) { return element.get() == &object; });
    if (place == list.end())
        return nullptr;
    auto removed = std::move(*place);
    list.erase(place);
    return removed;
}

template <typename Element>
void DeleteObjects(KOwnedList<Element>& list)
{
    list.clear();
}

void LogDuplicate(const KTextBase& object, const KTextBase& duplicate);

/// Whether a list of owning or plain pointers holds a duplicate of the object.
template <typename List>
bool IsExistObject(const List& list, KTextBase& object)
{
    const auto found = std::ranges::find_if(list, [&](const auto& element) { return object.Compare(*element) == 0; });
    if (found == std::ranges::end(list))
        return false;
    LogDuplicate(object, **found);
    return true;
}

/// The groups of the list, in order.
std::vector<KTextBase*> CollectContainers(const KTextObjectList& list);

int GetTotalObjectCount(const KTextObjectList& list);
