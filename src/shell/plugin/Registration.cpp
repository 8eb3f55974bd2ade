/*
 * Leads the host through the module's registration, each step handing over the procedures for the
 * next. PlugInHandshake stores the function table manager and the plug-in id in globals before any
 * procedure here calls an HVD function, then names PIRegisterProcs. That one names the rest, among
 * them PIRegisterAppEvents, which registers the event callbacks, and PILoadRibbonUI, which makes
 * the button.
 */
#include "shell/plugin/Registration.h"

#include "platform/Process.h"
#include "shell/plugin/ErrorBarrier.h"
#include "shell/plugin/RibbonButton.h"
#include "shell/services/FileUtilities.h"
#include "shell/services/HostCalls.h"
#include "shell/services/Log.h"
#include "shell/services/ModuleState.h"

namespace {

constexpr int kDeclaredVersion = 0x0A010000;

/// The host keeps its address.
HVDAppEventCallbacks appEventCallbacks;

void LogVersions()
{
    // The address of an object inside this module tells the platform which module's path is
    // wanted.
    g_szModulePath = platform::GetModulePath(&appEventCallbacks);
    WriteLog("PILoadRibbonUI", FormatLog<128>("Vellumix Host Module Version=%s, Plugin Module Version=%s",
                                              GetFileVersionText(g_szHostExePath), GetFileVersionText(g_szModulePath)));
}

} // namespace

int PlugInHandshake(int version, HVDHandshakeRecord* record)
{
    if (version != HVD_INTERFACE_VERSION)
        return 0;
    g_pFunctionTableManager = record->GetFunctionTableManager();
    g_pluginID = record->GetPluginID(record);
    record->SetInitProc(record, PIRegisterProcs);
    record->SetVersion(record, kDeclaredVersion);
    return 1;
}

int PIRegisterProcs(int version, HVDInitRecord* record)
{
    if (version != HVD_INTERFACE_VERSION)
        return 0;
    // A local record is enough because the host copies what it needs during the call, unlike
    // appEventCallbacks, whose address it keeps.
    const HVDUIProcs userInterface{.loadRibbonUI = PILoadRibbonUI};
    record->SetName(record, "HalvoVellumix", u"HalvoVellumix");
    record->RegisterProcA(record, PINoOpProcA);
    record->RegisterProcB(record, PINoOpProcB);
    record->RegisterInitProc(record, PIRegisterAppEvents);
    record->RegisterUIProcs(record, &userInterface);
    record->RegisterProcC(record, PINoOpProcC);
    return 1;
}

int PINoOpProcA()
{
    return 1;
}

int PINoOpProcB()
{
    return 1;
}

int PINoOpProcC()
{
    return 1;
}

int PIRegisterAppEvents()
{
    // Assigning a whole record also restores the size word and zeroes the reserved ones.
    appEventCallbacks = {.onAppEvent = PIAppEventProc};
    // The bool converts to the host's convention: true to 1, false to 0.
    return RunContained("PIRegisterAppEvents", [] { HVDAppRegisterEventCallbacks(&appEventCallbacks); });
}

int PILoadRibbonUI()
{
    return RunContained("PILoadRibbonUI", [] {
        const bool isKorean = HVDLanguageGetCurrent() == HVD_LANGUAGE_KOREAN;
        // Set before CreateRibbonButton, which loads the title and the tooltip. Every language but
        // Korean falls back to English.
        g_wUILanguage = isKorean ? platform::Language::Korean : platform::Language::English;
        CreateRibbonButton();
        // Comes last, so the button already exists if reading the versions throws, although the
        // answer is then 0.
        LogVersions();
    });
}

int PIAppEventProc()
{
    return 0;
}
