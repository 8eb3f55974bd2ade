/*
 * Gives a rule its ink box and its drawn form, and looks rules up by box through an index.
 */
#include "host/page/Rule.h"

namespace halvo {

fz_rect Rule::GetInkBox() const
{
    const float half = pen.width / 2;
    return isVertical ? fz_rect{position - half, from, position + half, to}
                      : fz_rect{from, position - half, to, position + half};
}

PageObject Rule::WithShape(Shape shape) const
{
    return PageObject{.content = {}, .paint = paint, .order = order}.WithShape(std::move(shape));
}

RuleIndex::RuleIndex(std::vector<Rule> rules, const fz_rect& page) : m_rules(std::move(rules)), m_index(page)
{
    // Find takes the index's numbers as places in m_rules, so the boxes go in in that order.
    for (const Rule& rule : m_rules)
        m_index.Add(rule.GetInkBox());
}

std::vector<const Rule*> RuleIndex::Find(const fz_rect& box) const
{
    std::vector<const Rule*> found;
    for (const std::size_t number : m_index.Find(box))
        found.push_back(&m_rules[number]);
    return found;
}

} // namespace halvo
