/*
 * Exports the module's entry point, which hands the host an interface version and the handshake
 * procedure that starts the registration.
 */
#include "shell/plugin/CVelloxaApp.h"
#include "shell/plugin/Registration.h"

namespace {

const CVelloxaApp application;

} // namespace

extern "C" [[gnu::visibility("default")]] int PlugInMain(int* version, HVDHandshakeProc* handshake)
{
    *version = HVD_INTERFACE_VERSION;
    *handshake = PlugInHandshake;
    return 1;
}
