/*
 * Plays the host for code under test within one process. The constructor makes itself the current
 * host, sets the two plug-in globals and fills the function table, which GetEntry then searches.
 * The callbacks capture nothing and so reach the host through Current(). Start leads a plug-in
 * through its start-up while Record notes its calls, and m_handles keeps every object handed out
 * by Create until its Release.
 */
#include "support/ScriptedHost.h"

#include "support/ScriptedFunctions.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

ScriptedHost* currentHost = nullptr;

PluginID GetPluginID()
{
    // The address of a static variable serves as an ID that is not null and stays the same for all
    // hosts of the process.
    return reinterpret_cast<PluginID>(&currentHost);
}

HVDEntry GetEntry(int category, int selector, PluginID plugin)
{
    // A wrong ID fails the test, but the lookup still goes on.
    EXPECT_EQ(plugin, GetPluginID());
    return ScriptedHost::Current().functions.Find(category, selector);
}

HVDFunctionTableManager manager{.GetEntry = GetEntry};

ScriptedRegistration& Record(const char* call)
{
    ScriptedRegistration& registration = ScriptedHost::Current().registration;
    registration.calls.emplace_back(call);
    return registration;
}

} // namespace

ScriptedHost::ScriptedHost()
{
    // Thrown before any global is touched, so the host that exists already stays in force.
    if (currentHost)
        throw std::logic_error("There is a scripted host already");
    currentHost = this;
    g_pFunctionTableManager = &manager;
    g_pluginID = GetPluginID();
    scripted::RegisterApplication(functions);
    scripted::RegisterPages(functions);
    scripted::RegisterGraphics(functions);
}

ScriptedHost::~ScriptedHost()
{
    // Whatever is still in the map was never released; each such handle gives a failure of its
    // own.
    for (const auto& [handle, owned] : m_handles)
        ADD_FAILURE() << "A host handle was not released: " << owned.type->name();
    g_pFunctionTableManager = nullptr;
    g_pluginID = nullptr;
    currentHost = nullptr;
}

ScriptedHost& ScriptedHost::Current()
{
    if (!currentHost)
        throw std::logic_error("There is no scripted host");
    return *currentHost;
}

// Each step needs the one before: an empty page, its loading from the dictionary at the index,
// then the parsing.
HostPage ScriptedHost::LoadPage(int index)
{
    HostPage page(HVDPageNew());
    const HVDPDFDoc document = HVDDocGetPDFDoc(Document());
    HVDPageLoad(page.get(), document, HVDPDFDocGetPageDict(document, index), 0);
    HVDPageParse(page.get(), 0);
    return page;
}

bool ScriptedHost::Start(HVDPlugInMainProc plugInMain)
{
    // Both records are local, so a plug-in must not keep their addresses beyond Start.
    HVDHandshakeRecord handshake = MakeHandshakeRecord();
    HVDInitRecord init = MakeInitRecord();
    // Each step calls what earlier ones left in the registration: the main procedure sets the
    // handshake, the handshake sets init, and init registers the procedures and the user
    // interface. The chain stops at the first answer other than 1. Procedures run in the order
    // registered, and having none counts as success.
    return plugInMain(&registration.interfaceVersion, &registration.handshake) == 1 &&
           registration.handshake(HVD_INTERFACE_VERSION, &handshake) == 1 &&
           registration.init(HVD_INTERFACE_VERSION, &init) == 1 &&
           std::ranges::all_of(registration.procedures, [](HVDProc procedure) { return procedure() == 1; }) &&
           registration.userInterface.loadRibbonUI() == 1;
}

HVDHandshakeRecord ScriptedHost::MakeHandshakeRecord() const
{
    HVDHandshakeRecord record;
    record.SetInitProc = [](auto*, HVDInitProc procedure) { Record("SetInitProc").init = procedure; };
    record.GetFunctionTableManager = [] {
        Record("GetFunctionTableManager");
        return &manager;
    };
    record.GetPluginID = [](HVDHandshakeRecord*) {
        Record("GetPluginID");
        return GetPluginID();
    };
    record.SetVersion = [](auto*, int version) { Record("SetVersion").declaredVersion = version; };
    return record;
}

HVDInitRecord ScriptedHost::MakeInitRecord() const
{
    HVDInitRecord record;
    record.SetName = [](auto*, const char* name, const char16_t* wideName) {
        ScriptedRegistration& registration = Record("SetName");
        registration.name = name;
        registration.wideName = wideName;
    };
    // The four kinds of procedure share one list; only the recorded call names tell them apart.
    record.RegisterProcA = [](auto*, HVDProc proc) { Record("RegisterProcA").procedures.push_back(proc); };
    record.RegisterProcB = [](auto*, HVDProc proc) { Record("RegisterProcB").procedures.push_back(proc); };
    record.RegisterProcC = [](auto*, HVDProc proc) { Record("RegisterProcC").procedures.push_back(proc); };
    record.RegisterInitProc = [](auto*, HVDProc proc) { Record("RegisterInitProc").procedures.push_back(proc); };
    // Copies the struct, so the plug-in's own need not outlive the call.
    record.RegisterUIProcs = [](auto*, const HVDUIProcs* procs) { Record("RegisterUIProcs").userInterface = *procs; };
    return record;
}

bool ScriptedHost::IsLive(const void* handle, const std::type_info& type) const
{
    // Looks up the address without reading what it points to, so a null or released handle can be
    // asked about. The handle type must match exactly as well.
    const auto found = m_handles.find(handle);
    return found != m_handles.end() && *found->second.type == type;
}

void ScriptedHost::RequireLive(const void* handle, const std::type_info& type) const
{
    if (IsLive(handle, type))
        return;
    // The failure is recorded before the throw, so the test fails even if the code under test
    // catches the exception.
    ADD_FAILURE() << "A host handle was used that is null or released: " << type.name();
    throw std::logic_error("The host cannot go on without the handle's object");
}

std::shared_ptr<void> ScriptedHost::Release(const void* handle, const std::type_info& type)
{
    // Taking the entry out makes a second release fail. The object lives on only as long as the
    // caller keeps the answered pointer.
    if (IsLive(handle, type))
        return m_handles.extract(handle).mapped().value;
    // Answers null instead of throwing as RequireLive does, so a release from within a destructor
    // does not end the program.
    ADD_FAILURE() << "A host handle was released twice, or by one who does not own it: " << type.name();
    return nullptr;
}
