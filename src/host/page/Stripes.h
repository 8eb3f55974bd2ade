#pragma once

#include "host/page/Rule.h"

namespace halvo {

/// The plug-in makes one picture of a page with many horizontal lines that lie edge to edge, as those of a gradient do,
/// and its text is lost. On such a page each stack of these lines becomes a picture of its own.
void GatherStripes(Drawings& drawings, const fz_rect& page);

} // namespace halvo
