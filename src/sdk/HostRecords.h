#pragma once

#include "sdk/HostTypes.h"

#include <cstddef>
#include <cstdint>

// The records that the host and a plug-in exchange. They are made of pointer-sized words whose order is part of the
// interface; a size word holds its record's size in bytes. A procedure answers 1 for success and 0 for a refusal, and
// never lets an exception out.

using HVDWord = std::uintptr_t;

inline constexpr int HVD_INTERFACE_VERSION = 0x10000;

/// A host function of any signature; HostFunctions.h gives each its true one.
using HVDEntry = void (*)();
using HVDProc = int (*)();
using HVDExecuteProc = void (*)();

struct HVDFunctionTableManager {
    HVDWord size = sizeof(HVDFunctionTableManager);
    /// Null for a function that the host does not have.
    HVDEntry (*GetEntry)(int category, int selector, PluginID plugin) = nullptr;
};

struct HVDUIProcs {
    HVDWord size = sizeof(HVDUIProcs);
    HVDWord reservedBefore[4] = {};
    HVDProc loadRibbonUI = nullptr;
    HVDWord reservedAfter[3] = {};
};
static_assert(sizeof(HVDUIProcs) == 9 * sizeof(HVDWord));

/// Must outlive its registration.
struct HVDAppEventCallbacks {
    HVDWord size = sizeof(HVDAppEventCallbacks);
    HVDWord reservedBefore[17] = {};
    HVDProc onAppEvent = nullptr;
    HVDWord reservedAfter[14] = {};
};
static_assert(sizeof(HVDAppEventCallbacks) == 33 * sizeof(HVDWord));

/// A block of bytes that the host reads through the plug-in, and releases when it has read it.
struct HVDFileAccessCallbacks {
    HVDWord size = sizeof(HVDFileAccessCallbacks);
    void* clientData = nullptr;
    int (*read)(void* clientData, void* buffer, std::size_t offset, std::size_t count) = nullptr;
    std::size_t (*getSize)(void* clientData) = nullptr;
    void (*release)(void* clientData) = nullptr;
};

/// The host copies what it needs during each call.
struct HVDInitRecord {
    HVDWord reserved[3] = {};
    void (*SetName)(HVDInitRecord* record, const char* name, const char16_t* wideName) = nullptr;
    void (*RegisterProcA)(HVDInitRecord* record, HVDProc procedure) = nullptr;
    void (*RegisterProcB)(HVDInitRecord* record, HVDProc procedure) = nullptr;
    void (*RegisterInitProc)(HVDInitRecord* record, HVDProc procedure) = nullptr;
    void (*RegisterUIProcs)(HVDInitRecord* record, const HVDUIProcs* procedures) = nullptr;
    void (*RegisterProcC)(HVDInitRecord* record, HVDProc procedure) = nullptr;
};

using HVDInitProc = int (*)(int version, HVDInitRecord* record);

struct HVDHandshakeRecord {
    HVDWord reserved[2] = {};
    void (*SetInitProc)(HVDHandshakeRecord* record, HVDInitProc procedure) = nullptr;
    HVDFunctionTableManager* (*GetFunctionTableManager)() = nullptr;
    PluginID (*GetPluginID)(HVDHandshakeRecord* record) = nullptr;
    void (*SetVersion)(HVDHandshakeRecord* record, int version) = nullptr;
};

using HVDHandshakeProc = int (*)(int version, HVDHandshakeRecord* record);

/// The signature of `PlugInMain`, a plug-in's only export.
using HVDPlugInMainProc = int (*)(int* version, HVDHandshakeProc* handshake);
