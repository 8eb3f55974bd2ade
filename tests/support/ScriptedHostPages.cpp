#include "support/ScriptedFunctions.h"

#include <algorithm>
#include <iterator>

namespace scripted {
namespace {

constexpr std::uint32_t kFirstLongCode = 0x10000;
constexpr float kMiterLimit = 10;

using Place = LoadedPage::Place;

/// An object's states, its clip and its image have the object's own address as their handles.
ScriptedObject& Object(auto handle)
{
    return From<ScriptedObject>(handle);
}

template <typename Handle>
Handle Aspect(HVDPageObject object)
{
    return To<Handle>(Object(object));
}

template <typename Value>
Value* Answer(Value* out, const Value& value)
{
    *out = value;
    return out;
}

int Count(const auto& items)
{
    return static_cast<int>(items.size());
}

ScriptedPage& Source(HVDPage page)
{
    return From<ScriptedPage>(Page(page).source);
}

HVDPosition Insert(LoadedPage& page, std::list<Place>::iterator before, ScriptedObject& object,
                   std::shared_ptr<void> clone)
{
    const auto place = page.places.insert(before, {&object, std::move(clone), {}});
    place->self = place;
    return To<HVDPosition>(*place);
}

HVDPosition PositionOf(LoadedPage& page, std::list<Place>::iterator place)
{
    return place == page.places.end() ? nullptr : To<HVDPosition>(*place);
}

void Parse(HVDPage handle, int)
{
    LoadedPage& page = Page(handle);
    if (page.parsed || !page.source || !page.source->parses)
        return;
    page.parsed = true;
    for (ScriptedObject& object : page.source->objects)
        Insert(page, page.places.end(), object, nullptr);
}

void RegisterPageList(HVDFunctionTable& table)
{
    table.Register(HVDPDFDocCountPages, [](auto document) { return Count(From<ScriptedHost>(document).pages); });
    table.Register(HVDPDFDocGetPageDict,
                   [](auto document, int index) { return To<HVDDict>(From<ScriptedHost>(document).pages.at(index)); });

    table.Register(HVDPageNew, [] { return Host().Create<HVDPage>(LoadedPage()); });
    table.Register(HVDPageDestroy, Destroy);
    table.Register(HVDPageLoad,
                   [](auto page, auto, auto dictionary, int) { Page(page).source = &From<ScriptedPage>(dictionary); });
    table.Register(HVDPageParse, Parse);
    table.Register(HVDPageIsParsed, [](auto page) { return Page(page).parsed; });
    table.Register(HVDPageGetPDFDoc, [](HVDPage) { return To<HVDPDFDoc>(Host()); });
    table.Register(HVDPageGetWidth, [](auto page) { return Source(page).width; });
    table.Register(HVDPageGetHeight, [](auto page) { return Source(page).height; });
    table.Register(HVDPageGetBBox, [](HVDRect* out, HVDPage page) {
        return Answer(out, {0, 0, Source(page).width, Source(page).height});
    });
    table.Register(HVDPageGetDisplayMatrix, [](HVDMatrix* out, HVDPage page, int x, int y, int width, int height, int) {
        return Answer(out, {.a = static_cast<float>(width) / Source(page).width,
                            .d = static_cast<float>(-height) / Source(page).height,
                            .e = static_cast<float>(x),
                            .f = static_cast<float>(y + height)});
    });
}

void RegisterObjectLists(HVDFunctionTable& table)
{
    table.Register(HVDPageGetFirstObjectPos,
                   [](auto page) { return PositionOf(Page(page), Page(page).places.begin()); });
    table.Register(HVDPageGetNextObject, [](HVDPage page, HVDPosition* position) {
        const Place& place = From<Place>(*position);
        *position = PositionOf(Page(page), std::next(place.self));
        return place.object->Handle();
    });
    table.Register(HVDPageInsertObject, [](HVDPage page, HVDPosition after, HVDPageObject clone) {
        const auto before = after ? std::next(From<Place>(after).self) : Page(page).places.begin();
        return Insert(Page(page), before, Object(clone), Host().Release(clone));
    });
    table.Register(HVDPageRemoveObject,
                   [](auto page, auto position) { Page(page).places.erase(From<Place>(position).self); });

    // A position in a form is the count of the objects that are still to come.
    table.Register(HVDFormGetFirstObjectPos,
                   [](auto form) { return reinterpret_cast<HVDPosition>(From<ScriptedContent>(form).objects.size()); });
    table.Register(HVDFormGetNextObject, [](HVDForm form, HVDPosition* position) {
        auto& objects = From<ScriptedContent>(form).objects;
        const auto remaining = reinterpret_cast<std::size_t>(*position);
        *position = reinterpret_cast<HVDPosition>(remaining - 1);
        return objects.at(objects.size() - remaining).Handle();
    });
}

void RegisterObjects(HVDFunctionTable& table)
{
    table.Register(HVDPageObjectClone, [](HVDPageObject object) {
        ScriptedObject clone = Object(object);
        clone.source = clone.source ? clone.source : &Object(object);
        return Host().Create<HVDPageObject>(std::move(clone));
    });
    table.Register(HVDPageObjectGetBBox, [](auto* out, auto object) { return Answer(out, Object(object).box); });
    table.Register(HVDPageObjectGetType, [](auto object) { return Object(object).type; });
    table.Register(HVDPageObjectGetClipPath, Aspect);
    table.Register(HVDPageObjectGetGraphState, Aspect);
    table.Register(HVDPageObjectGetColorState, Aspect);
    table.Register(HVDPageObjectGetTextState, Aspect);
    table.Register(HVDPageObjectGetGeneralState, Aspect);
    table.Register(HVDImageObjectGetImage, Aspect);
    table.Register(HVDFormObjectGetForm, [](auto object) { return To<HVDForm>(*Object(object).form); });
    for (const auto& row :
         {HVDTextObjectGetMatrix, HVDPathObjectGetMatrix, HVDImageObjectGetMatrix, HVDFormObjectGetMatrix})
        table.Register(row, [](auto object, auto* out) { *out = Object(object).matrix; });
}

void RegisterStates(HVDFunctionTable& table)
{
    table.Register(HVDColorStateGetFillColor, [](auto state) { return To<HVDColor>(Object(state).fillColor); });
    table.Register(HVDColorStateGetStrokeColor, [](auto state) { return To<HVDColor>(Object(state).strokeColor); });
    table.Register(HVDColorStateIsFillPattern, [](auto state) { return Object(state).fillColor.pattern; });
    table.Register(HVDColorIsPattern, [](auto color) { return From<ScriptedColor>(color).pattern; });
    table.Register(HVDColorGetRGB, [](HVDColor color, int* red, int* green, int* blue) {
        const std::uint32_t value = From<ScriptedColor>(color).value;
        *red = value & 0xFF;
        *green = value >> 8 & 0xFF;
        *blue = value >> 16 & 0xFF;
    });
    table.Register(HVDGeneralStateGetAlpha, [](auto state, bool) { return Object(state).alpha; });
    table.Register(HVDGraphStateGetLineCap, [](auto) { return 0; });
    table.Register(HVDGraphStateGetDashCount, [](auto state) { return Object(state).dashCount; });
    table.Register(HVDGraphStateGetMiterLimit, [](auto) { return kMiterLimit; });
    table.Register(HVDGraphStateGetLineWidth, [](auto state) { return Object(state).lineWidth; });
}

void RegisterPaths(HVDFunctionTable& table)
{
    table.Register(HVDPathObjectGetPath, [](auto object) { return To<HVDPath>(Object(object).points); });
    table.Register(HVDPathObjectIsStroke, [](auto object) { return Object(object).stroked; });
    table.Register(HVDPathObjectGetFillMode, [](auto object) { return Object(object).stroked ? 0 : 1; });

    table.Register(HVDPathNew, [] { return Host().Create<HVDPath>(ScriptedPath()); });
    table.Register(HVDPathDestroy, Destroy);
    table.Register(HVDPathCountPoints, [](auto path) { return Count(From<ScriptedPath>(path)); });
    table.Register(HVDPathGetPoint,
                   [](auto* out, auto path, int index) { return Answer(out, From<ScriptedPath>(path).at(index)); });

    table.Register(HVDClipPathCountPaths, [](auto clip) { return Count(Object(clip).clips); });
    table.Register(HVDClipPathGetPath, [](HVDClipPath clip, int index, HVDPath out) {
        Host().Use<ScriptedPath>(out) = Object(clip).clips.at(index);
    });
    table.Register(HVDClipPathGetPathFillType, [](auto, int) { return 1; });
    table.Register(HVDClipPathIsEmpty, [](auto clip) { return Object(clip).clips.empty(); });
}

HVDFont GetFont(auto owner)
{
    return To<HVDFont>(*Host().fonts.insert(Object(owner).font).first);
}

void GetCharInfo(HVDPageObject object, int index, std::uint32_t* code, float* origin)
{
    const ScriptedChar& item = Object(object).chars.at(index);
    if (origin)
        *origin = item.start;
    if (item.text.size() == 1) {
        *code = item.text[0];
        return;
    }
    *code = kFirstLongCode + Count(Host().longCharacters);
    Host().longCharacters.push_back(item.text);
}

/// Like a real host, each of the two functions knows only its own kind of font.
template <bool Type3>
void CharCodeToUnicode(HVDFont font, std::uint32_t code, HVDWideString out)
{
    if ((From<ScriptedFont>(font).type == HVD_FONT_TYPE3) != Type3)
        return;
    Wide(out) = code < kFirstLongCode ? std::u16string(1, static_cast<char16_t>(code))
                                      : Host().longCharacters.at(code - kFirstLongCode);
}

void RegisterTexts(HVDFunctionTable& table)
{
    table.Register(HVDTextObjectCountChars, [](auto object) { return Count(Object(object).chars); });
    table.Register(HVDTextObjectGetCharInfo, GetCharInfo);
    table.Register(HVDTextObjectGetOriginY, [](auto object) { return Object(object).originY; });
    table.Register(HVDTextObjectGetFont, GetFont);
    table.Register(HVDTextObjectGetCharPositions, [](HVDPageObject object, float* out) {
        for (const ScriptedChar& item : Object(object).chars) {
            *out++ = item.start;
            *out++ = item.end;
        }
    });
    table.Register(HVDTextStateGetFont, GetFont);
    table.Register(HVDTextStateGetFontSize, [](auto state) { return Object(state).fontSize; });
    table.Register(HVDTextStateGetCharHeight, [](auto state) { return Object(state).charHeight; });
    table.Register(HVDTextStateGetSlant, [](auto state) { return Object(state).slant; });
}

void RegisterFonts(HVDFunctionTable& table)
{
    table.Register(HVDFontGetType, [](auto font) { return From<ScriptedFont>(font).type; });
    table.Register(HVDFontGetName, [](auto font, auto out) { Bytes(out) = From<ScriptedFont>(font).name; });
    table.Register(HVDFontCharCodeToUnicode, CharCodeToUnicode<false>);
    table.Register(HVDFontType3CharCodeToUnicode, CharCodeToUnicode<true>);
    table.Register(HVDFontGetAscent, [](auto font) { return From<ScriptedFont>(font).ascent; });
    table.Register(HVDFontGetDescent, [](auto font) { return From<ScriptedFont>(font).descent; });
    table.Register(HVDFontGetCharWidth, [](auto font, auto) { return From<ScriptedFont>(font).charWidth; });
    table.Register(HVDFontGetCharBBox, [](HVDIntRect* out, HVDFont font, std::uint32_t) {
        return Answer(out, {.right = From<ScriptedFont>(font).charBoxWidth});
    });
    table.Register(HVDFontGetFace, [](auto font) { return To<HVDFace>(From<ScriptedFont>(font)); });
    table.Register(HVDFontGetFaceName, [](HVDFace face, HVDByteString out) {
        const ScriptedFont& font = From<ScriptedFont>(face);
        Bytes(out) = font.faceName.value_or(font.name);
    });
    table.Register(HVDFontIsItalic, [](auto face) { return From<ScriptedFont>(face).italic; });
    table.Register(HVDFontIsBold, [](auto face) { return From<ScriptedFont>(face).bold; });
}

void RegisterAnnotations(HVDFunctionTable& table)
{
    table.Register(HVDDocViewGetPageView,
                   [](auto view, int index) { return To<HVDPageView>(From<ScriptedHost>(view).pages.at(index)); });
    table.Register(HVDPageViewCountAnnots, [](auto view) { return Count(From<ScriptedPage>(view).annotations); });
    table.Register(HVDPageViewGetAnnot,
                   [](auto view, int index) { return To<HVDAnnot>(From<ScriptedPage>(view).annotations.at(index)); });
    table.Register(HVDAnnotGetPDFAnnot, [](auto note) { return To<HVDPDFAnnot>(From<ScriptedAnnotation>(note)); });
    table.Register(HVDAnnotGetSubtype,
                   [](auto note, auto out) { Bytes(out) = From<ScriptedAnnotation>(note).subtype; });
    table.Register(HVDPDFAnnotGetDict,
                   [](auto note) { return To<HVDDict>(From<ScriptedAnnotation>(note).dictionary); });
    table.Register(HVDPDFAnnotGetRect,
                   [](auto* out, auto note) { return Answer(out, From<ScriptedAnnotation>(note).box); });

    table.Register(HVDDictKeyExists, [](auto dictionary, auto* key) {
        return From<ScriptedDictionary>(dictionary).elements.contains(key);
    });
    table.Register(HVDDictGetElement, [](HVDDict dictionary, const char* key) {
        const auto& elements = From<ScriptedDictionary>(dictionary).elements;
        return elements.contains(key) ? reinterpret_cast<HVDDict>(elements.at(key).get()) : nullptr;
    });
    table.Register(HVDActionFromDict, [](auto entry) { return To<HVDAction>(From<ScriptedDictionary>(entry)); });
    table.Register(HVDActionGetType, [](auto action) { return From<ScriptedDictionary>(action).actionType; });
    table.Register(HVDActionGetURI,
                   [](auto action, auto, auto out) { Bytes(out) = From<ScriptedDictionary>(action).uri; });
}

} // namespace

void RegisterPages(HVDFunctionTable& table)
{
    RegisterPageList(table);
    RegisterObjectLists(table);
    RegisterObjects(table);
    RegisterStates(table);
    RegisterPaths(table);
    RegisterTexts(table);
    RegisterFonts(table);
    RegisterAnnotations(table);
}

} // namespace scripted
