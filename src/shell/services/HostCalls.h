#pragma once

#include "sdk/HostFunctions.h"

#include <memory>
#include <string>
#include <type_traits>

/// From the handshake on, both live as long as the module.
extern HVDFunctionTableManager* g_pFunctionTableManager;
extern PluginID g_pluginID;

template <const auto& Destroy>
struct HostDeleter {
    void operator()(auto* handle) const { Destroy(handle); }
};

/// Owns a host handle, and gives it back through the host function `Destroy`.
template <typename Handle, const auto& Destroy>
using HostHandle = std::unique_ptr<std::remove_pointer_t<Handle>, HostDeleter<Destroy>>;

using HostBitmap = HostHandle<HVDBitmap, HVDBitmapDestroy>;
using HostByteString = HostHandle<HVDByteString, HVDByteStringDestroy>;
using HostControl = HostHandle<HVDControl, HVDControlDestroy>;
using HostPage = HostHandle<HVDPage, HVDPageDestroy>;
using HostPath = HostHandle<HVDPath, HVDPathDestroy>;
using HostProgress = HostHandle<HVDProgress, HVDProgressDestroy>;
using HostRenderContext = HostHandle<HVDRenderContext, HVDRenderContextDestroy>;
using HostRenderDevice = HostHandle<HVDRenderDevice, HVDRenderDeviceDestroy>;
using HostWideString = HostHandle<HVDWideString, HVDWideStringDestroy>;

/// The text of a host byte string.
std::u16string ReadHostText(const HostByteString& text);

/// The box of a page object, in PDF space.
HVDRect GetHostObjectBox(HVDPageObject object);
