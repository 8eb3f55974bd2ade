#pragma once

#include "host/page/BoxIndex.h"
#include "host/page/PageObject.h"

#include <vector>

namespace halvo {

/// A horizontal or vertical line, however the page paints it.
struct Rule {
    bool isVertical = false;
    float position = 0; ///< Of its middle, across its direction.
    float from = 0;
    float to = 0;
    Pen pen{};
    Paint paint{};
    std::size_t order = 0;

    float GetLength() const { return to - from; }
    fz_point At(float along) const { return isVertical ? fz_point{position, along} : fz_point{along, position}; }
    fz_rect GetInkBox() const;
    /// An object with this rule's paint and order.
    PageObject WithShape(Shape shape) const;
};

/// The rules of a page, found by place.
class RuleIndex {
public:
    RuleIndex(std::vector<Rule> rules, const fz_rect& page);

    /// The rules whose ink touches `box`.
    std::vector<const Rule*> Find(const fz_rect& box) const;

private:
    std::vector<Rule> m_rules;
    BoxIndex m_index;
};

/// What a page paints besides its text.
struct Drawings {
    std::vector<Rule> rules;
    PageObjects others; ///< In the order of painting, each with no more of its clip than cuts it.
};

} // namespace halvo
