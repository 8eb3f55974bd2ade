#pragma once

#include <string>
#include <string_view>

namespace halvo {

/// What a font's name in a PDF says about it.
struct FaceName {
    /// The name may be in UTF-8 or in the Korean code page.
    explicit FaceName(std::string_view fontName);

    std::string family; ///< UTF-8, as a font menu lists it.
    bool isBold = false;
    bool isItalic = false;
};

} // namespace halvo
