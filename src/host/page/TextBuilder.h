#pragma once

#include "host/page/StretchFinder.h"

namespace halvo {

/// One text object for each stretch, with a space item in every word gap. The plug-in trims the end of an object, so
/// the gap between two objects becomes the first item of the second. Items are in reading order, and their extents
/// always run from left to right, also those of right-to-left and of turned text.
PageObjects BuildTexts(const std::vector<Stretch>& stretches, const RuleIndex& rules, const fz_rect& page);

} // namespace halvo
