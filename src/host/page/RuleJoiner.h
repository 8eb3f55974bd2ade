#pragma once

#include "host/page/Rule.h"

namespace halvo {

/// Makes whole lines of the pieces in which borders are painted: each end reaches the middle of the rule that it
/// meets, the squares that fill the corners go, and pieces in one line become one rule.
void JoinRules(std::vector<Rule>& rules, const fz_rect& page);

/// The rules as stroked two-point paths. The plug-in reads no dash pattern, so each dash is a path of its own.
PageObjects DrawRules(const std::vector<Rule>& rules);

} // namespace halvo
