#pragma once

#include "layout/KTextShapeLine.h"

#include <cstddef>
#include <utility>
#include <vector>

/// Finds the lines of a list by where they lie, so that no cell has to look at every line of its table.
/// The lines must outlive it and stay where they are.
class KTextLineIndex {
public:
    explicit KTextLineIndex(const KTextLineList& lines);

    /// The lines of that direction that start within a point of the position, in the order of the list. The position
    /// is an x for vertical lines, and a y for the others.
    std::vector<const KTextShapeLine*> FindNear(LineDirection direction, float position) const;

private:
    using Key = std::pair<LineDirection, float>;

    struct Entry {
        LineDirection direction;
        float position;
        std::size_t order;
        const KTextShapeLine* line;

        Key GetKey() const { return {direction, position}; }
    };

    std::vector<Entry> m_entries; ///< By direction, then position.
};
