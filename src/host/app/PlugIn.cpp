/*
 * Loads a shared module and walks it through a fixed sequence: entry point, handshake,
 * registration, then its start-up procedures. At each stage the module gets a record of callbacks
 * and stores its own procedures through them. Any refusal throws PlugInError out of the
 * constructor, so a PlugIn that exists has started completely. Only the unload procedure and the
 * module handle are kept for later.
 */
#include "host/app/PlugIn.h"

#include "host/functions/Host.h"
#include "sdk/HostRecords.h"

#include <dlfcn.h>

namespace halvo {
namespace {

// A plug-in hands each record back with what it registers, so the host keeps that behind the record.

struct Handshake : HVDHandshakeRecord {
    HVDInitProc registerProcedures = nullptr;
};

// The module sees only the base record. The callbacks cast the pointer back to this type, which is
// valid because the record passed in is a Registration.
struct Registration : HVDInitRecord {
    HVDProc exportFunctions = nullptr;
    HVDProc importFunctions = nullptr;
    HVDProc initialise = nullptr;
    HVDProc loadRibbon = nullptr;
    HVDProc unload = nullptr;
};

void Require(bool holds, const char* what)
{
    if (!holds)
        throw PlugInError(what);
}

HVDInitProc ShakeHands(HVDPlugInMainProc plugInMain, void* module)
{
    int version = 0;
    HVDHandshakeProc shakeHands = nullptr;
    Require(plugInMain(&version, &shakeHands) && version == HVD_INTERFACE_VERSION && shakeHands,
            "it has another interface version");

    Handshake record;
    // The handle travels in the record itself because GetPluginID is a plain function pointer and
    // can capture nothing.
    record.reserved[0] = reinterpret_cast<HVDWord>(module);
    record.SetInitProc = [](HVDHandshakeRecord* self, HVDInitProc procedure) {
        static_cast<Handshake*>(self)->registerProcedures = procedure;
    };
    record.GetFunctionTableManager = Host::GetFunctionTableManager;
    record.GetPluginID = [](HVDHandshakeRecord* self) { return reinterpret_cast<PluginID>(self->reserved[0]); };
    record.SetVersion = [](HVDHandshakeRecord*, int) {};
    Require(shakeHands(HVD_INTERFACE_VERSION, &record) && record.registerProcedures, "it refuses the handshake");
    return record.registerProcedures;
}

// The slot is a template argument, so each instantiation is an ordinary function that fits the
// record's callback fields.
template <HVDProc Registration::*slot>
void Keep(HVDInitRecord* self, HVDProc procedure)
{
    static_cast<Registration*>(self)->*slot = procedure;
}

Registration Register(HVDInitProc registerProcedures)
{
    Registration record;
    record.SetName = [](HVDInitRecord*, const char*, const char16_t*) {};
    record.RegisterProcA = Keep<&Registration::exportFunctions>;
    record.RegisterProcB = Keep<&Registration::importFunctions>;
    record.RegisterInitProc = Keep<&Registration::initialise>;
    record.RegisterProcC = Keep<&Registration::unload>;
    record.RegisterUIProcs = [](HVDInitRecord* self, const HVDUIProcs* procedures) {
        Keep<&Registration::loadRibbon>(self, procedures->loadRibbonUI);
    };
    Require(registerProcedures(HVD_INTERFACE_VERSION, &record), "it registers nothing");
    return record;
}

} // namespace

PlugIn::PlugIn(const std::filesystem::path& file) : m_module(dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL), dlclose)
{
    void* const entry = m_module ? dlsym(m_module.get(), "PlugInMain") : nullptr;
    if (!entry)
        throw PlugInError(dlerror());

    const Registration procedures = Register(ShakeHands(reinterpret_cast<HVDPlugInMainProc>(entry), m_module.get()));
    // Steps that were not registered are skipped, and a step that returns zero stops the start.
    // The destructor does not run after a throw here, so unload is not called, but m_module still
    // closes the library.
    for (const HVDProc step :
         {procedures.exportFunctions, procedures.importFunctions, procedures.initialise, procedures.loadRibbon})
        Require(!step || step(), "it does not start");
    m_unload = procedures.unload;
}

// The unload procedure lives in the library, so it has to run in this body, before the member
// m_module is destroyed and closes it.
PlugIn::~PlugIn()
{
    if (m_unload)
        m_unload();
}

} // namespace halvo
