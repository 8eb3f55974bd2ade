#pragma once

#include "layout/KTextBase.h"
#include "layout/KTextBoxIndex.h"

#include <cstddef>
#include <optional>
#include <vector>

/// Searches an owning list by position, with the answers that a scan from its front would give.
///
/// The list must outlive the index. It may grow at its end, and an object may be moved out, leaving a null entry that
/// is not found until the object is back. After any other change the index needs a Reset.
template <typename Object>
class KListIndex {
public:
    using BoxFunction = KTextRect (*)(Object&);

    struct AnyObject {
        bool operator()(const Object&) const { return true; }
    };

    /// An object is found by every search that touches its `getBox`.
    KListIndex(const KOwnedList<Object>& list, BoxFunction getBox) : m_list(list), m_getBox(getBox)
    {
        IndexNewObjects();
    }

    void Reset()
    {
        m_boxes.Clear();
        m_indexed = 0;
    }

    /// Lets the object at that place be found in a further box.
    void Extend(std::size_t place, const KTextRect& box) { m_boxes.Add(place, box); }

    template <typename Predicate = AnyObject>
    std::vector<std::size_t> FindPlaces(const KTextRect& box, Predicate accepts = {})
    {
        IndexNewObjects();
        return m_boxes.Find(box, MakeFilter(accepts));
    }

    template <typename Predicate>
    std::optional<std::size_t> FindFirstPlace(const KTextRect& box, Predicate accepts)
    {
        IndexNewObjects();
        return m_boxes.FindFirst(box, MakeFilter(accepts));
    }

    template <typename Predicate = AnyObject>
    std::vector<Object*> Find(const KTextRect& box, Predicate accepts = {})
    {
        std::vector<Object*> objects;
        for (const std::size_t place : FindPlaces(box, accepts))
            objects.push_back(m_list[place].get());
        return objects;
    }

    template <typename Predicate>
    Object* FindFirst(const KTextRect& box, Predicate accepts)
    {
        const auto place = FindFirstPlace(box, accepts);
        return place ? m_list[*place].get() : nullptr;
    }

private:
    void IndexNewObjects()
    {
        for (; m_indexed < m_list.size(); ++m_indexed)
            if (m_list[m_indexed])
                m_boxes.Add(m_indexed, m_getBox(*m_list[m_indexed]));
    }

    template <typename Predicate>
    KTextBoxIndex::Filter MakeFilter(Predicate& accepts) const
    {
        return [&](std::size_t place) { return place < m_list.size() && m_list[place] && accepts(*m_list[place]); };
    }

    const KOwnedList<Object>& m_list;
    BoxFunction m_getBox;
    KTextBoxIndex m_boxes;
    std::size_t m_indexed = 0;
};

// The usual boxes to index by.

template <typename Object>
KTextRect GetObjectBox(Object& object)
{
    return object.GetBox();
}

template <typename Object>
KTextRect GetTopLeftCorner(Object& object)
{
    return KTextRect::FromSize(object.left, object.top, 0, 0);
}
