#pragma once

#include <string>
#include <string_view>

/// The face by which a word processor knows a PDF's font; the name itself when the map does not hold it.
std::u16string getRealFontName(std::u16string_view name);

/// "Arial" for "ABCDEF+Arial".
std::u16string_view RemoveSubsetPrefix(std::u16string_view name);
