#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

/// A lone surrogate is left out.
std::string ToUtf8(std::u16string_view text);
/// A byte that is no part of a valid sequence becomes U+FFFD.
std::u16string ToUtf16(std::string_view text);

/// Paths and texts convert without loss, also when a file name is not valid UTF-8.
std::u16string PathToText(const std::filesystem::path& path);
std::filesystem::path TextToPath(std::u16string_view text);

/// The longest start of `text` that has at most `limit` units and does not end inside a character.
std::string_view CutText(std::string_view text, std::size_t limit);
std::u16string_view CutText(std::u16string_view text, std::size_t limit);

/// Negative, zero or positive as `a` sorts before, with or after `b` without regard to case.
int CompareNoCase(std::u16string_view a, std::u16string_view b);

/// Tab, the line ends, and Unicode's space characters.
bool IsWhiteSpace(char16_t unit);

/// Whether the units at `index` and after it are the two halves of one character.
bool IsSurrogatePair(std::u16string_view text, std::size_t index);

} // namespace platform
