#pragma once

#include "sdk/HostFunctions.h"

#include <cstddef>
#include <vector>

/// A host's implementations, kept under the rows of HostFunctions.h, from which it answers `GetEntry`.
class HVDFunctionTable {
public:
    /// Takes a function, or a lambda without captures, of exactly the row's signature, in place of any earlier one.
    template <typename Signature>
    void Register(const HVDFunction<Signature>& row, typename HVDFunction<Signature>::Pointer implementation)
    {
        auto& entries = GrowTo(m_categories, static_cast<int>(row.category));
        GrowTo(entries, row.selector) = reinterpret_cast<HVDEntry>(implementation);
    }

    /// Null when nothing is registered under these numbers, whatever they are.
    HVDEntry Find(int category, int selector) const
    {
        if (!Holds(m_categories, category) || !Holds(m_categories[category], selector))
            return nullptr;
        return m_categories[category][selector];
    }

private:
    template <typename Item>
    static bool Holds(const std::vector<Item>& items, int index)
    {
        return static_cast<std::size_t>(index) < items.size();
    }

    template <typename Item>
    static Item& GrowTo(std::vector<Item>& items, int index)
    {
        if (!Holds(items, index))
            items.resize(index + 1);
        return items[index];
    }

    std::vector<std::vector<HVDEntry>> m_categories;
};
