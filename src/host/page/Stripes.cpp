#include "host/page/Stripes.h"

namespace halvo {
namespace {

constexpr std::size_t kMostStripes = 200;
/// Two lines lie edge to edge when their distance differs from their width by less than this share of it.
constexpr float kStripeTolerance = 0.25F;
/// Stripes that merely touch would let the paper shine through the pixels that they share.
constexpr float kOverlap = 0.5F;

bool IsStripe(const Rule& rule, const RuleIndex& index)
{
    const float tolerance = kStripeTolerance * rule.pen.width;
    const auto adjoins = [&](const Rule* other) {
        return !other->isVertical && std::abs(std::abs(other->position - rule.position) - rule.pen.width) < tolerance;
    };
    return !rule.isVertical && std::ranges::any_of(index.Find(Grow(rule.GetInkBox(), 0, rule.pen.width)), adjoins);
}

/// A stack is what is painted in one go, each stripe near those before it.
std::vector<PageObjects> Stack(std::vector<Rule> stripes)
{
    std::ranges::stable_sort(stripes, {}, &Rule::order);
    std::vector<PageObjects> stacks;
    fz_rect reach = kNowhere;
    for (Rule& stripe : stripes) {
        stripe.pen.width += kOverlap;
        const fz_rect near = Grow(stripe.GetInkBox(), stripe.pen.width);
        if (!Touches(reach, near)) {
            stacks.emplace_back();
            reach = near;
        }
        reach = Unite(reach, near);
        stacks.back().push_back(
            stripe.WithShape({Path::Line(stripe.At(stripe.from), stripe.At(stripe.to)), stripe.pen}));
    }
    return stacks;
}

} // namespace

void GatherStripes(Drawings& drawings, const fz_rect& page)
{
    if (drawings.rules.size() <= kMostStripes)
        return;
    const RuleIndex index(drawings.rules, page);
    std::vector<Rule> stripes, others;
    for (const Rule& rule : drawings.rules)
        (IsStripe(rule, index) ? stripes : others).push_back(rule);
    if (stripes.size() <= kMostStripes)
        return;

    drawings.rules = std::move(others);
    for (PageObjects& stack : Stack(std::move(stripes)))
        drawings.others.push_back(MakeArtwork(std::move(stack)));
    std::ranges::stable_sort(drawings.others, {}, &PageObject::order);
}

} // namespace halvo
