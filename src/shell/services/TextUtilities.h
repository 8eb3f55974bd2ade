#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Whether every unit is one of '0' to '9'; true for an empty text.
bool IsAllDigits(std::u16string_view text);

/// Whether any unit is a Latin letter, or lies from U+00C0 up and outside the blocks of punctuation and symbols.
bool HasLetter(std::u16string_view text);

// In the following, a null text is a missing one.

/// Negative, zero or positive. A missing text sorts after every other.
int CompareTextNoCase(const char16_t* a, const char16_t* b);

/// A negative length means "up to the NUL".
std::u16string Utf8ToWide(const char* text, int length = -1);

/// None for a missing or empty text.
std::optional<std::string> WideToUtf8Alloc(const char16_t* text);
std::optional<std::u16string> DuplicateWide(const char16_t* text);
