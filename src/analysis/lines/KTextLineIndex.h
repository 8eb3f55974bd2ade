#pragma once

#include "layout/KTextShapeLine.h"

#include <cstddef>
#include <vector>

/// Finds the lines of a list by where they lie, so that no cell has to look at every line of its table.
/// The lines must outlive it and stay where they are.
class KTextLineIndex {
public:
    explicit KTextLineIndex(const KTextLineList& lines);

    /// The lines of that direction whose position is within a point of the given one, in the order of the list.
    std::vector<const KTextShapeLine*> FindNear(LineDirection direction, float position) const;

private:
    struct Entry {
        LineDirection direction;
        float position;
        std::size_t order;
        const KTextShapeLine* line;
    };

    std::vector<Entry> m_entries; ///< By direction, then position.
};
