#pragma once

#include <string>

namespace halvo {

/// What a glyph name such as "a20" stands for in the standard font of dingbats; nothing for another name.
std::u32string ReadDingbatName(const std::string& name);

} // namespace halvo
