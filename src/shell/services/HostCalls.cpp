#include "shell/services/HostCalls.h"

#include "platform/Text.h"

#include <fmt/core.h>

#include <stdexcept>

HVDFunctionTableManager* g_pFunctionTableManager = nullptr;
PluginID g_pluginID = nullptr;

HVDEntry GetHostEntry(HVDCategory category, int selector)
{
    const int number = static_cast<int>(category);
    const HVDEntry entry =
        g_pFunctionTableManager ? g_pFunctionTableManager->GetEntry(number, selector, g_pluginID) : nullptr;
    if (!entry)
        throw std::runtime_error(fmt::format("The host has no function ({}, {})", number, selector));
    return entry;
}

std::u16string ReadHostText(const HostByteString& text)
{
    const char* bytes = HVDByteStringGetCStr(text.get());
    return platform::ToUtf16(bytes ? bytes : "");
}

HVDRect GetHostObjectBox(HVDPageObject object)
{
    HVDRect box;
    HVDPageObjectGetBBox(&box, object);
    return box;
}
