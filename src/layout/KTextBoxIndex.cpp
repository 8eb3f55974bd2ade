/*
 * Keeps boxes in balanced trees that lie one behind another in a single vector, without child
 * pointers. Add only appends; the next search sorts the waiting nodes into a tree, merging smaller
 * trees at the end on the way. A search walks the trees and skips subtrees whose joint box does
 * not touch, or whose smallest number is not below the limit. Searches are const but may reorder
 * the shared vectors, so simultaneous ones need a lock.
 */
#include "layout/KTextBoxIndex.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <ranges>
#include <span>

namespace {

// Also stands for "nothing found" in FindFirst, so no box may have it as its number.
constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

using Edge = float KTextRect::*;
constexpr std::array<Edge, 4> kEdges{&KTextRect::left, &KTextRect::top, &KTextRect::right, &KTextRect::bottom};

// Comparisons with NaN are false, which would hide the box from Touch and upset the sorting.
// Infinite edges keep the order valid and touch everything.
KTextRect Normalize(const KTextRect& box)
{
    if (std::ranges::any_of(kEdges, [&](Edge edge) { return std::isnan(box.*edge); }))
        return {-kInfinity, -kInfinity, kInfinity, kInfinity};
    return {std::min(box.left, box.right), std::min(box.top, box.bottom), std::max(box.left, box.right),
            std::max(box.top, box.bottom)};
}

bool Touch(const KTextRect& a, const KTextRect& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

/// Choosing among all four edges also parts long boxes from short ones, and rows from columns.
Edge GetMostSpreadEdge(const auto& nodes)
{
    return std::ranges::max(kEdges, {}, [&](Edge edge) {
        const auto [least, greatest] =
            std::ranges::minmax(nodes | std::views::transform([edge](const auto& node) { return node.box.*edge; }));
        // Equal infinities would give NaN when subtracted, so an edge without spread answers 0
        // directly.
        return greatest > least ? greatest - least : 0;
    });
}

} // namespace

void KTextBoxIndex::Add(std::size_t number, const KTextRect& box)
{
    m_nodes.push_back({Normalize(box), number, {}, 0});
}

void KTextBoxIndex::Clear()
{
    m_nodes.clear();
    m_trees.clear();
}

std::vector<std::size_t> KTextBoxIndex::Find(const KTextRect& box, const Filter& accepts) const
{
    std::vector<std::size_t> numbers;
    Search(box, kNoLimit, [&](std::size_t number) {
        if (!accepts || accepts(number))
            numbers.push_back(number);
    });
    // A number with several touching boxes is reported several times, and unique removes only
    // neighbours, hence the sort first.
    std::ranges::sort(numbers);
    numbers.erase(std::ranges::unique(numbers).begin(), numbers.end());
    return numbers;
}

std::optional<std::size_t> KTextBoxIndex::FindFirst(const KTextRect& box, const Filter& accepts) const
{
    std::size_t first = kNoLimit;
    // The limit is passed by reference, so each hit tightens the running search: after 7 is
    // accepted, only numbers below 7 are still visited.
    Search(box, first, [&](std::size_t number) {
        if (!accepts || accepts(number))
            first = number;
    });
    return first == kNoLimit ? std::nullopt : std::optional(first);
}

void KTextBoxIndex::SortNewNodes() const
{
    Range range{m_trees.empty() ? 0 : m_trees.back().end, m_nodes.size()};
    if (range.Size() == 0)
        return;
    // Keeps each tree more than twice as large as the next. With trees of 8, 3 and 1 and one new
    // node, the range grows to 2, 5 and then 13, leaving a single tree.
    while (!m_trees.empty() && m_trees.back().Size() <= 2 * range.Size()) {
        range.begin = m_trees.back().begin;
        m_trees.pop_back();
    }
    BuildTree(range);
    m_trees.push_back(range);
}

void KTextBoxIndex::BuildTree(Range range) const
{
    const auto nodes = std::span(m_nodes).subspan(range.begin, range.Size());
    // Must be the same place as Range::Middle, where the search looks for the root.
    const auto root = nodes.begin() + std::ssize(nodes) / 2;
    const Edge edge = GetMostSpreadEdge(nodes);
    std::ranges::nth_element(nodes, root, {}, [edge](const Node& node) { return node.box.*edge; });

    // Nodes from a merged tree still carry the values of their old subtree, so both are set afresh
    // before the halves are added.
    root->subtreeBox = root->box;
    root->subtreeMinNumber = root->number;
    for (const Range half : {range.Lower(), range.Upper()}) {
        if (half.Size() == 0)
            continue;
        BuildTree(half);
        const Node& child = m_nodes[half.Middle()];
        root->subtreeBox.Unite(child.subtreeBox);
        root->subtreeMinNumber = std::min(root->subtreeMinNumber, child.subtreeMinNumber);
    }
}

template <typename Visitor>
void KTextBoxIndex::Search(const KTextRect& box, const std::size_t& limit, const Visitor& visit) const
{
    // Waiting nodes belong to no tree yet and would be missed without this.
    SortNewNodes();
    const KTextRect normalBox = Normalize(box);
    for (const Range tree : m_trees)
        SearchTree(tree, normalBox, limit, visit);
}

template <typename Visitor>
void KTextBoxIndex::SearchTree(Range range, const KTextRect& box, const std::size_t& limit, const Visitor& visit) const
{
    for (; range.Size() > 0; range = range.Upper()) {
        const Node& root = m_nodes[range.Middle()];
        if (root.subtreeMinNumber >= limit || !Touch(root.subtreeBox, box))
            return;
        // The number is tested again because the subtree's smallest may belong to a descendant and
        // not to the root.
        if (root.number < limit && Touch(root.box, box))
            visit(root.number);
        SearchTree(range.Lower(), box, limit, visit);
    }
}
