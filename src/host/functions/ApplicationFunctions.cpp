#include "host/functions/Handles.h"

namespace halvo {

struct ProgressBar {
    std::u16string text;
    int lowest = 0;
    int highest = 100;
};

namespace {

constexpr int kEnglish = 1033;

void RegisterApplication(HVDFunctionTable& table)
{
    // One document is opened and converted, so there are no events to tell of.
    table.Register(HVDAppRegisterEventCallbacks, [](const HVDAppEventCallbacks*) {});
    table.Register(HVDAppGetActiveDoc, [] { return To<HVDDoc>(&Host::Get().GetDocument()); });
    table.Register(HVDAppGetMainFrameWnd, [] { return To<HVDWindow>(&Host::Get()); });
    table.Register(HVDLanguageGetCurrent, [] { return Host::Get().SpeaksKorean() ? HVD_LANGUAGE_KOREAN : kEnglish; });
}

void RegisterProgress(HVDFunctionTable& table)
{
    table.Register(HVDProgressCreate, [](HVDWindow, int) { return Create<HVDProgress>(); });
    table.Register(HVDProgressSetText, [](HVDProgress bar, const char16_t* text) { From(bar).text = text; });
    table.Register(HVDProgressSetRange, [](HVDProgress bar, int lowest, int highest) {
        From(bar).lowest = lowest;
        From(bar).highest = highest;
    });
    table.Register(HVDProgressSetPos, [](HVDProgress handle, int position) {
        const ProgressBar& bar = From(handle);
        const double range = std::max(1.0, static_cast<double>(bar.highest) - bar.lowest);
        const double share = std::clamp((static_cast<double>(position) - bar.lowest) / range, 0.0, 1.0);
        Host::Get().GetProgressView().ShowProgress(bar.text, static_cast<int>(std::lround(share * 100)));
    });
    table.Register(HVDProgressDestroy, [](HVDProgress bar) {
        Host::Get().GetProgressView().HideProgress();
        Destroy(bar);
    });
}

void RegisterRibbon(HVDFunctionTable& table)
{
    table.Register(HVDAppGetRibbonBar, [](HVDWindow) { return To<HVDRibbonBar>(&Host::Get()); });
    table.Register(HVDRibbonBarGetCategory, [](HVDRibbonBar bar, int) { return To<HVDRibbonCategory>(&From(bar)); });
    table.Register(HVDRibbonCategoryGetPanel,
                   [](HVDRibbonCategory category, int) { return To<HVDRibbonPanel>(&From(category)); });
    table.Register(HVDRibbonPanelAddElement,
                   [](HVDRibbonPanel panel, int, const char* name, const char16_t* title, int) {
                       From(panel).GetButtons().push_back({name, title});
                   });
    table.Register(HVDRibbonPanelGetElement, [](HVDRibbonPanel panel, const char* name) {
        const std::deque<RibbonButton>& buttons = From(panel).GetButtons();
        const auto button = std::ranges::find(buttons, name, &RibbonButton::name);
        return To<HVDRibbonElement>(button != buttons.end() ? &*button : nullptr);
    });
    table.Register(HVDRibbonElementSetExecuteProc,
                   [](HVDRibbonElement button, HVDExecuteProc procedure) { From(button).execute = procedure; });
    table.Register(HVDRibbonElementSetEnableProc,
                   [](HVDRibbonElement button, HVDProc procedure) { From(button).isEnabled = procedure; });
    // A terminal shows neither.
    table.Register(HVDRibbonElementSetTooltip, [](HVDRibbonElement, const char16_t*) {});
    table.Register(HVDRibbonElementSetImage, [](HVDRibbonElement, HVDBitmap, HVDBitmap) {});
}

} // namespace

void RegisterApplicationFunctions(HVDFunctionTable& table)
{
    RegisterApplication(table);
    RegisterProgress(table);
    RegisterRibbon(table);
}

} // namespace halvo
