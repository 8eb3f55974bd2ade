/*
 * Builds the string of a text object item by item: the font turns each character code into
 * Unicode, and each resulting unit is dropped, replaced by a space or kept, while the caller's
 * counts grow.
 */
#include "converter/HostText.h"

#include "shell/services/HostCalls.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr char16_t kReplacementCharacter = 0xFFFD;
constexpr char16_t kNonCharacter = 0xFFFF;

bool IsNoCharacter(char16_t unit)
{
    return unit == 0 || unit == kReplacementCharacter || unit == kNonCharacter;
}

void AppendItemText(HVDWideString item, std::u16string& text, CharacterCounts& counts)
{
    const int length = HVDWideStringGetLength(item);
    for (int index = 0; index < length; ++index) {
        char16_t unit = HVDWideStringGetAt(item, index);
        if (!IsNoCharacter(unit)) {
            // Control characters lie below the space, so a tab or a line feed comes out as one.
            unit = std::max(unit, u' ');
            text.push_back(unit);
        }
        // Dropped units still count among the others. An item of a letter and a space adds one to
        // others and nothing to spaces, as the space is its last unit.
        if (unit != u' ')
            ++counts.others;
        else if (index < length - 1)
            ++counts.spaces;
    }
}

} // namespace

std::u16string GetTextObjectString(HVDPageObject object, CharacterCounts* counts)
{
    const HVDFont font = HVDTextObjectGetFont(object);
    const int itemCount = HVDTextObjectCountChars(object);
    const auto& toUnicode =
        HVDFontGetType(font) == HVD_FONT_TYPE3 ? HVDFontType3CharCodeToUnicode : HVDFontCharCodeToUnicode;

    std::u16string text;
    text.reserve(std::max(itemCount, 0));
    CharacterCounts unwanted;
    for (int index = 0; index < itemCount; ++index) {
        const HostWideString item(HVDWideStringNew());
        std::uint32_t code = 0;
        float origin = 0;
        HVDTextObjectGetCharInfo(object, index, &code, &origin);
        toUnicode(font, code, item.get());
        AppendItemText(item.get(), text, counts ? *counts : unwanted);
    }
    return text;
}
