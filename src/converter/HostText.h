#pragma once

#include "sdk/HostTypes.h"

#include <string>

struct CharacterCounts {
    int spaces = 0; ///< Only those that another unit follows within the text of one character item.
    int others = 0;
};

/// The text of a host text object, with control characters as spaces and without the units that stand for no
/// character. Adds to `counts`, which may be null.
std::u16string GetTextObjectString(HVDPageObject object, CharacterCounts* counts);
