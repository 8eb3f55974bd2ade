#include "host/page/FillMender.h"

#include "host/page/Tiles.h"

#include <array>
#include <map>
#include <ranges>
#include <tuple>

namespace halvo {
namespace {

/// Edges that are no further apart than this are the same edge.
constexpr float kSeam = 0.5F;
/// How far a rule may lie from an edge that it borders, or end before an edge that it reaches.
constexpr float kRuleReach = 1.5F;
constexpr float kSmallestCell = 4;
/// The plug-in puts into a table only what keeps half a point from its outer lines.
constexpr float kOuterInset = 0.55F;
/// The plug-in joins rectangles that touch, also across the rule between two cells.
constexpr float kInnerInset = 0.02F;
constexpr int kMostMergingRounds = 4;
constexpr std::size_t kMostPiecesOfCell = 200;

/// The two coordinates of a box on one axis, and on the other.
struct Axis {
    float fz_rect::*low, fz_rect::*high, fz_rect::*crossLow, fz_rect::*crossHigh;
    bool isDividedByVertical;
};
constexpr std::array kAxes{Axis{&fz_rect::y0, &fz_rect::y1, &fz_rect::x0, &fz_rect::x1, false},
                           Axis{&fz_rect::x0, &fz_rect::x1, &fz_rect::y0, &fz_rect::y1, true}};

bool IsPlainFill(const PageObject& object)
{
    const Shape* shape = object.As<Shape>();
    return shape && !shape->pen && !shape->pattern;
}

/// The one colour that `box` shows before anything more is painted on it; none when it shows several.
std::optional<Color> FindGround(const fz_rect& box, const PageObjects& earlier, const BoxIndex& index)
{
    const fz_rect core = Grow(box, -std::min({kSeam, Width(box) / 4, Height(box) / 4}));
    const std::vector<std::size_t> below = index.Find(core);
    std::optional<Color> ground;
    for (const std::size_t number : below | std::views::reverse) {
        const PageObject& object = earlier[number];
        const Shape* shape = object.As<Shape>();
        if (shape && shape->pen && shape->path.AsRectangle() && Contains(object.box, core))
            continue;
        if (!IsPlainFill(object) || (ground && ground != object.paint.OnPaper()))
            return std::nullopt;
        ground = object.paint.OnPaper();
        if (object.AsFilledRectangle() && Contains(object.box, core))
            return ground;
    }
    return ground.value_or(kPaperColor) == kPaperColor ? std::optional(kPaperColor) : std::nullopt;
}

void RemoveUnseenFills(PageObjects& objects, const fz_rect& page)
{
    PageObjects kept;
    BoxIndex index(page);
    for (PageObject& object : objects) {
        if (IsPlainFill(object)) {
            const std::optional<Color> ground = FindGround(object.box, kept, index);
            if (ground == object.paint.color)
                continue;
            // The plug-in's shapes are opaque, and this one must not hide what lies below it.
            if (!object.paint.IsOpaque() && ground != kPaperColor)
                object = MakeArtwork({std::move(object)});
        }
        index.Add(Intersect(object.box, object.clip.GetBox()));
        kept.push_back(std::move(object));
    }
    objects = std::move(kept);
}

/// Unites the rectangles of one colour that follow each other along the axis, and answers whether there were any.
bool MergeAlong(const Axis& axis, PageObjects& rectangles)
{
    const auto getBand = [&](const PageObject& object) {
        return std::tuple(object.paint, std::round(object.box.*axis.crossLow / kSeam),
                          std::round(object.box.*axis.crossHigh / kSeam));
    };
    std::ranges::stable_sort(
        rectangles, {}, [&](const PageObject& object) { return std::pair(getBand(object), object.box.*axis.low); });
    PageObjects merged;
    for (PageObject& next : rectangles) {
        PageObject* last = merged.empty() ? nullptr : &merged.back();
        if (last && getBand(*last) == getBand(next) && IsNear(next.box.*axis.low, last->box.*axis.high, kSeam)) {
            last->box.*axis.high = next.box.*axis.high;
            last->order = std::min(last->order, next.order);
        } else {
            merged.push_back(std::move(next));
        }
    }
    const bool hasMerged = merged.size() < rectangles.size();
    rectangles = std::move(merged);
    return hasMerged;
}

/// The box between the nearest rules around `point`; none unless there is one on every side.
std::optional<fz_rect> FindCellAround(fz_point point, const RuleIndex& rules, const fz_rect& page)
{
    const fz_rect origin = BoxOf(point, point);
    fz_rect cell = kEverywhere;
    for (const Axis& axis : kAxes) {
        fz_rect ray = origin;
        ray.*axis.low = page.*axis.low;
        ray.*axis.high = page.*axis.high;
        for (const Rule* rule : rules.Find(ray)) {
            if (rule->isVertical != axis.isDividedByVertical)
                continue;
            if (rule->position < origin.*axis.low)
                cell.*axis.low = std::max(cell.*axis.low, rule->position);
            else
                cell.*axis.high = std::min(cell.*axis.high, rule->position);
        }
    }
    return Contains(Grow(page, kRuleReach), cell) ? std::optional(cell) : std::nullopt;
}

bool FormOneRectangle(const PageObjects& pieces)
{
    std::vector<fz_rect> boxes;
    std::ranges::transform(pieces, std::back_inserter(boxes), &PageObject::box);
    const auto isCovered = [&](const fz_rect& tile) {
        return std::ranges::any_of(boxes, [&](const fz_rect& box) { return Contains(box, Centre(tile)); });
    };
    return boxes.size() <= kMostPiecesOfCell && std::ranges::all_of(CutAlongEdges(boxes, kSeam), isCovered);
}

/// Word processors shade a cell piecemeal: its margins, and then each of its lines.
void UniteWithinCells(PageObjects& rectangles, const RuleIndex& rules, const fz_rect& page)
{
    std::map<std::tuple<Paint, float, float, float, float>, PageObjects> cells;
    for (PageObject& rectangle : std::exchange(rectangles, {})) {
        const std::optional<fz_rect> cell = FindCellAround(Centre(rectangle.box), rules, page);
        const bool isInCell = cell && Contains(Grow(*cell, kRuleReach), rectangle.box);
        (isInCell ? cells[{rectangle.paint, cell->x0, cell->y0, cell->x1, cell->y1}] : rectangles)
            .push_back(std::move(rectangle));
    }
    for (PageObjects& pieces : cells | std::views::values) {
        if (FormOneRectangle(pieces)) {
            for (const PageObject& piece : pieces)
                pieces.front().box = Unite(pieces.front().box, piece.box);
            pieces.erase(pieces.begin() + 1, pieces.end());
        }
        std::ranges::move(pieces, std::back_inserter(rectangles));
    }
}

/// The rules across the axis that run the whole way over `box`, near it or through it.
std::vector<const Rule*> FindSpanningRules(const fz_rect& box, const Axis& axis, const RuleIndex& rules)
{
    std::vector<const Rule*> found = rules.Find(Grow(box, kRuleReach));
    std::erase_if(found, [&](const Rule* rule) {
        return rule->isVertical != axis.isDividedByVertical || rule->from > box.*axis.crossLow + kRuleReach ||
               rule->to < box.*axis.crossHigh - kRuleReach;
    });
    return found;
}

/// The pieces into which rules across the axis divide `box`; none when there is no such rule.
std::vector<fz_rect> Divide(fz_rect box, const Axis& axis, const RuleIndex& rules)
{
    std::vector<const Rule*> dividers = FindSpanningRules(box, axis, rules);
    std::ranges::sort(dividers, {}, &Rule::position);
    std::vector<fz_rect> pieces;
    for (const Rule* rule : dividers) {
        if (rule->position - box.*axis.low < kSmallestCell || box.*axis.high - rule->position < kSmallestCell)
            continue;
        pieces.emplace_back(box).*axis.high = rule->position;
        box.*axis.low = rule->position;
    }
    if (!pieces.empty())
        pieces.push_back(box);
    return pieces;
}

/// Whether `rule` is on the outside of its grid: nothing that crosses it goes on beyond it.
bool IsOutermost(const Rule& rule, float outward, const RuleIndex& rules)
{
    Rule beyond = rule;
    beyond.position += outward * kSmallestCell;
    beyond.pen.width = 0;
    return std::ranges::none_of(rules.Find(Grow(beyond.GetInkBox(), kSeam)), [&](const Rule* other) {
        return other->isVertical != rule.isVertical && other->from < rule.position + kRuleReach &&
               other->to > rule.position - kRuleReach;
    });
}

/// Where a grid has no outer rule, it ends with the rules that run up to that side.
void KeepInsideOpenEnds(fz_rect& box, const Rule& rule, const Axis& axis, const RuleIndex& rules)
{
    const auto isOpen = [&](float end) {
        const fz_point point = rule.At(end);
        return std::ranges::all_of(rules.Find(Grow(BoxOf(point, point), kRuleReach)),
                                   [&](const Rule* other) { return other->isVertical == rule.isVertical; });
    };
    if (IsNear(box.*axis.crossLow, rule.from, kSeam) && isOpen(rule.from))
        box.*axis.crossLow = rule.from + kOuterInset;
    if (IsNear(box.*axis.crossHigh, rule.to, kSeam) && isOpen(rule.to))
        box.*axis.crossHigh = rule.to - kOuterInset;
}

/// Moves the edges of `box` under the rules that border it.
fz_rect FitToRules(fz_rect box, const RuleIndex& rules)
{
    const fz_rect painted = box;
    for (const Axis& axis : kAxes) {
        for (const Rule* rule : FindSpanningRules(painted, axis, rules)) {
            KeepInsideOpenEnds(box, *rule, axis, rules);
            for (const auto& [edge, outward] : {std::pair(axis.low, -1.0F), std::pair(axis.high, 1.0F)})
                if (IsNear(painted.*edge, rule->position, rule->pen.width / 2 + kSeam))
                    box.*edge =
                        rule->position - outward * (IsOutermost(*rule, outward, rules) ? kOuterInset : kInnerInset);
        }
    }
    return Area(box) > 0 ? box : painted;
}

/// Whether rules run along `box` in both directions, as they do along a shaded cell.
bool IsInGrid(const fz_rect& box, const RuleIndex& rules)
{
    return std::ranges::none_of(kAxes, [&](const Axis& axis) { return FindSpanningRules(box, axis, rules).empty(); });
}

std::vector<fz_rect> DivideIntoCells(const fz_rect& whole, const RuleIndex& rules)
{
    std::vector<fz_rect> cells;
    std::vector<fz_rect> waiting{whole};
    while (!waiting.empty()) {
        const fz_rect box = waiting.back();
        waiting.pop_back();
        std::vector<fz_rect> pieces = Divide(box, kAxes[0], rules);
        if (pieces.empty())
            pieces = Divide(box, kAxes[1], rules);
        if (pieces.empty())
            cells.push_back(box);
        waiting.insert(waiting.end(), pieces.rbegin(), pieces.rend());
    }
    if (!std::ranges::all_of(cells, [&](const fz_rect& cell) { return IsInGrid(cell, rules); }))
        return {whole};
    for (fz_rect& cell : cells)
        cell = FitToRules(cell, rules);
    return cells;
}

} // namespace

void RestoreRims(Drawings& drawings, const fz_rect& page)
{
    PageObjects& objects = drawings.others;
    const RuleIndex rules(drawings.rules, page);
    BoxIndex index(page);
    for (const PageObject& object : objects)
        index.Add(object.box);

    std::erase_if(drawings.rules, [&](const Rule& rule) {
        Rule middle = rule;
        middle.from = middle.to = (rule.from + rule.to) / 2;
        const fz_rect across = Grow(middle.GetInkBox(), kSeam / 2);
        const auto isOwnFill = [&](std::size_t i) {
            return objects[i].paint == rule.paint && objects[i].AsFilledRectangle();
        };
        const auto isBorder = [&](const Rule* other) {
            return other->isVertical == rule.isVertical && other->paint != rule.paint;
        };
        if (std::ranges::none_of(index.Find(across), isOwnFill) || std::ranges::none_of(rules.Find(across), isBorder))
            return false;
        objects.push_back(rule.WithShape({Path::Rectangle(rule.GetInkBox())}));
        return true;
    });
    std::ranges::stable_sort(objects, {}, &PageObject::order);
}

void MendFills(PageObjects& objects, const RuleIndex& rules, const fz_rect& page)
{
    RemoveUnseenFills(objects, page);

    const auto tail =
        std::ranges::stable_partition(objects, [](const PageObject& object) { return !object.AsFilledRectangle(); });
    PageObjects rectangles(std::make_move_iterator(tail.begin()), std::make_move_iterator(tail.end()));
    objects.erase(tail.begin(), tail.end());

    UniteWithinCells(rectangles, rules, page);
    for (int round = 0; round < kMostMergingRounds; ++round)
        if (const bool hasStacked = MergeAlong(kAxes[0], rectangles); !MergeAlong(kAxes[1], rectangles) && !hasStacked)
            break;
    for (const PageObject& rectangle : rectangles)
        for (const fz_rect& cell : DivideIntoCells(rectangle.box, rules))
            objects.push_back(rectangle.WithShape({Path::Rectangle(cell)}));
}

} // namespace halvo
