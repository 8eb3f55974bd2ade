/*
 * Adds one button at a fixed place in the host's ribbon and connects it to the conversion command.
 * FindPanel walks from the bar to the tab to the panel, and a null at any step means that no
 * button is made. The new button is fetched back by its name, which must therefore be the one it
 * was added under.
 */
#include "shell/plugin/RibbonButton.h"

#include "shell/plugin/ButtonImage.h"
#include "shell/plugin/CElementsProc.h"
#include "shell/services/HostCalls.h"
#include "shell/services/Strings.h"

namespace {

constexpr const char* kButtonName = "PDFToOtherButton";
constexpr int kTabIndex = 2;
constexpr int kPanelIndex = 2;
constexpr int kButtonKind = 0;
constexpr int kPositionInPanel = 3;

HVDRibbonPanel FindPanel()
{
    const HVDRibbonBar bar = HVDAppGetRibbonBar(nullptr);
    const HVDRibbonCategory tab = bar ? HVDRibbonBarGetCategory(bar, kTabIndex) : nullptr;
    return tab ? HVDRibbonCategoryGetPanel(tab, kPanelIndex) : nullptr;
}

} // namespace

void CreateRibbonButton()
{
    const HostBitmap image = LoadButtonImage();
    const HVDRibbonPanel panel = FindPanel();
    if (!panel)
        return;

    const std::u16string title = LoadUiString(StringId::ButtonTitle);
    HVDRibbonPanelAddElement(panel, kButtonKind, kButtonName, title.c_str(), kPositionInPanel);
    const HVDRibbonElement button = HVDRibbonPanelGetElement(panel, kButtonName);
    if (!button)
        return;

    // A missing image is tolerated: the button still gets its tooltip and procedures.
    if (image)
        HVDRibbonElementSetImage(button, image.get(), nullptr);
    // The temporary string lives until the call returns, so its pointer is good for this call
    // only.
    HVDRibbonElementSetTooltip(button, LoadUiString(StringId::ButtonTooltip).c_str());
    HVDRibbonElementSetEnableProc(button, CElementsProc::OnButtonEnableProc);
    HVDRibbonElementSetExecuteProc(button, CElementsProc::OnButtonExecuteProc);
}
