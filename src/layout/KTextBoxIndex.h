#pragma once

#include "layout/KTextRect.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

/// Finds the numbered boxes that touch a box, so that a rule need not be tried on every object of a crowded page. The
/// numbers are usually places in a list, and answers come in their order.
///
/// Boxes touch when they share a point, edges included. An inverted box counts as put right, and one with an edge that
/// is not a number touches every other: the index may offer too much, but never too little.
class KTextBoxIndex {
public:
    /// Is asked in no particular order, at most once for each box. It must not change the index.
    using Filter = std::function<bool(std::size_t number)>;

    /// A number may be given several boxes, for instance when its object has grown.
    void Add(std::size_t number, const KTextRect& box);
    void Clear();

    /// In ascending order, each number once.
    std::vector<std::size_t> Find(const KTextRect& box, const Filter& accepts = {}) const;
    /// The first of these, without looking at all the others.
    std::optional<std::size_t> FindFirst(const KTextRect& box, const Filter& accepts = {}) const;

private:
    /// A box, and the root of the subtree whose range has it in the middle.
    struct Node {
        KTextRect box;
        std::size_t number = 0;
        KTextRect subtreeBox;
        std::size_t subtreeMinNumber = 0;
    };

    struct Range {
        std::size_t begin = 0;
        std::size_t end = 0;

        std::size_t Size() const { return end - begin; }
        std::size_t Middle() const { return begin + Size() / 2; }
        Range Lower() const { return {begin, Middle()}; }
        Range Upper() const { return {Middle() + 1, end}; }
    };

    void SortNewNodes() const;
    void BuildTree(Range range) const;
    /// Visits the numbers below `limit`, which the visitor may lower.
    template <typename Visitor>
    void Search(const KTextRect& box, const std::size_t& limit, const Visitor& visit) const;
    template <typename Visitor>
    void SearchTree(Range range, const KTextRect& box, const std::size_t& limit, const Visitor& visit) const;

    // Balanced trees, each less than half the size of the one before. New nodes wait behind them for the next search.
    mutable std::vector<Node> m_nodes;
    mutable std::vector<Range> m_trees;
};
