#pragma once

#include <string>
#include <string_view>

namespace halvo {

/// The plainest spelling of a glyph's text: ligatures taken apart, every blank a space, and without what is no text.
std::u32string SpellPlainly(std::u32string_view text);

/// The combining mark that an accent stands for; 0 for any other character.
char32_t GetCombiningMark(char32_t accent);
/// Puts a combining mark on the last character, as one character where Unicode has one.
void AddMark(std::u32string& text, char32_t mark);

enum class Flow { Neutral, Number, LeftToRight, RightToLeft };
Flow GetFlow(char32_t character);

std::u16string ToUnits(std::u32string_view text);

} // namespace halvo
