#include "host/page/RuleJoiner.h"

#include <numeric>
#include <tuple>

namespace halvo {
namespace {

/// A gap that is no wider than this comes from rounding.
constexpr float kSeam = 0.3F;
/// Pieces lie in one line when their positions differ by no more than this.
constexpr float kLineTolerance = 0.1F;
constexpr float kWidthTolerance = 0.1F;
/// A piece that is no longer than this and its own width is a dot rather than a line.
constexpr float kLongestCorner = 1.6F;
/// A piece that is no longer than this fills in a thick border, and no rule ends at it.
constexpr float kLongestStub = 3.1F;
/// The plug-in takes longer dashes and wider gaps for separate lines.
constexpr float kLongestDash = 20;
constexpr float kShortestDash = 0.5F;
constexpr float kMostDashes = 8000;

bool IsDot(const Rule& rule)
{
    return rule.GetLength() <= std::max(kLongestCorner, rule.pen.width + kSeam);
}

void RemoveCorners(std::vector<Rule>& rules, const fz_rect& page)
{
    std::vector<Rule> lines;
    std::ranges::copy_if(rules, std::back_inserter(lines), std::not_fn(IsDot));
    const RuleIndex index(std::move(lines), page);
    std::erase_if(rules, [&](const Rule& rule) {
        if (!IsDot(rule))
            return false;
        const std::vector<const Rule*> met = index.Find(Grow(rule.GetInkBox(), kSeam));
        return std::ranges::any_of(met, &Rule::isVertical) && !std::ranges::all_of(met, &Rule::isVertical);
    });
}

/// Where an end comes to lie: on the nearest crossing rule that it meets, or else where it is.
float FindJoint(const Rule& rule, float end, const RuleIndex& index)
{
    std::optional<float> joint;
    const fz_point point = rule.At(end);
    for (const Rule* other : index.Find(Grow(BoxOf(point, point), rule.pen.width / 2 + kSeam)))
        if (other->isVertical != rule.isVertical && !IsDot(*other) && other->GetLength() > kLongestStub &&
            (!joint || std::abs(other->position - end) < std::abs(*joint - end)))
            joint = other->position;
    return joint.value_or(end);
}

void MeetAtJoints(std::vector<Rule>& rules, const fz_rect& page)
{
    const RuleIndex index(rules, page);
    for (Rule& rule : rules) {
        if (IsDot(rule))
            continue;
        const float from = FindJoint(rule, rule.from, index), to = FindJoint(rule, rule.to, index);
        if (from < to)
            std::tie(rule.from, rule.to) = std::pair(from, to);
    }
}

/// Gives one and the same position to the rules that lie in one line.
void AlignPositions(std::vector<Rule>& rules)
{
    std::ranges::stable_sort(rules, {}, [](const Rule& rule) { return std::pair(rule.isVertical, rule.position); });
    for (std::size_t i = 1; i < rules.size(); ++i)
        if (rules[i].isVertical == rules[i - 1].isVertical &&
            IsNear(rules[i].position, rules[i - 1].position, kLineTolerance))
            rules[i].position = rules[i - 1].position;
}

void MergePieces(std::vector<Rule>& rules)
{
    const auto getLine = [](const Rule& rule) {
        return std::tie(rule.isVertical, rule.position, rule.paint, rule.pen.dashes);
    };
    std::ranges::stable_sort(rules, {}, [&](const Rule& rule) { return std::pair(getLine(rule), rule.from); });
    std::vector<Rule> merged;
    for (const Rule& rule : rules) {
        Rule* last = merged.empty() ? nullptr : &merged.back();
        if (last && getLine(*last) == getLine(rule) && rule.from <= last->to + kSeam &&
            (IsNear(rule.pen.width, last->pen.width, kWidthTolerance) || IsDot(rule))) {
            last->to = std::max(last->to, rule.to);
            last->order = std::max(last->order, rule.order);
        } else {
            merged.push_back(rule);
        }
    }
    rules = std::move(merged);
}

/// 0 for a rule that is better given as one solid line.
float CountDashes(const Rule& rule)
{
    const std::vector<float>& dashes = rule.pen.dashes;
    const float period = std::accumulate(dashes.begin(), dashes.end(), 0.0F);
    if (period < kShortestDash || std::ranges::max(dashes) > kLongestDash)
        return 0;
    return rule.GetLength() / period * static_cast<float>(dashes.size()) / 2;
}

void DrawPiece(PageObjects& objects, const Rule& rule, float from, float to, const Pen& pen)
{
    // Rightward and downward is the order in which the plug-in compares lines.
    if (rule.isVertical)
        std::swap(from, to);
    objects.push_back(rule.WithShape({Path::Line(rule.At(from), rule.At(to)), pen}));
}

/// The first and the last dash reach the ends of the rule, where it meets others.
void DrawDashes(PageObjects& objects, const Rule& rule)
{
    const std::vector<float>& dashes = rule.pen.dashes;
    double from = rule.from;
    for (std::size_t i = 0; from < rule.to; i += 2) {
        const float dash = dashes[i % dashes.size()];
        const double next = from + dash + dashes[(i + 1) % dashes.size()];
        const double to = next < rule.to ? from + std::max(dash, kShortestDash) : rule.to;
        DrawPiece(objects, rule, static_cast<float>(from), static_cast<float>(to), {.width = rule.pen.width});
        from = next;
    }
}

} // namespace

void JoinRules(std::vector<Rule>& rules, const fz_rect& page)
{
    AlignPositions(rules);
    MergePieces(rules);
    RemoveCorners(rules, page);
    MeetAtJoints(rules, page);
    MergePieces(rules);
}

PageObjects DrawRules(const std::vector<Rule>& rules)
{
    const float dashCount = std::transform_reduce(rules.begin(), rules.end(), 0.0F, std::plus(), std::ref(CountDashes));
    PageObjects objects;
    for (const Rule& rule : rules) {
        if (dashCount <= kMostDashes && CountDashes(rule) > 1)
            DrawDashes(objects, rule);
        else
            DrawPiece(objects, rule, rule.from, rule.to, rule.pen);
    }
    return objects;
}

} // namespace halvo
