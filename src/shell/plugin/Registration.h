#pragma once

#include "sdk/HostRecords.h"

// The module's procedures, in the order in which the host calls them. One that takes a version refuses every other
// than its own.

int PlugInHandshake(int version, HVDHandshakeRecord* record);
int PIRegisterProcs(int version, HVDInitRecord* record);

/// The host asks for these three, and the module has nothing to do in them.
int PINoOpProcA();
int PINoOpProcB();
int PINoOpProcC();

int PIRegisterAppEvents();
/// Takes over the host's language and makes the button.
int PILoadRibbonUI();
/// Handles no event.
int PIAppEventProc();
