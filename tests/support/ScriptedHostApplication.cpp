#include "support/ScriptedFunctions.h"

#include <algorithm>

namespace scripted {
namespace {

constexpr int kRibbonTab = 2;
constexpr int kRibbonPanel = 2;

void RegisterStrings(HVDFunctionTable& table)
{
    table.Register(HVDByteStringNew, [] { return Host().Create<HVDByteString>(std::string()); });
    table.Register(HVDByteStringNewFromText, [](const char* text, int length) {
        return Host().Create<HVDByteString>(length < 0 ? std::string(text) : std::string(text, length));
    });
    table.Register(HVDByteStringDestroy, Destroy);
    table.Register(HVDByteStringIsEmpty, [](auto text) { return Bytes(text).empty(); });
    table.Register(HVDByteStringCompare, [](auto a, auto b) { return Bytes(a).compare(Bytes(b)); });
    table.Register(HVDByteStringGetCStr, [](auto text) { return Bytes(text).c_str(); });
    table.Register(HVDByteStringGetBuffer,
                   [](auto text) { return reinterpret_cast<std::uint8_t*>(Bytes(text).data()); });

    table.Register(HVDWideStringNew, [] { return Host().Create<HVDWideString>(std::u16string()); });
    table.Register(HVDWideStringDestroy, Destroy);
    table.Register(HVDWideStringGetLength, [](auto text) { return static_cast<int>(Wide(text).size()); });
    table.Register(HVDWideStringGetAt, [](auto text, int index) { return Wide(text).at(index); });
    table.Register(HVDWideStringGetCStr, [](auto text) { return Wide(text).c_str(); });
}

void RegisterDocument(HVDFunctionTable& table)
{
    table.Register(HVDAppRegisterEventCallbacks, [](auto* events) { Host().registration.events = events; });
    table.Register(HVDAppGetActiveDoc, [] { return Host().hasDocument ? Host().Document() : nullptr; });
    table.Register(HVDAppGetMainFrameWnd, [] { return To<HVDWindow>(Host()); });
    table.Register(HVDLanguageGetCurrent, [] { return Host().language; });

    table.Register(HVDDocGetPDFDoc, [](auto document) { return To<HVDPDFDoc>(From<ScriptedHost>(document)); });
    table.Register(HVDDocGetDocView, [](auto document) { return To<HVDDocView>(From<ScriptedHost>(document)); });
    table.Register(HVDDocGetFilePath,
                   [](auto document, auto* out) { Wide(*out) = From<ScriptedHost>(document).documentPath; });
    table.Register(HVDDocCheckPermission, [](auto document, int permission) -> int {
        return permission != HVD_PERMISSION_EXTRACT_COPY || From<ScriptedHost>(document).copyingAllowed;
    });
}

ScriptedProgress& Progress(HVDProgress bar)
{
    return *Host().Use<ScriptedProgress*>(bar);
}

void RegisterProgress(HVDFunctionTable& table)
{
    table.Register(HVDProgressCreate, [](HVDWindow, int) {
        Host().progress = {.visible = true};
        return Host().Create<HVDProgress>(&Host().progress);
    });
    table.Register(HVDProgressSetText, [](auto bar, auto* text) { Progress(bar).text = text; });
    table.Register(HVDProgressSetRange, [](auto bar, int lowest, int highest) {
        Progress(bar).lowest = lowest;
        Progress(bar).highest = highest;
    });
    table.Register(HVDProgressSetPos, [](auto bar, int position) { Progress(bar).positions.push_back(position); });
    table.Register(HVDProgressDestroy, [](auto bar) {
        Host().progress.visible = false;
        Destroy(bar);
    });
}

void RegisterRibbon(HVDFunctionTable& table)
{
    table.Register(HVDAppGetRibbonBar, [](HVDWindow) { return To<HVDRibbonBar>(Host()); });
    table.Register(HVDRibbonBarGetCategory, [](auto bar, int index) {
        return index == kRibbonTab ? To<HVDRibbonCategory>(From<ScriptedHost>(bar)) : nullptr;
    });
    table.Register(HVDRibbonCategoryGetPanel, [](auto tab, int index) {
        return index == kRibbonPanel ? To<HVDRibbonPanel>(From<ScriptedHost>(tab)) : nullptr;
    });
    table.Register(HVDRibbonPanelAddElement, [](auto panel, int kind, auto* name, auto* title, int position) {
        From<ScriptedHost>(panel).buttons.push_back({name, title, kind, position});
    });
    table.Register(HVDRibbonPanelGetElement, [](HVDRibbonPanel panel, const char* name) {
        const auto& buttons = From<ScriptedHost>(panel).buttons;
        const auto found = std::ranges::find(buttons, name, &ScriptedButton::name);
        return found == buttons.end() ? nullptr : To<HVDRibbonElement>(*found);
    });
    table.Register(HVDRibbonElementSetExecuteProc,
                   [](auto button, auto procedure) { From<ScriptedButton>(button).execute = procedure; });
    table.Register(HVDRibbonElementSetEnableProc,
                   [](auto button, auto procedure) { From<ScriptedButton>(button).enable = procedure; });
    table.Register(HVDRibbonElementSetTooltip,
                   [](auto button, auto* text) { From<ScriptedButton>(button).tooltip = text; });
    table.Register(HVDRibbonElementSetImage,
                   [](auto button, auto large, auto) { From<ScriptedButton>(button).imageFile = Bitmap(large).file; });
}

ScriptedControl& Control(HVDControl control)
{
    return *Host().Use<ScriptedControl*>(control);
}

void RegisterDialogs(HVDFunctionTable& table)
{
    table.Register(HVDDialogMessageBox, [](const char16_t* text, int style) {
        Host().messageBoxes.emplace_back(text, style);
        return 1;
    });
    table.Register(HVDDialogAttach, [](auto dialog) { Host().attachedDialogs.push_back(dialog); });
    table.Register(HVDControlCreate, [](HVDWindow dialog, int id, int kind) {
        return Host().Create<HVDControl>(&Host().controls.emplace_back(ScriptedControl{dialog, id, kind}));
    });
    table.Register(HVDControlDestroy, Destroy);
    table.Register(HVDListBoxAddItem, [](auto list, auto* text, auto image) {
        Control(list).items.emplace_back(text, image && !Bitmap(image).file.empty());
    });
    table.Register(HVDStyledControlSetStyle, [](auto control, int style) { Control(control).style = style; });
    table.Register(HVDStyledControlSetColor, [](auto control, auto color) { Control(control).color = color; });
    table.Register(HVDStyledControlSetSecondColor,
                   [](auto control, auto color) { Control(control).secondColor = color; });
}

} // namespace

void RegisterApplication(HVDFunctionTable& table)
{
    RegisterStrings(table);
    RegisterDocument(table);
    RegisterProgress(table);
    RegisterRibbon(table);
    RegisterDialogs(table);
}

} // namespace scripted
