#include "host/functions/Handles.h"

namespace halvo {
namespace {

constexpr int kUnitsPerEm = 1000;
constexpr int kOutlineFont = 1;

const Text& GetText(HVDPageObject object)
{
    return *From(object).As<Text>();
}

int ToGlyphUnits(float ems)
{
    return static_cast<int>(std::lround(Tame(ems * kUnitsPerEm)));
}

/// The code of a character is its UTF-16 unit.
void ToUnicode(HVDFont, std::uint32_t code, HVDWideString out)
{
    From(out).assign(1, static_cast<char16_t>(code));
}

void RegisterTextObjects(HVDFunctionTable& table)
{
    table.Register(HVDTextObjectGetMatrix, AnswerIdentity);
    table.Register(HVDTextObjectGetOriginY, [](HVDPageObject object) { return GetText(object).baseline; });
    table.Register(HVDTextObjectGetFont, [](HVDPageObject object) { return To<HVDFont>(&GetText(object).style); });
    table.Register(HVDTextObjectCountChars,
                   [](HVDPageObject object) { return static_cast<int>(GetText(object).items.size()); });
    table.Register(HVDTextObjectGetCharInfo,
                   [](HVDPageObject object, int index, std::uint32_t* outCode, float* outOrigin) {
                       const TextItem item = OrNothing([&] { return GetText(object).items.at(index); });
                       *outCode = item.unit;
                       if (outOrigin)
                           *outOrigin = item.start;
                   });
    table.Register(HVDTextObjectGetCharPositions, [](HVDPageObject object, float* out) {
        for (const TextItem& item : GetText(object).items) {
            *out++ = item.start;
            *out++ = item.end;
        }
    });
}

void RegisterTextStates(HVDFunctionTable& table)
{
    table.Register(HVDPageObjectGetTextState, [](HVDPageObject object) {
        return To<HVDTextState>(From(object).As<Text>() ? &GetText(object).style : nullptr);
    });
    table.Register(HVDTextStateGetFont, [](HVDTextState state) { return To<HVDFont>(&From(state)); });
    table.Register(HVDTextStateGetFontSize, [](HVDTextState state) { return From(state).size; });
    table.Register(HVDTextStateGetCharHeight, [](HVDTextState state) { return From(state).size; });
    table.Register(HVDTextStateGetSlant, [](HVDTextState state) { return From(state).slant; });
}

void RegisterFonts(HVDFunctionTable& table)
{
    table.Register(HVDFontGetType,
                   [](HVDFont font) { return From(font).font->IsType3() ? HVD_FONT_TYPE3 : kOutlineFont; });
    table.Register(HVDFontGetName,
                   [](HVDFont font, HVDByteString out) { From(out) = From(font).font->GetFace().family; });
    table.Register(HVDFontCharCodeToUnicode, ToUnicode);
    table.Register(HVDFontType3CharCodeToUnicode, ToUnicode);
    table.Register(HVDFontGetAscent, [](HVDFont) { return ToGlyphUnits(kAscent); });
    table.Register(HVDFontGetDescent, [](HVDFont) { return ToGlyphUnits(kAscent) - kUnitsPerEm; });
    table.Register(HVDFontGetCharWidth, [](HVDFont font, std::uint32_t code) {
        return OrNothing([&] { return ToGlyphUnits(From(font).font->MeasureCharacter(code).advance); });
    });
    table.Register(HVDFontGetCharBBox, [](HVDIntRect* out, HVDFont font, std::uint32_t code) {
        const fz_rect ink = OrNothing([&] { return From(font).font->MeasureCharacter(code).ink; });
        *out = {ToGlyphUnits(ink.x0), ToGlyphUnits(ink.y1), ToGlyphUnits(ink.x1), ToGlyphUnits(ink.y0)};
        return out;
    });
    table.Register(HVDFontGetFace, [](HVDFont font) { return To<HVDFace>(&From(font)); });
    table.Register(HVDFontGetFaceName,
                   [](HVDFace face, HVDByteString out) { From(out) = From(face).font->GetFace().family; });
    table.Register(HVDFontIsBold, [](HVDFace face) { return From(face).isBold; });
    table.Register(HVDFontIsItalic, [](HVDFace face) {
        // The plug-in's own test misses the lean with which most writers imitate italics.
        constexpr float kLeastItalicSlant = 0.15F;
        return From(face).font->GetFace().isItalic || From(face).slant > kLeastItalicSlant;
    });
}

} // namespace

void RegisterTextFunctions(HVDFunctionTable& table)
{
    RegisterTextObjects(table);
    RegisterTextStates(table);
    RegisterFonts(table);
}

} // namespace halvo
