#pragma once

#include <string_view>

bool IsBulletChar(char16_t character);

/// The text starts as a list item does: with a bullet, a dash, a bracket, "a." or "12.".
bool IsListMarkerText(std::u16string_view text);

/// The text ends, white space aside, with a full stop, a question mark or an exclamation mark.
bool IsSentenceEndText(std::u16string_view text);

bool IsBlankText(std::u16string_view text);
