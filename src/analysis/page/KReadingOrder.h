#pragma once

#include "layout/KTextBase.h"

#include <vector>

/// Puts objects into reading order by insertion. No sort can stand in for that, because the comparison is not
/// transitive and marks superscripts on its way; but what lies clearly above an object need not be compared with it.
class KReadingOrder {
public:
    /// The object goes before the first one that it precedes by CompareOrder with these OrderFlag bits.
    void Insert(KTextObjectPtr object, unsigned flags);

    /// Inserts every object of the list from its front, and leaves it empty.
    template <typename Object>
    void InsertAll(KOwnedList<Object>& list, unsigned flags)
    {
        for (auto& object : list)
            Insert(std::move(object), flags);
        list.clear();
    }

    KTextObjectList TakeObjects();

private:
    struct Entry {
        std::size_t object = 0; ///< Its place in m_objects.
        float reach = 0;        ///< The greatest y by which this entry, or one before it, is compared.
    };
    using Place = std::vector<Entry>::iterator;

    void UpdateReach(Place place);

    KTextObjectList m_objects; ///< In the order of their arrival.
    std::vector<Entry> m_entries;
};
